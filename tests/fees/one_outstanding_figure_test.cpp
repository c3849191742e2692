// One rule for a student's term fees: the student's invoices of the term when
// there are any (the bus invoice too), else the class fee less the term's
// payments. The balances list, the receipt, the fee balance and the school's
// fee figures then give one outstanding figure per student and per school,
// to the cent.
#include <map>

#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

class OneOutstandingFigure : public SchoolOwnerTest {
 protected:
  std::string student(std::string_view first, const std::string& class_id) {
    return text_of(data("school_create_student_cmd", R"({"input":{"firstName":")" + std::string(first) +
                                                         R"(","lastName":"Dube","classId":")" + class_id + R"("}})"),
                   "_id");
  }
  void bill(const std::string& student_id, std::string_view fee_type, double amount) {
    data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + student_id + R"(","feeType":")" +
                                        std::string(fee_type) + R"(","amount":)" + std::to_string(amount) + "}}");
  }
  void pay(const std::string& student_id, double amount, std::string_view type = "Tuition Fees") {
    data("finance_create_cashier_transaction_cmd",
         R"({"data":{"type":"sale","amount":)" + std::to_string(amount) + R"(,"paymentType":")" + std::string(type) +
             R"(","studentId":")" + student_id + R"("}})");
  }
  // The balances list's remaining figure for each student, by id.
  std::map<std::string, double> listed_remaining() {
    std::map<std::string, double> remaining;
    const json::value rows = data("school_get_students_with_balances_cmd");
    for (const json::value& row : rows.as_array()) {
      remaining[text_of(row, "_id")] = row.at("feeBalance").at("remainingBalance").to_number<double>();
    }
    return remaining;
  }
  double figure(std::string_view command, const std::string& student_id, std::string_view key) {
    return data(command, R"({"studentId":")" + student_id + R"("})").at(key).to_number<double>();
  }
};

TEST_F(OneOutstandingFigure, EachStudentAndTheSchoolOweOneFigureEverywhere) {
  const std::string form_one =
      text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":1200}})"), "_id");
  // Billed tuition and a bus invoice, part paid; the class fee plays no part.
  const std::string tendai = student("Tendai", form_one);
  bill(tendai, "tuition", 1850.5);
  bill(tendai, "transport", 925);
  pay(tendai, 75.25);
  // Not billed: the class fee less this term's payments.
  const std::string rudo = student("Rudo", form_one);
  pay(rudo, 424.75);
  // Paid in full.
  const std::string farai = student("Farai", form_one);
  pay(farai, 1200);

  const std::map<std::string, double> listed = listed_remaining();
  const std::map<std::string, double> expected = {{tendai, 2700.25}, {rudo, 775.25}, {farai, 0}};
  double school = 0;
  for (const auto& [id, remaining] : expected) {
    SCOPED_TRACE(id);
    EXPECT_NEAR(listed.at(id), remaining, 0.005);
    EXPECT_NEAR(figure("school_get_student_term_fee_balance_cmd", id, "remainingBalance"), remaining, 0.005);
    if (remaining > 0) {
      EXPECT_NEAR(figure("school_get_receipt_fee_info_cmd", id, "termFeesRemaining"), remaining, 0.005);
    }
    school += remaining;
  }
  // The school's outstanding on /fees is the sum of its students' (/finance Schools adds up the same rows).
  EXPECT_NEAR(data("fees_get_stats_cmd").at("outstanding").to_number<double>(), school, 0.005);
  EXPECT_NEAR(school, 3475.5, 0.005);
}

}  // namespace
}  // namespace oak::testing
