// A folder written before the till kept what a transport or uniform payment
// put into invoices: the money is read back from the invoices naming the
// payments, each bounded by its own amount, so every figure of the pupil keeps
// it, and an older invoice's paid amount counts once, with the payments it
// names, never again beside them.
#include <string>

#include "core/clock.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

class OldServicePayments : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    student_ = text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
  }

  std::string invoice(std::string_view id, std::string_view fee_type, double amount, double paid,
                      std::string_view due, std::string_view payment_ids) const {
    return R"({"_id":")" + std::string(id) + R"(","orgId":")" + company_ + R"(","studentId":")" + student_ +
           R"(","feeType":")" + std::string(fee_type) + R"(","amount":)" + std::to_string(amount) +
           R"(,"paidAmount":)" + std::to_string(paid) + R"(,"status":")" + (paid >= amount ? "paid" : "partial") +
           R"(","dueDate":")" + std::string(due) + R"(","paymentIds":)" + std::string(payment_ids) + "}";
  }
  std::string payment(std::string_view id, std::string_view type_id, double amount) const {
    return R"({"_id":")" + std::string(id) + R"(","orgId":")" + company_ + R"(","type":"sale","amount":)" +
           std::to_string(amount) + R"(,"currency":"USD","paymentTypeId":")" + std::string(type_id) +
           R"(","isSchoolPayment":true,"studentId":")" + student_ + R"(","createdAt":")" + now_iso_string() + R"("})";
  }

  std::string student_;
};

TEST_F(OldServicePayments, EveryFigureKeepsTheMoneyTheyPutIntoInvoices) {
  put_collection("school_fee_invoices",
                 "[" + invoice("bus", "transport", 300, 300, "2026-01-10", R"(["t1"])") + "," +
                     // An older tuition invoice: its paid amount is the one payment's money it names.
                     invoice("tuition", "tuition", 500, 200, "2026-01-11", R"(["f1"])") + "," +
                     // Recorded by hand: money of its own.
                     invoice("library", "library", 100, 100, "2026-01-12", "[]") + "," +
                     // Paid 120 of a 200 uniform payment: the rest bought the uniform.
                     invoice("uniform", "uniform", 120, 120, "2026-01-13", R"(["u1"])") + "," +
                     // Two payments in one invoice: the fee payment's 150, then 250 of the bus payment's 300.
                     invoice("bus-2", "transport", 400, 400, "2026-01-14", R"(["f2","t2"])") + "]");
  put_collection("cashier_transactions", "[" + payment("t1", "transport", 300) + "," +
                                             payment("f1", "tuition-fees", 250) + "," +
                                             payment("u1", "uniform-fee", 200) + "," +
                                             payment("f2", "tuition-fees", 150) + "," +
                                             payment("t2", "transport", 300) + "]");

  // Charges 1,420; money 1,220: the payments 250 + 150 of fees, the bus money
  // 300 + 300 into the bus invoices, 120 of the uniform payment into its
  // invoice, and 100 by hand. The fee money pays what the bus money left of
  // the second bus invoice, then the tuition.
  const json::value balance = data("school_get_students_with_balances_cmd").at(0).at("feeBalance");
  EXPECT_NEAR(balance.at("remainingBalance").to_number<double>(), 200, 0.005) << to_compact_json(balance);
  EXPECT_NEAR(balance.at("credit").to_number<double>(), 0, 0.005);
  EXPECT_NEAR(data("fees_get_stats_cmd").at("outstanding").to_number<double>(), 200, 0.005);
  const json::value term = data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + student_ + R"("})");
  EXPECT_NEAR(term.at("remainingBalance").to_number<double>(), 200, 0.005);
}

}  // namespace
}  // namespace oak::testing
