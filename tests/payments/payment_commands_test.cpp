// The Paynow commands: access failures reject the call, the other refusals
// are envelopes, and the listings answer Paynow records only.
#include <cstdlib>

#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

// The variable that switches Paynow on belongs to the whole process, so it is cleared on both
// sides of a test: each one starts unconfigured whatever the shell or an earlier test had set.
class PaymentCommands : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    ::unsetenv("PAYNOW_INTEGRATION_ID");
    SchoolOwnerTest::SetUp();
  }
  void TearDown() override {
    ::unsetenv("PAYNOW_INTEGRATION_ID");
    SchoolOwnerTest::TearDown();
  }
  // `rest` is pasted in raw after the amount, so it must be empty or begin with a comma, as in
  // `,"x":1`.
  std::string input(const std::string& org, const std::string& rest = "") {
    return R"({"input":{"orgId":")" + org + R"(","amount":10)" + rest + "}}";
  }
};

TEST_F(PaymentCommands, TheOwnerRecordsOnceConfigured) {
  // Paynow is still unconfigured here, yet the foreign organisation is what gets named: that check
  // comes before the configuration.
  EXPECT_EQ(call("payments_initiate_pos_paynow_payment_cmd", input("OTHER")).text,
            R"({"success":false,"error":"Cannot initiate payment for another organization"})");
  EXPECT_EQ(call("payments_initiate_pos_paynow_payment_cmd", input(company_)).text,
            "{\"success\":false,\"error\":\"PayNow is not configured for desktop (optional \u2014 use cash/card).\"}");
  EXPECT_TRUE(collection("plan_payments").empty());

  ::setenv("PAYNOW_INTEGRATION_ID", "integration-1", 1);
  // The input may also be an array in field order: organisation, amount, then two optional fields
  // sent as null. The null method becomes "ecocash" in the plan name.
  json::value recorded = answer("payments_initiate_pos_paynow_payment_cmd",
                                R"({"input":[")" + company_ + R"(",10,null,null]})");
  ASSERT_TRUE(recorded.at("success").as_bool()) << to_compact_json(recorded);
  EXPECT_EQ(recorded.at("data").at("planName"), "POS payment (ecocash)");
  EXPECT_EQ(recorded.at("data").at("createdBy").as_string(), owner_id_);
  // Optional fields may be null but not left off the array: three elements reject the call, as
  // does an object without an amount.
  EXPECT_FALSE(rejection("payments_initiate_pos_paynow_payment_cmd", R"({"input":[")" + company_ + R"(",10,null]})").empty());
  EXPECT_FALSE(rejection("payments_initiate_pos_paynow_payment_cmd", R"({"input":{"orgId":"x"}})").empty());

  json::value mine = answer("payments_get_for_org_cmd", R"({"orgId":")" + company_ + R"("})");
  EXPECT_EQ(mine, answer("payments_get_for_current_org_cmd"));
  // One record, so neither the refused nor the rejected calls above stored anything.
  EXPECT_EQ(mine.at("data").as_array().size(), 1u);
  EXPECT_EQ(call("payments_get_for_org_cmd", R"({"orgId":"other"})").text,
            R"({"success":false,"error":"Cannot access another organization"})");
}

TEST_F(PaymentCommands, AccessFailuresRejectTheCall) {
  put_collection("payments", R"([{"_id":"finance","orgId":")" + company_ + R"("}])");
  // The finance payments are not answered in place of Paynow records.
  EXPECT_EQ(call("payments_get_for_current_org_cmd").text, R"({"success":true,"data":[]})");

  sign_in_as_member();
  EXPECT_EQ(rejection("payments_initiate_pos_paynow_payment_cmd", input(company_)),
            "Only the organisation owner can perform this action");
  EXPECT_EQ(rejection("payments_get_for_org_cmd", R"({"orgId":")" + company_ + R"("})"),
            "Only the organisation owner can perform this action");
  // A member is turned away from this listing for lacking the cashier module, not for not being
  // the owner as in the two commands above.
  EXPECT_EQ(rejection("payments_get_for_current_org_cmd"), "Access denied: you are not assigned the cashier module");
  answer("auth_logout");
  EXPECT_EQ(rejection("payments_get_for_current_org_cmd"), "Not signed in");
}

}  // namespace
}  // namespace oak::testing
