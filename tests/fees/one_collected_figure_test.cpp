// One collected and no debt forgotten: /fees Collected is the till's school
// payments of the term as the dashboard counts them, whether a student is
// billed by invoices or by the class fee, and stays so once the school sets
// its calendar after invoicing (the payments then still reach the invoices);
// Outstanding adds to the students' term balances every debt the term leaves
// out, while the balances keep the term's rows.
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "school/school_term/calendar_math.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

class OneCollectedFigure : public SchoolOwnerTest {
 protected:
  std::string student(std::string_view first, const std::string& class_id = "") {
    const std::string klass = class_id.empty() ? "" : R"(,"classId":")" + class_id + R"(")";
    return text_of(data("school_create_student_cmd",
                        R"({"input":{"firstName":")" + std::string(first) + R"(","lastName":"Dube")" + klass + "}}"),
                   "_id");
  }
  void bill(const std::string& student_id, double amount) {
    data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + student_id + R"(","feeType":"tuition","amount":)" +
                                        std::to_string(amount) + "}}");
  }
  json::value pay(const std::string& student_id, double amount, std::string_view currency = "USD") {
    return data("finance_create_cashier_transaction_cmd",
                R"({"data":{"type":"sale","amount":)" + std::to_string(amount) + R"(,"currency":")" +
                    std::string(currency) + R"(","paymentType":"Tuition Fees","studentId":")" + student_id + R"("}})");
  }
  double fees(std::string_view key) { return data("fees_get_stats_cmd").at(key).to_number<double>(); }
  double dashboard_term_fees() {
    return data("school_get_dashboard_stats_cmd", R"({"orgId":null})").at("feesThisMonth").to_number<double>();
  }
  // Each listed student's remaining term fee, in the list's order.
  std::vector<double> remaining() {
    std::vector<double> rows;
    const json::value listed = data("school_get_students_with_balances_cmd");
    for (const json::value& row : listed.as_array()) {
      rows.push_back(row.at("feeBalance").at("remainingBalance").to_number<double>());
    }
    return rows;
  }
};

TEST_F(OneCollectedFigure, CollectedIsTheTillsTermFigureForBilledAndUnbilledStudents) {
  const std::string form_one = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":500}})"), "_id");
  const std::string billed = student("Anesu", form_one);
  bill(billed, 300);
  pay(billed, 50);
  // No invoice: the class fee takes it; 1,850 rand is 100 dollars.
  pay(student("Rudo", form_one), 1850, "ZAR");
  EXPECT_NEAR(fees("collected"), 150, 0.005);
  EXPECT_NEAR(fees("collected"), dashboard_term_fees(), 0.005);
  EXPECT_NEAR(fees("outstanding"), 250 + 400, 0.005);
}

TEST_F(OneCollectedFigure, PaymentsReachTheInvoicesOnceTheCalendarIsSetAfterInvoicing) {
  const std::string ada = student("Ada");
  const std::string ben = student("Ben");
  bill(ada, 50);
  bill(ben, 30);
  // The invoices carry the derived term; the calendar names the term anew,
  // and the term, begun, keeps the id the invoices were filed under.
  const std::int64_t day = 86'400'000;
  const std::string start = utc_date_text(now_millis() - 10 * day);
  const std::string end = utc_date_text(now_millis() + 10 * day);
  data("school_update_settings_cmd", R"({"input":{"academicCalendar":[{"_id":"cal-now","name":"Current term","startDate":")" +
                                         start + R"(","endDate":")" + end + R"(","isCurrent":true}]}})");
  const json::value receipt = pay(ada, 50);
  pay(ben, 30);
  EXPECT_EQ(text_of(receipt, "schoolTermId"), text_of(collection("school_fee_invoices").at(0), "termId"));
  for (const json::value& invoice : collection("school_fee_invoices")) {
    EXPECT_EQ(text_of(invoice, "status"), "paid") << to_compact_json(invoice);
  }
  EXPECT_EQ(remaining(), (std::vector<double>{0, 0}));  // Debtors clear
  EXPECT_NEAR(fees("outstanding"), 0, 0.005);
  EXPECT_NEAR(fees("collected"), 80, 0.005);
  EXPECT_NEAR(fees("collected"), dashboard_term_fees(), 0.005);
}

TEST_F(OneCollectedFigure, OutstandingKeepsEveryDebtTheTermLeavesOut) {
  const std::string form_one = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":200}})"), "_id");
  const std::string tendai = student("Tendai", form_one);
  const std::string rudo = student("Rudo", form_one);
  bill(rudo, 120);  // this term's, part paid below
  pay(rudo, 20);
  // Earlier terms' invoices, one of no term, one cancelled and one of a
  // student the school no longer lists.
  json::array invoices = collection("school_fee_invoices");
  const auto old_invoice = [&](const std::string& student_id, std::string_view extra) {
    invoices.push_back(*parse_json(R"({"_id":")" + new_random_id() + R"(","orgId":")" + company_ + R"(","studentId":")" +
                             student_id + R"(","feeType":"tuition","createdAt":"2025-05-10T08:00:00.000Z",)" +
                             std::string(extra) + "}"));
  };
  old_invoice(tendai, R"("amount":500,"paidAmount":0,"status":"overdue","termId":"2025-T2","termLabel":"Term 2 · May–Aug 2025","dueDate":"2025-06-01")");
  old_invoice(rudo, R"("amount":80,"paidAmount":30,"status":"partial","termId":"2025-T2","dueDate":"2025-06-01")");
  old_invoice(rudo, R"("amount":45,"status":"pending")");
  old_invoice(tendai, R"("amount":900,"status":"cancelled","termId":"2025-T2")");
  old_invoice("gone", R"("amount":60,"paidAmount":10,"status":"partial","termId":"2025-T2")");
  put_collection("school_fee_invoices", to_compact_json(json::value(invoices)));

  // Each row owes all its student owes: Rudo the term's invoice (it stands
  // for the class fee) and the earlier and undated ones, Tendai the class fee
  // and last year's invoice; the cancelled one asks nothing.
  EXPECT_EQ(remaining(), (std::vector<double>{100 + 50 + 45, 200 + 500}));
  EXPECT_NEAR(fees("outstanding"), 200 + 100 + 500 + 50 + 45 + 50, 0.005);
}

}  // namespace
}  // namespace oak::testing
