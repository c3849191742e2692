// Money handed back beyond what a pupil paid is owed in the term it was
// handed back in: of that term while it lasts, arrears once a later one begins.
#include <string>

#include "support/school_clock_fixture.hpp"

namespace oak::testing {
namespace {

class MoneyHandedBack : public SchoolClockTest {
 protected:
  void till(std::string_view type, double amount) {
    data("finance_create_cashier_transaction_cmd", R"({"data":{"type":")" + std::string(type) + R"(","amount":)" +
                                                       to_compact_json(json::value(amount)) +
                                                       R"(,"paymentType":"Tuition Fees","isSchoolPayment":true,"studentId":")" +
                                                       pupil_ + R"("}})");
  }
  double figure(std::string_view key) {
    return data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil_ + R"("})").at(key).to_number<double>();
  }
  std::string pupil_;
};

TEST_F(MoneyHandedBack, BeyondWhatWasPaidIsOwedInTheTermItWasHandedBackIn) {
  move_to(2030, 2, 1);  // the school's first term
  pupil_ = create_pupil_of_class(0);
  till("sale", 100);
  till("refund", 250);
  EXPECT_NEAR(figure("remainingBalance"), 150, 0.005);
  EXPECT_NEAR(figure("arrears"), 0, 0.005);  // no earlier term to owe it in

  move_to(2030, 6, 1);  // a later term: the 150 is the earlier term's
  EXPECT_NEAR(figure("remainingBalance"), 150, 0.005);
  EXPECT_NEAR(figure("arrears"), 150, 0.005);
  till("withdrawal", 40);  // handed back now: this term's
  EXPECT_NEAR(figure("remainingBalance"), 190, 0.005);
  EXPECT_NEAR(figure("arrears"), 150, 0.005);
}

}  // namespace
}  // namespace oak::testing
