// Paynow records of point-of-sale sales: the refusals, the record as stored,
// and the listing of the organisation's own records only.
#include "payments/paynow_payments.hpp"

#include <cstdlib>

#include "json/json_writer.hpp"
#include "school/school_fixture.hpp"

namespace oak {
namespace {

using testing::keys_of;

// Paynow counts as configured when a test body starts, so a test that needs it otherwise changes
// the variable itself. Tear-down clears it because the environment outlives the test.
class PaynowPayments : public testing::SchoolStoreTest {
 protected:
  void SetUp() override {
    SchoolStoreTest::SetUp();
    ::setenv("PAYNOW_INTEGRATION_ID", "integration-1", 1);
  }
  void TearDown() override {
    ::unsetenv("PAYNOW_INTEGRATION_ID");
    SchoolStoreTest::TearDown();
  }
};

TEST_F(PaynowPayments, RefusesAnotherOrganisationThenAMissingConfiguration) {
  const std::string not_configured = "PayNow is not configured for desktop (optional \u2014 use cash/card).";
  // The length is in bytes: 64 characters, of which the dash takes three bytes in UTF-8, give 66.
  // A change of dash or encoding shows up here.
  EXPECT_EQ(not_configured.size(), 66u);
  // Organisation ids are compared with their case, so "ORG1" is not "org1".
  EXPECT_EQ(pos_paynow_refusal("ORG1", "org1"), "Cannot initiate payment for another organization");
  EXPECT_EQ(pos_paynow_refusal("org1", "org1"), std::nullopt);
  ::setenv("PAYNOW_INTEGRATION_ID", " \t ", 1);
  // A value of blanks alone counts as not configured, the same as an unset variable two steps
  // below.
  EXPECT_EQ(pos_paynow_refusal("org1", "org1"), not_configured);
  // With both reasons to refuse present, the organisation is the one reported.
  EXPECT_EQ(pos_paynow_refusal("org2", "org1"), "Cannot initiate payment for another organization");
  ::unsetenv("PAYNOW_INTEGRATION_ID");
  EXPECT_EQ(pos_paynow_refusal("org1", "org1"), not_configured);
}

TEST_F(PaynowPayments, RecordsAPendingPaymentWithALocalPollAddress) {
  struct Case {
    std::optional<std::string> method;
    const char* plan_name;
  };
  // A method left out falls back to ecocash, while an empty one is taken as given and leaves the
  // brackets empty.
  const Case cases[] = {{std::nullopt, "POS payment (ecocash)"}, {"", "POS payment ()"}, {"onemoney", "POS payment (onemoney)"}};
  std::vector<std::string> ids;
  for (const auto& c : cases) {
    auto record = record_pos_paynow_payment(app_, "owner1", {.org_id = "org1", .amount = 10, .msisdn = std::nullopt, .method = c.method});
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(record->at("planName"), c.plan_name);
    // The comparison covers order as well as names, so a key moved or added in the stored record
    // fails here.
    EXPECT_EQ(keys_of(json::value(*record)),
              (std::vector<std::string>{"_id", "orgId", "planId", "planName", "amount", "currency", "msisdn", "reason",
                                        "status", "sourceRef", "pollUrl", "createdBy", "createdAt", "updatedAt"}));
    const std::string id(record->at("_id").as_string());
    // The poll address is built from the record's own id, so the id has to be chosen before the
    // address is written.
    EXPECT_EQ(record->at("pollUrl").as_string(), "stub://paynow/poll/" + id);
    EXPECT_NE(record->at("sourceRef"), record->at("_id"));
    EXPECT_TRUE(record->at("msisdn").is_null());
    // The amount was given as the whole number 10 and must still be held as a double.
    EXPECT_TRUE(record->at("amount").is_double());
    // One reading of the clock has to serve both fields; two readings could differ.
    EXPECT_EQ(record->at("createdAt"), record->at("updatedAt"));
    ids.push_back(id);
  }
  EXPECT_NE(ids[0], ids[1]);
  // The three calls leave three records: the same owner, organisation and amount do not make a
  // payment a duplicate.
  EXPECT_EQ(stored(kPlanPayments).size(), 3u);
  EXPECT_EQ(stored(kPlanPayments)[2].at("status"), "pending");
}

TEST_F(PaynowPayments, ListsOnlyTheOrganisationsPaynowRecordsNewestFirst) {
  // "c" names its organisation under companyId and still belongs to org1; "d" has no date at all.
  seed(kPlanPayments, R"([{"_id":"a","orgId":"org1","createdAt":"2025-01-01"},{"_id":"b","orgId":"org2","createdAt":"2025-03-01"},
                         {"_id":"c","companyId":"org1","createdAt":"2025-02-01"},{"_id":"d","orgId":"org1"}])");
  seed("payments", R"([{"_id":"finance","orgId":"org3","createdAt":"2025-01-01"}])");
  std::vector<std::string> ids;
  for (const auto& record : list_org_paynow_payments(app_, "org1")) ids.emplace_back(record.at("_id").as_string());
  // February comes before January, and the undated "d" goes last instead of being dropped. "b" has
  // the newest date but belongs to org2.
  EXPECT_EQ(ids, (std::vector<std::string>{"c", "a", "d"}));
  // The finance payments are never answered in their place.
  EXPECT_TRUE(list_org_paynow_payments(app_, "org3").empty());
  // After damage to the collection the listing answers empty and does not throw, though org1 had
  // three records a moment ago.
  damage(kPlanPayments);
  EXPECT_TRUE(list_org_paynow_payments(app_, "org1").empty());
}

}  // namespace
}  // namespace oak
