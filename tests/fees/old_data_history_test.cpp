// A data folder the previous release wrote gets its history once, at the
// first start of this build, from what it holds: a class fee raised back
// then charges the earlier terms what the till's term figures say they
// charged, an old leaver leaves when the data said it did, a graduation
// dates from its last change then; after that no `updatedAt` moves a charge.
#include <string>

#include "core/clock.hpp"
#include "lib/history_upgrade.hpp"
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
  // A student as the previous release stored it.
  std::string old_student(std::string_view id, std::string_view status, std::string_view updated) {
    return R"({"_id":")" + std::string(id) + R"(","orgId":")" + company_ +
           R"(","firstName":"P","lastName":")" + std::string(id) + R"(","classId":"form1","status":")" +
           std::string(status) + R"(","createdAt":"2030-01-05T09:00:00.000Z","updatedAt":")" + std::string(updated) +
           R"("})";
  }
  std::string old_payment(std::string_view id, std::string_view student, std::string_view term, double paid) {
    return R"({"_id":")" + std::string(id) + R"(","orgId":")" + company_ + R"(","type":"sale","isSchoolPayment":true,)" +
           R"("paymentType":"Tuition Fees","studentId":")" + std::string(student) + R"(","amount":)" +
           std::to_string(paid) + R"(,"schoolTermId":")" + std::string(term) +
           R"(","termFeesTotal":1000,"createdAt":"2030-02-01T09:00:00.000Z"})";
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

}  // namespace
}  // namespace oak::testing
