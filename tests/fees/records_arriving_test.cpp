// Records the previous release wrote read the same whichever way they come
// in: upgraded in place at the first start, restored (into the owner's
// school, or whole on a new machine before anyone signs in), or imported
// over a folder upgraded in place. The fixtures are the previous release's
// stored layout, written by hand: a class fee typed as 300 and corrected to
// 500 on one day of Term 3 (each change dated when it was made), a pupil
// without an enrolment history who paid 50 that term.
#include <string>

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "school/fees/fee_stats.hpp"
#include "store/collection_names.hpp"
#include "upgrade/history_upgrade.hpp"
#include "support/new_machine.hpp"
#include "support/school_clock_fixture.hpp"

namespace oak::testing {
namespace {

constexpr const char* kArrivalPassphrase = "a long passphrase";

class RecordsArriving : public SchoolClockTest {
 protected:
  void SetUp() override {
    SchoolClockTest::SetUp();
    move_to(2030, 10, 1);  // Term 3
  }

  json::value old_class() const {
    return json_of(R"({"_id":"form1","orgId":")" + company_ +
                   R"(","name":"Form 1","feesPerTerm":500,"createdAt":"2030-01-01T00:00:00.000Z",)"
                   R"("updatedAt":"2030-09-15T09:05:00.000Z","feeHistory":[{"from":"","feesPerTerm":0},)"
                   R"({"from":"2030-09-15T09:00:00.000Z","feesPerTerm":300},)"
                   R"({"from":"2030-09-15T09:05:00.000Z","feesPerTerm":500}]})");
  }
  json::value old_pupil() const {
    return json_of(R"({"_id":"ada","orgId":")" + company_ +
                   R"(","firstName":"Ada","lastName":"Moyo","classId":"form1","status":"active",)"
                   R"("createdAt":"2030-09-02T09:00:00.000Z","updatedAt":"2030-09-02T09:00:00.000Z"})");
  }
  json::value old_payment() const {
    return json_of(R"({"_id":"p1","orgId":")" + company_ +
                   R"(","type":"sale","isSchoolPayment":true,"paymentType":"Tuition Fees","studentId":"ada",)"
                   R"("amount":50,"schoolTermId":"2030-T3","termFeesTotal":500,"termFeesPaid":50,)"
                   R"("termFeesRemaining":450,"createdAt":"2030-09-20T09:00:00.000Z"})");
  }
  static json::value json_of(const std::string& text) { return json::parse(text); }

  void put_old_records() {
    put_collection("school_classes", "[" + to_compact_json(old_class()) + "]");
    put_collection("school_students", "[" + to_compact_json(old_pupil()) + "]");
    put_collection("cashier_transactions", "[" + to_compact_json(old_payment()) + "]");
  }

  double owed() {
    return data("school_get_student_term_fee_balance_cmd", R"({"studentId":"ada"})")
        .at("remainingBalance")
        .to_number<double>();
  }
  // What the previous release read: Term 3 at the corrected fee, less the 50.
  void expect_old_reading() {
    EXPECT_NEAR(owed(), 450, 0.005);
    const json::value balance = data("school_get_student_term_fee_balance_cmd", R"({"studentId":"ada"})");
    EXPECT_NEAR(balance.at("credit").to_number<double>(), 0, 0.005);
    const json::array pupils = collection("school_students");
    ASSERT_EQ(pupils.size(), 1u);
    EXPECT_TRUE(pupils[0].as_object().contains("enrollmentHistory"));
    const auto stats = fee_stats_for_org(app_, company_);
    ASSERT_TRUE(stats) << stats.error();
    EXPECT_NEAR(stats->at("outstanding").to_number<double>(), 450, 0.005);
  }

  // Signs out and goes on in an empty data folder, as on a new machine.
  void move_to_a_new_machine() {
    answer("auth_logout");
    new_machine_.move(app_, root_);
  }

  NewMachine new_machine_;
};

TEST_F(RecordsArriving, AFeeTypedAndCorrectedInATermChargesTheCorrectionFromItsStart) {
  put_old_records();
  ASSERT_TRUE(record_history_of_old_data(app_));
  expect_old_reading();
  // The history is read in the order of its dates: both changes stand from
  // the term's start, the correction last.
  const json::array history = collection("school_classes")[0].at("feeHistory").as_array();
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(text_of(history[1], "from"), text_of(history[2], "from"));
  EXPECT_NEAR(history[2].at("feesPerTerm").to_number<double>(), 500, 0.005);
  move_to(2031, 2, 1);  // the next term charges the corrected fee too
  EXPECT_NEAR(owed(), 450 + 500, 0.005);
}

TEST_F(RecordsArriving, ARestoreIntoTheOwnersSchoolUpgradesWhatItBrings) {
  ASSERT_TRUE(record_history_of_old_data(app_));  // the folder's first start, before the records came
  const json::object files{{local_collection_file_name(kSchoolClasses), json::array{old_class()}},
                           {local_collection_file_name(kSchoolStudents), json::array{old_pupil()}},
                           {local_collection_file_name(kCashierTransactions), json::array{old_payment()}}};
  data("backup_restore_server_cmd", to_compact_json(json::object{{"payload", json::object{{"files", files}}}}));
  expect_old_reading();
}

TEST_F(RecordsArriving, AWholeSchoolRestoredBeforeSignUpIsUpgraded) {
  json::value backup = data("backup_export_server_cmd", std::string(R"({"passphrase":")") + kArrivalPassphrase + "\"}");
  json::object& files = backup.as_object()["files"].as_object();
  files[local_collection_file_name(kSchoolClasses)] = json::array{old_class()};
  files[local_collection_file_name(kSchoolStudents)] = json::array{old_pupil()};
  files[local_collection_file_name(kCashierTransactions)] = json::array{old_payment()};
  move_to_a_new_machine();
  ASSERT_TRUE(record_history_of_old_data(app_));  // the new folder's first start
  data("backup_restore_server_cmd", to_compact_json(json::object{{"payload", backup}, {"passphrase", kArrivalPassphrase}}));
  sign_in("head@oak.example", "pw-owner");
  expect_old_reading();
}

// The old device's whole export, nothing changed there, over a folder
// upgraded in place: its copies lack the history, and get it again.
TEST_F(RecordsArriving, AnImportOfTheOldExportKeepsTheUpgradesReading) {
  put_old_records();
  ASSERT_TRUE(record_history_of_old_data(app_));
  expect_old_reading();
  const json::object payload{{"school_classes", json::array{old_class()}},
                             {"school_students", json::array{old_pupil()}},
                             {"cashier_transactions", json::array{old_payment()}}};
  data("database_import_local_cmd", to_compact_json(json::object{{"payload", payload}}));
  expect_old_reading();
  move_to(2031, 2, 1);
  EXPECT_NEAR(owed(), 450 + 500, 0.005);
}

// Next term entered again under a new id on another device, its settings
// brought by a local import: the advance invoice under the dropped id is
// filed under the new one, not charged beside the class fee.
TEST_F(RecordsArriving, AnImportedCalendarFilesTheInvoicesOfTermsToCome) {
  move_to(2026, 10, 1);
  const std::string now_term = R"({"_id":"now","name":"This term","startDate":"2026-09-01","endDate":"2026-12-31"})";
  data("school_update_settings_cmd", R"({"input":{"academicCalendar":[)" + now_term +
                                         R"(,{"_id":"next","name":"Next term","startDate":"2027-01-10","endDate":"2027-04-10"}]}})");
  const std::string pupil = create_pupil_of_class(300);
  const std::string invoice =
      text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil +
                                                  R"(","feeType":"tuition","amount":200,"termId":"next"}})"),
              "_id");
  json::value settings = collection("school_settings")[0];
  settings.as_object()["academicCalendar"] = json::parse(
      "[" + now_term + R"(,{"_id":"again","name":"Next term","startDate":"2027-01-10","endDate":"2027-04-10"}])");
  settings.as_object()["updatedAt"] = now_iso_string();
  data("database_import_local_cmd",
       to_compact_json(json::object{{"payload", json::object{{"school_settings", json::array{settings}}}}}));
  for (const json::value& stored : collection("school_fee_invoices")) {
    if (text_of(stored, "_id") == invoice) EXPECT_EQ(text_of(stored, "termId"), "again");
  }
}

}  // namespace
}  // namespace oak::testing
