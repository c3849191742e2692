// A local import and a restore on a disk that refuses one step of their
// writes (each flush of a file or a folder and each rename in turn, once or
// until cleared), and an import killed at each step of each of its commits:
// the next start finishes what the records stored make (every invoice as its
// pupil's account reads it, filed under the calendar stored), and after the
// same import is run again every figure of the school equals a clean run's.
// An import answered success did all of it; one answered failure names the
// collections it stored and those with a change it did not, never its
// pupils, which the folder holds as the file does. The import brings another
// device's sale of 100 for a pupil whose 300 class fee had 20 paid here, a
// calendar that enters next term again under a new id, so its advance
// invoice of 200 is filed anew, and a journal entry this folder holds under
// an earlier build's id, which the import makes one record again.
#include <algorithm>
#include <map>

#include "core/clock.hpp"
#include "store/collection_names.hpp"
#include "support/disk_step_faults.hpp"
#include "support/folder_trials.hpp"
#include "support/kill_at_commit_step.hpp"
#include "support/school_clock_fixture.hpp"
#include "support/school_figures.hpp"

namespace oak::testing {
namespace {

constexpr const char* kTermUnderWay = R"({"_id":"now","name":"This term","startDate":"2026-09-01","endDate":"2026-12-31"})";

class WaysInOnAFailingDisk : public SchoolClockTest {
 protected:
  void SetUp() override {
    SchoolClockTest::SetUp();
    move_to(2026, 10, 1);
    data("school_update_settings_cmd", R"({"input":{"academicCalendar":[)" + std::string(kTermUnderWay) +
                                           R"(,{"_id":"next","name":"Next term","startDate":"2027-01-10","endDate":"2027-04-10"}]}})");
    pupil_ = create_pupil_of_class(300);
    data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil_ +
                                        R"(","feeType":"tuition","amount":200,"termId":"next"}})");
    data("finance_create_cashier_transaction_cmd",
         R"({"data":{"type":"sale","amount":20,"paymentType":"Tuition Fees","studentId":")" + pupil_ + R"("}})");
    upgrade_data_folder(app_);  // the folder's first start is behind it
    put_collection(kJournalEntries, R"([{"_id":"legacy-entry","orgId":")" + company_ +
                                        R"(","sourceRef":"sale-1","description":"Sale","updatedAt":"2026-09-20T09:00:00.000Z"}])");
    const json::value entry = json::parse(R"({"_id":"b-entry","orgId":")" + company_ +
                                          R"(","sourceRef":"sale-1","description":"Sale","updatedAt":")" + now_iso_string() + "\"}");
    json::value settings = collection("school_settings")[0];
    settings.as_object()["academicCalendar"] = json::parse(
        "[" + std::string(kTermUnderWay) + R"(,{"_id":"again","name":"Next term","startDate":"2027-01-10","endDate":"2027-04-10"}])");
    settings.as_object()["updatedAt"] = now_iso_string();
    const json::value sale = json::parse(R"({"_id":"b-sale","orgId":")" + company_ +
                                         R"(","type":"sale","amount":100,"paymentType":"Tuition Fees","studentId":")" +
                                         pupil_ + R"(","isSchoolPayment":true,"createdAt":")" + now_iso_string() + "\"}");
    import_args_ = to_compact_json(json::object{
        {"payload", json::object{{"cashier_transactions", json::array{sale}},
                                 {"school_settings", json::array{settings}},
                                 {"journal_entries", json::array{entry}},
                                 {"school_students", collection(kSchoolStudents)}}}});
    trials_.keep(root_);
  }
  void TearDown() override {
    app_.data_root = root_;
    SchoolClockTest::TearDown();
  }

  json::value import() { return answer("database_import_local_cmd", import_args_); }
  // The school's money figures and its journal entries of the sale: one.
  std::string figures() {
    std::size_t entries = 0;
    for (const json::value& entry : collection(kJournalEntries)) entries += text_of(entry, "sourceRef") == "sale-1";
    return school_figures(app_, company_) + "journal entries of the sale " + std::to_string(entries) + "\n";
  }

  // What the file's records are stored now, by collection.
  std::map<std::string, bool> stored_now() {
    const auto holds = [&](std::string_view name, std::string_view id) {
      const json::array records = collection(name);
      return std::any_of(records.begin(), records.end(), [&](const json::value& r) { return text_of(r, "_id") == id; });
    };
    bool entry_taken = false;  // the file's entry under its own id
    for (const json::value& entry : collection(kJournalEntries)) entry_taken |= text_of(entry, "_id") != "legacy-entry";
    return {{"cashier_transactions", holds("cashier_transactions", "b-sale")},
            {"school_settings", settings_name(app_, "again")},
            {"journal_entries", entry_taken}};
  }
  // A failed import names each collection of the file with a change as
  // stored or not, as it is, and never the pupils, which it holds as stored.
  void expect_says_what_was_stored(const json::value& reply, const std::string& at) {
    const std::string text = text_of(reply, "error");
    if (text.starts_with("The records were imported")) return;  // every record stored, the follow-up failed
    const std::size_t not_stored = text.find(" Not stored: ");
    ASSERT_NE(not_stored, std::string::npos) << at << ": " << text;
    EXPECT_EQ(text.find("school_students"), std::string::npos) << at << ": " << text;
    for (const auto& [name, stored] : stored_now()) {
      const std::size_t named = text.find(name);
      ASSERT_NE(named, std::string::npos) << at << ": " << text;
      EXPECT_EQ(named < not_stored, stored) << name << ", " << at << ": " << text;
    }
  }

  void expect_followed(const std::string& at) {
    testing::expect_followed(app_, company_, at, settings_name(app_, "again") ? "again" : "next");
  }

  // The import in a child killed at commit step `kill` (commit_steps_in_child).
  int import_in_child(std::size_t kill) {
    return commit_steps_in_child(kill, [&] { (void)call("database_import_local_cmd", import_args_); });
  }

  std::string pupil_;
  std::string import_args_;
  FolderTrials trials_;
};

TEST_F(WaysInOnAFailingDisk, AnImportOnAFailingDiskEndsWithACleanImportsFigures) {
  app_.data_root = trials_.fresh();
  const std::string before = figures();
  DiskStepFaults disk;
  disk.watch();
  ASSERT_EQ(import().at("success"), true);
  const std::vector<TakenStep> steps = disk.taken();
  const std::string clean = figures();
  start_over(app_);
  ASSERT_EQ(figures(), clean);
  EXPECT_NE(clean.find(": again paid 0 pending"), std::string::npos) << clean;  // filed under the new id
  EXPECT_NE(clean.find("journal entries of the sale 1"), std::string::npos) << clean;
  EXPECT_NE(clean, before);
  EXPECT_EQ(clean.find("stale"), std::string::npos) << clean;
  for (const Fault fault : {Fault::once, Fault::until_cleared}) {
    for (std::size_t nth = 1; nth <= steps.size(); ++nth) {
      const std::string at = std::string(step_name(steps[nth - 1].step)) + " " + steps[nth - 1].file_name +
                             (fault == Fault::once ? " once" : " until cleared");
      app_.data_root = trials_.fresh();
      disk.arm(nth, fault);
      const json::value reply = import();
      disk.clear();
      if (reply.at("success") == true) {
        EXPECT_EQ(figures(), clean) << at;
      } else {
        expect_says_what_was_stored(reply, at);
      }
      start_over(app_);
      expect_followed(at);
      (void)import();  // the same import again
      EXPECT_EQ(figures(), clean) << at << ", imported again";
    }
  }
}

TEST_F(WaysInOnAFailingDisk, AnImportKilledAtAnyStepOfItsCommitsEndsWithACleanImportsFigures) {
  app_.data_root = trials_.fresh();
  const int steps = import_in_child(0);
  ASSERT_GE(steps, 6);  // each collection with its note, then the follow-up
  const std::string clean = figures();
  for (int kill = 1; kill <= steps; ++kill) {
    app_.data_root = trials_.fresh();
    EXPECT_EQ(import_in_child(static_cast<std::size_t>(kill)), -1) << "not killed at step " << kill;
    start_over(app_);
    expect_followed("killed at step " + std::to_string(kill));
    (void)import();
    EXPECT_EQ(figures(), clean) << "killed at step " << kill << ", imported again";
  }
}

// A restore is one commit: refused at any step it stores nothing, and the
// retry stores it whole, upgraded, with its figures.
TEST_F(WaysInOnAFailingDisk, ARestoreOnAFailingDiskEndsWithACleanRestoresFigures) {
  const json::value sale = json::parse(R"({"_id":"old-sale","orgId":")" + company_ +
                                       R"(","type":"sale","amount":100,"paymentType":"Tuition Fees","studentId":")" +
                                       pupil_ + R"(","isSchoolPayment":true,"createdAt":"2026-09-20T09:00:00.000Z"})");
  const std::string restore_args = to_compact_json(json::object{
      {"payload", json::object{{"files", json::object{{local_collection_file_name(kCashierTransactions), json::array{sale}}}}}}});
  app_.data_root = trials_.fresh();
  DiskStepFaults disk;
  disk.watch();
  ASSERT_EQ(answer("backup_restore_server_cmd", restore_args).at("success"), true);
  const std::vector<TakenStep> steps = disk.taken();
  const std::string clean = figures();
  for (std::size_t nth = 1; nth <= steps.size(); ++nth) {
    app_.data_root = trials_.fresh();
    disk.arm(nth, Fault::once);
    const json::value reply = answer("backup_restore_server_cmd", restore_args);
    disk.clear();
    if (reply.at("success") == false) (void)answer("backup_restore_server_cmd", restore_args);
    start_over(app_);
    EXPECT_EQ(figures(), clean) << step_name(steps[nth - 1].step) << " " << steps[nth - 1].file_name;
  }
}

}  // namespace
}  // namespace oak::testing
