// A local import and a restore on a disk that refuses one step of their
// writes (each flush of a file or a folder and each rename in turn, once or
// until cleared), and an import killed at each step of each of its commits:
// the next start finishes what the records stored make (every invoice as its
// pupil's account reads it, filed under the calendar stored), and after the
// same import is run again every figure of the school equals a clean run's.
// An import answered success did all of it. The import brings another device's sale of 100 for a pupil
// whose 300 class fee had 20 paid here, and a calendar that enters next term
// again under a new id, so its advance invoice of 200 is filed anew.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/clock.hpp"
#include "store/commit_record.hpp"
#include "support/disk_step_faults.hpp"
#include "support/folder_trials.hpp"
#include "support/school_clock_fixture.hpp"
#include "support/school_figures.hpp"

namespace oak::testing {
namespace {

constexpr const char* kTermUnderWay = R"({"_id":"now","name":"This term","startDate":"2026-09-01","endDate":"2026-12-31"})";

// The commit steps (a record flushed, each rename) a child has taken, and
// the one it is killed at (0: none).
std::size_t commit_steps_taken = 0;
std::size_t kill_at_step = 0;
void count_commit_step_or_kill(std::size_t) {
  if (++commit_steps_taken == kill_at_step) ::raise(SIGKILL);
}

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
    json::value settings = collection("school_settings")[0];
    settings.as_object()["academicCalendar"] = json::parse(
        "[" + std::string(kTermUnderWay) + R"(,{"_id":"again","name":"Next term","startDate":"2027-01-10","endDate":"2027-04-10"}])");
    settings.as_object()["updatedAt"] = now_iso_string();
    const json::value sale = json::parse(R"({"_id":"b-sale","orgId":")" + company_ +
                                         R"(","type":"sale","amount":100,"paymentType":"Tuition Fees","studentId":")" +
                                         pupil_ + R"(","isSchoolPayment":true,"createdAt":")" + now_iso_string() + "\"}");
    import_args_ = to_compact_json(json::object{
        {"payload", json::object{{"cashier_transactions", json::array{sale}}, {"school_settings", json::array{settings}}}}});
    trials_.keep(root_);
  }
  void TearDown() override {
    app_.data_root = root_;
    SchoolClockTest::TearDown();
  }

  json::value import() { return answer("database_import_local_cmd", import_args_); }
  std::string figures() { return school_figures(app_, company_); }

  void expect_followed(const std::string& at) {
    testing::expect_followed(app_, company_, at, settings_name(app_, "again") ? "again" : "next");
  }

  // The commit steps of the import in a child, or whether it was killed at `kill`.
  int import_in_child(std::size_t kill) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(20);
      kill_at_step = kill;
      set_commit_rename_hook_for_test(&count_commit_step_or_kill);
      (void)call("database_import_local_cmd", import_args_);
      ::_exit(static_cast<int>(std::min<std::size_t>(commit_steps_taken, 200)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL ? -1 : -2;
    return WEXITSTATUS(status);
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
