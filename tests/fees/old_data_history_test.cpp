// A data folder the previous release wrote gets its history once, at the
// first start of this build, from what it holds: a class fee raised back
// then charges the earlier terms what the till's term figures say they
// charged, an old leaver leaves when the data said it did, a graduation
// dates from its last change then; after that no `updatedAt` moves a charge.
#include <string>

#include "core/clock.hpp"
#include "upgrade/history_upgrade.hpp"
#include "school/school_term/calendar_math.hpp"
#include "support/school_clock_fixture.hpp"

namespace oak::testing {
namespace {

class OldDataHistory : public SchoolClockTest {
 protected:
  double owed(const std::string& id) {
    return data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + id + R"("})")
        .at("remainingBalance")
        .to_number<double>();
  }
  // Form 1 as the previous release kept it: 1,000 a term, raised to 1,200
  // on `raised` (a date and time).
  void old_class_raised_on(std::string_view raised) {
    put_collection("school_classes", R"([{"_id":"form1","orgId":")" + company_ +
                                         R"(","name":"Form 1","feesPerTerm":1200,"createdAt":"2030-01-01T00:00:00.000Z",)"
                                         R"("feeHistory":[{"from":"","feesPerTerm":1000},{"from":")" +
                                         std::string(raised) + R"(","feesPerTerm":1200}]}])");
  }
  // A student as the previous release stored it.
  std::string old_student(std::string_view id, std::string_view status, std::string_view updated) {
    return R"({"_id":")" + std::string(id) + R"(","orgId":")" + company_ +
           R"(","firstName":"P","lastName":")" + std::string(id) + R"(","classId":"form1","status":")" +
           std::string(status) + R"(","createdAt":"2030-01-05T09:00:00.000Z","updatedAt":")" + std::string(updated) +
           R"("})";
  }
  std::string old_payment(std::string_view id, std::string_view student, std::string_view term, double paid,
                          double term_fees_total = 1000) {
    return R"({"_id":")" + std::string(id) + R"(","orgId":")" + company_ + R"(","type":"sale","isSchoolPayment":true,)" +
           R"("paymentType":"Tuition Fees","studentId":")" + std::string(student) + R"(","amount":)" +
           std::to_string(paid) + R"(,"schoolTermId":")" + std::string(term) +
           R"(","termFeesTotal":)" + std::to_string(term_fees_total) + R"(,"createdAt":"2030-02-01T09:00:00.000Z"})";
  }
};

TEST_F(OldDataHistory, OldDataGetsItsHistoryOnceFromWhatItHolds) {
  move_to(2030, 10, 1);  // Term 3; the class fee was raised from 1,000 to 1,200 after Term 2
  put_collection("school_classes", R"([{"_id":"form1","orgId":")" + company_ +
                                       R"(","name":"Form 1","feesPerTerm":1200,"createdAt":"2030-01-01T00:00:00.000Z"}])");
  put_collection("school_students",
                 "[" + old_student("paid", "active", "2030-01-05T09:00:00.000Z") + "," +
                     old_student("leaver", "withdrawn", "2030-05-10T09:00:00.000Z") + "," +
                     old_student("never", "withdrawn", "2030-01-05T09:00:00.000Z") + "," +
                     old_student("graduate", "active", "2030-01-05T09:00:00.000Z") + "]");
  put_collection("cashier_transactions", "[" + old_payment("p1", "paid", "2030-T1", 1000) + "," +
                                             old_payment("p2", "paid", "2030-T2", 1000) + "]");
  put_collection("school_graduation", R"([{"_id":"g","orgId":")" + company_ +
                                          R"(","studentId":"graduate","status":"graduated",)"
                                          R"("createdAt":"2030-02-01T00:00:00.000Z","updatedAt":"2030-03-01T00:00:00.000Z"}])");
  ASSERT_TRUE(record_history_of_old_data(app_));

  EXPECT_NEAR(owed("paid"), 1200, 0.005);      // both earlier terms paid in full; Term 3 at the new fee
  EXPECT_NEAR(owed("leaver"), 2000, 0.005);    // Terms 1 and 2, at the fee they charged
  EXPECT_NEAR(owed("never"), 0, 0.005);        // recorded as gone
  EXPECT_NEAR(owed("graduate"), 1000, 0.005);  // Term 1, when the mark was made
  EXPECT_EQ(text_of(collection("school_graduation").at(0), "graduatedAt"), "2030-03-01T00:00:00.000Z");

  // Edits after the upgrade move nothing, and a second start changes nothing.
  data("school_update_student_cmd", R"({"studentId":"leaver","input":{"guardianPhone":"077"}})");
  data("school_update_student_cmd", R"({"studentId":"never","input":{"guardianPhone":"077"}})");
  json::array students = collection("school_students");
  students.emplace_back(json::object{{"_id", "pulled"}, {"orgId", company_}, {"firstName", "Q"}, {"lastName", "R"},
                                     {"classId", "form1"}, {"status", "withdrawn"},
                                     {"createdAt", "2030-01-05T09:00:00.000Z"}, {"updatedAt", now_iso_string()}});
  put_collection("school_students", to_compact_json(json::value(students)));
  ASSERT_TRUE(record_history_of_old_data(app_));
  EXPECT_FALSE(collection("school_students").back().as_object().contains("enrollmentHistory"));
  EXPECT_NEAR(owed("leaver"), 2000, 0.005);
  EXPECT_NEAR(owed("never"), 0, 0.005);
  EXPECT_NEAR(owed("pulled"), 0, 0.005);  // never dated by its `updatedAt`
}

// The previous release's term figure counts the pupil's invoices of the term
// beside the class fee: a 600 bus invoice beside a 1,000 class reads 1,600,
// which is no class fee, so the bus is charged once.
TEST_F(OldDataHistory, ATermFigureHoldingInvoicesIsNoClassFee) {
  move_to(2030, 6, 1);  // Term 2
  put_collection("school_classes", R"([{"_id":"form1","orgId":")" + company_ +
                                       R"(","name":"Form 1","feesPerTerm":1000,"createdAt":"2030-01-01T00:00:00.000Z"}])");
  put_collection("school_students", "[" + old_student("bus", "active", "2030-01-05T09:00:00.000Z") + "]");
  put_collection("school_fee_invoices", R"([{"_id":"i1","orgId":")" + company_ +
                                            R"(","studentId":"bus","feeType":"transport","amount":600,"paidAmount":0,)"
                                            R"("status":"pending","termId":"2030-T1","createdAt":"2030-01-20T09:00:00.000Z"}])");
  put_collection("cashier_transactions", "[" + old_payment("p1", "bus", "2030-T1", 1000, 1600) + "]");
  ASSERT_TRUE(record_history_of_old_data(app_));
  EXPECT_NEAR(owed("bus"), 1000 + 600 + 1000 - 1000, 0.005);  // two terms, the bus, less what was paid
}

// The previous release's till took a school fee of any type ("Sale", "gift",
// none), put it into invoices and counted it, while the books posted none of
// it. Every figure reads it as the books do: no money anywhere, also the part
// of an invoice it paid, which is the till's, never typed money.
TEST_F(OldDataHistory, ATillRecordTheBooksDoNotPostIsNoMoney) {
  move_to(2030, 2, 15);  // Term 1
  put_collection("school_classes", R"([{"_id":"form1","orgId":")" + company_ +
                                       R"(","name":"Form 1","feesPerTerm":1000,"createdAt":"2030-01-01T00:00:00.000Z"}])");
  put_collection("school_students", "[" + old_student("ann", "active", "2030-01-05T09:00:00.000Z") + "," +
                                        old_student("ben", "active", "2030-01-05T09:00:00.000Z") + "]");
  std::string till = "[" + old_payment("sale", "ben", "2030-T1", 100);
  for (const char* type : {"Sale", "gift", ""}) {
    std::string record = old_payment(std::string("t-") + type, "ann", "2030-T1", 100);
    record.replace(record.find(R"("type":"sale")"), 13, R"("type":")" + std::string(type) + R"(")");
    till += "," + record;
  }
  std::string untyped = old_payment("untyped", "ann", "2030-T1", 100);
  untyped.erase(untyped.find(R"("type":"sale",)"), 14);
  put_collection("cashier_transactions", till + "," + untyped + "]");
  put_collection("school_fee_invoices", R"([{"_id":"lib","orgId":")" + company_ +
                                            R"(","studentId":"ann","feeType":"library","amount":100,"paidAmount":100,)"
                                            R"("status":"paid","termId":"2030-T1","paymentIds":["t-gift"],)"
                                            R"("createdAt":"2030-01-20T09:00:00.000Z"}])");
  ASSERT_TRUE(record_history_of_old_data(app_));
  EXPECT_NEAR(owed("ann"), 1000 + 100, 0.005);
  EXPECT_NEAR(owed("ben"), 900, 0.005);
  EXPECT_NEAR(data("fees_get_stats_cmd").at("collected").to_number<double>(), 100, 0.005);
  EXPECT_NEAR(data("school_get_dashboard_stats_cmd").at("feesThisMonth").to_number<double>(), 100, 0.005);
  EXPECT_NEAR(collection("school_fee_invoices").at(0).at("paidAmount").to_number<double>(), 0, 0.005);
  // Nor is it a till record of the cash office's counts and lists.
  EXPECT_EQ(data("finance_get_financial_summary_cmd").at("cashierTransactions").to_number<std::int64_t>(), 1);
  const json::value day = data("finance_get_daily_cash_summary_cmd", R"({"date":"2030-02-01"})");
  ASSERT_EQ(day.at("transactions").as_array().size(), 1u);
  EXPECT_EQ(text_of(day.at("transactions").at(0), "_id"), "sale");
}

// The previous release charged a term the fee in force at its end: a raise
// during Term 2 that Term 2's payments record charges Term 2 the new fee.
TEST_F(OldDataHistory, AFeeRaisedDuringATermChargesItWhenItsPaymentsSaySo) {
  move_to(2030, 7, 1);  // Term 2; the fee was raised on 10 June
  old_class_raised_on("2030-06-10T09:00:00.000Z");
  put_collection("school_students", "[" + old_student("paid", "active", "2030-01-05T09:00:00.000Z") + "," +
                                        old_student("owes", "active", "2030-01-05T09:00:00.000Z") + "]");
  put_collection("cashier_transactions", "[" + old_payment("p1", "paid", "2030-T1", 1000) + "," +
                                             old_payment("p2", "paid", "2030-T2", 1200, 1200) + "]");
  ASSERT_TRUE(record_history_of_old_data(app_));
  EXPECT_NEAR(owed("paid"), 0, 0.005);
  EXPECT_NEAR(owed("owes"), 1000 + 1200, 0.005);
  const json::value balance = data("school_get_student_term_fee_balance_cmd", R"({"studentId":"paid"})");
  EXPECT_NEAR(balance.at("credit").to_number<double>(), 0, 0.005);
}

// A raise the previous release made early in a term, which no payment of the
// term records, stands from the next term; a calendar entered later that
// starts the term after the raise moves no charge of it.
TEST_F(OldDataHistory, ACalendarThatReDatesTheTermMovesNoEarlierRaise) {
  move_to(2030, 9, 20);  // Term 3; the fee was raised on 3 September
  old_class_raised_on("2030-09-03T09:00:00.000Z");
  put_collection("school_students", "[" + old_student("owes", "active", "2030-01-05T09:00:00.000Z") + "]");
  ASSERT_TRUE(record_history_of_old_data(app_));
  EXPECT_NEAR(owed("owes"), 3000, 0.005);
  data("school_update_settings_cmd",
       R"({"input":{"academicCalendar":[{"_id":"c3","name":"Term 3","startDate":"2030-09-07","endDate":"2030-12-20"}]}})");
  EXPECT_NEAR(owed("owes"), 3000, 0.005);
}

}  // namespace
}  // namespace oak::testing
