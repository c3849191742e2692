// The school's fee figures over a till payment no usable rate converts (one
// in a currency the school's table has no rate for, as a copy that came by
// sync): each leaves it out, never taking it at par, and says how many it
// left out, in the form the finance figures use.
#include <string>

#include "core/clock.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

class FeeFiguresWithoutRate : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    student_ = create_pupil_of_class(500);
    data("finance_create_cashier_transaction_cmd",
         R"({"data":{"type":"sale","amount":100,"currency":"USD","paymentType":"Tuition Fees","studentId":")" +
             student_ + R"("}})");
  }

  // A tuition payment of Ada's in ZWL, which the school holds no rate for.
  void store_payment_without_rate() {
    json::array transactions = collection("cashier_transactions");
    transactions.push_back(parse_json(R"({"_id":"zwl1","orgId":")" + company_ + R"(","type":"sale","amount":5000,)"
                                      R"("currency":"ZWL","paymentType":"Tuition Fees","paymentTypeId":"tuition-fees",)"
                                      R"("isSchoolPayment":true,"studentId":")" + student_ + R"(","createdAt":")" +
                                      now_iso_string() + R"("})")
                                .value());
    put_collection("cashier_transactions", to_compact_json(transactions));
  }

  std::string student_;
};

struct Figure {
  const char* command;
  std::string args;
  bool bare;
  const char* figure;  // JSON pointers into the answer
  const char* left_out;
};

TEST_F(FeeFiguresWithoutRate, EachFigureLeavesThePaymentOutAndSaysSo) {
  const std::string student = R"({"studentId":")" + student_ + R"("})";
  const Figure figures[] = {
      {"school_get_dashboard_stats_cmd", R"({"orgId":null})", false, "/feesThisMonth", "/recordsWithoutRate"},
      {"school_get_dashboard_stats_cmd", R"({"orgId":null})", false, "/feesToday", "/recordsWithoutRate"},
      {"fees_get_stats_cmd", "{}", false, "/collected", "/recordsWithoutRate"},
      {"school_get_student_term_fee_balance_cmd", student, false, "/paidThisTerm", "/recordsWithoutRate"},
      {"school_get_receipt_fee_info_cmd", student, false, "/termFeesPaid", "/recordsWithoutRate"},
      {"school_build_fee_snapshot_cmd", R"({"input":{"orgId":"","studentId":")" + student_ + R"("}})", true, "/termFeesPaid",
       "/recordsWithoutRate"},
      {"school_build_fee_snapshot_cmd", R"({"input":{"orgId":"","studentId":")" + student_ + R"("}})", true,
       "/balance/paidThisTerm", "/balance/recordsWithoutRate"},
      {"school_get_students_with_balances_cmd", "{}", false, "/0/feeBalance/paidThisTerm",
       "/0/feeBalance/recordsWithoutRate"},
      {"analytics_get_reports_page_data_cmd", "{}", false, "/summary/feesCollected", "/summary/recordsWithoutRate"},
  };
  for (const bool stored : {false, true}) {
    if (stored) store_payment_without_rate();
    for (const Figure& figure : figures) {
      SCOPED_TRACE(std::string(figure.command) + figure.figure + (stored ? " with the payment" : " without it"));
      const json::value answer = figure.bare ? this->answer(figure.command, figure.args) : data(figure.command, figure.args);
      EXPECT_NEAR(answer.at_pointer(figure.figure).to_number<double>(), 100, 0.005) << to_compact_json(answer);
      // Nothing left out: the answer keeps its form.
      boost::system::error_code absent;
      const json::value* count = answer.find_pointer(figure.left_out, absent);
      if (stored) {
        ASSERT_NE(count, nullptr) << to_compact_json(answer);
        EXPECT_EQ(*count, 1);
      } else {
        EXPECT_EQ(count, nullptr) << to_compact_json(answer);
      }
    }
  }
  // The fee figures still owe what the payment would have paid.
  EXPECT_NEAR(data("fees_get_stats_cmd").at("outstanding").to_number<double>(), 400, 0.005);
  // The reports' month that holds the payment says it left it out.
  std::int64_t in_months = 0;
  const json::value reports = data("analytics_get_reports_page_data_cmd");
  for (const json::value& month : reports.at("trend").as_array()) {
    if (const json::value* count = month.as_object().if_contains("recordsWithoutRate")) in_months += count->to_number<std::int64_t>();
  }
  EXPECT_EQ(in_months, 1);
}

}  // namespace
}  // namespace oak::testing
