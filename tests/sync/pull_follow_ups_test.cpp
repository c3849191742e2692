// What a pull's records make is made in a commit of its own after them, and
// is never lost: a pull whose after-pull step fails says so in its answer,
// and the next run does the step; on a disk that refuses any one step of the
// pull's writes once (the steps of its log entries aside), the next start
// finishes what was stored, and a pull again ends with a clean pull's
// figures; a pull answered success with nothing failed did all of it. So
// does a pull killed at any step of its commits. The
// remote holds another device's sale of 600 for a pupil whose 300 class fee
// had 20 paid here, and a calendar that enters next term again under a new
// id, so the advance invoice of 200 is filed anew (a charge of that term,
// it holds no money before the term begins).
#include <gtest/gtest.h>

#include "core/clock.hpp"
#include "school/school_term/calendar_math.hpp"
#include "json/json_members.hpp"
#include "support/disk_step_faults.hpp"
#include "support/folder_trials.hpp"
#include "support/kill_at_commit_step.hpp"
#include "support/school_figures.hpp"
#include "sync/engine/after_pull.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

constexpr const char* kTermOfNow = R"({"_id":"now","name":"This term","startDate":"2026-09-01","endDate":"2026-12-31"})";

Status refused_step(const std::filesystem::path&, std::string_view, const json::object*, const json::object*) {
  return fail("Input/output error");
}

class PullFollowUps : public SyncServerTest {
 protected:
  void SetUp() override {
    SyncServerTest::SetUp();
    set_clock_offset_millis(*first_millisecond_of({2026, 10, 1}) + 10 * 3'600'000 - now_millis());
    sign_in("head@oak.example", "pw-owner");
    data("school_update_settings_cmd", R"({"input":{"academicCalendar":[)" + std::string(kTermOfNow) +
                                           R"(,{"_id":"next","name":"Next term","startDate":"2027-01-10","endDate":"2027-04-10"}]}})");
    const std::string pupil = create_pupil_of_class(300);
    data("fees_create_invoice_cmd",
         R"({"input":{"studentId":")" + pupil + R"(","feeType":"tuition","amount":200,"termId":"next"}})");
    data("finance_create_cashier_transaction_cmd",
         R"({"data":{"type":"sale","amount":20,"paymentType":"Tuition Fees","studentId":")" + pupil + R"("}})");
    run("database_sync_now_cmd");
    upgrade_data_folder(app_);
    // The other device's calendar save and sale, as it pushed them.
    json::array settings = remote_documents(kSchoolSettings);
    ASSERT_EQ(settings.size(), 1u);
    json::object& saved = settings[0].as_object();
    saved["academicCalendar"] = json_of("[" + std::string(kTermOfNow) +
                                        R"(,{"_id":"again","name":"Next term","startDate":"2027-01-10","endDate":"2027-04-10"}])");
    saved["version"] = number_member(saved, "version").value_or(0) + 5;  // saved there several times
    saved["updatedAt"] = now_iso_string();
    saved.erase("syncPrint");
    put_remote(kSchoolSettings, to_compact_json(settings[0]));
    put_remote(kCashierTransactions, R"({"_id":"b-sale","orgId":")" + company_ +
                                         R"(","type":"sale","amount":600,"paymentType":"Tuition Fees","studentId":")" +
                                         pupil + R"(","isSchoolPayment":true,"createdAt":")" + now_iso_string() + "\"}");
    trials_.keep(root_);
  }
  void TearDown() override {
    app_.data_root = root_;
    set_clock_offset_millis(0);
    SyncServerTest::TearDown();
  }

  json::value pull() { return answer("database_pull_cmd"); }
  std::string figures() { return school_figures(app_, company_); }

  // A pull in a child killed at commit step `kill` (commit_steps_in_child).
  int pull_in_child(std::size_t kill) {
    return commit_steps_in_child(kill, [&] { (void)call("database_pull_cmd", "{}"); });
  }

  FolderTrials trials_;
};

TEST_F(PullFollowUps, APullWhoseAfterPullStepFailsSaysSoAndTheNextRunDoesIt) {
  app_.data_root = trials_.fresh();
  const AfterPullSteps steps = replace_after_pull_steps({&refused_step});
  const json::value failed = pull();
  replace_after_pull_steps(steps);
  ASSERT_EQ(failed.at("success"), false) << to_compact_json(failed);
  EXPECT_NE(text_of(failed, "error").find("figures after pull failed: Input/output error"), std::string::npos)
      << to_compact_json(failed);
  EXPECT_NE(figures().find("follow-up due"), std::string::npos) << figures();
  const json::value next = pull();
  ASSERT_EQ(next.at("success"), true) << to_compact_json(next);
  EXPECT_EQ(next.at("data").at("pulled").to_number<double>(), 0);
  expect_followed(app_, company_, "the next run", "again");
  EXPECT_NE(figures().find(": again paid 0 pending"), std::string::npos) << figures();
}

TEST_F(PullFollowUps, APullOnAFailingDiskEndsWithACleanPullsFigures) {
  app_.data_root = trials_.fresh();
  DiskStepFaults disk;
  disk.watch();
  ASSERT_EQ(pull().at("success"), true);
  const std::vector<TakenStep> steps = disk.taken();
  const std::string clean = figures();
  EXPECT_NE(clean.find(": again paid 0 pending"), std::string::npos) << clean;
  // The steps of the commits that store records and of the follow-up; the
  // run's log entries, each a write of its own, change no figure.
  const auto of_the_log = [&](std::size_t nth) {
    const bool flush_after = steps[nth - 1].step == DiskStep::flush_folder && nth > 1;
    return steps[(flush_after ? nth - 1 : nth) - 1].file_name.starts_with("sync_logs");
  };
  std::size_t tried = 0;
  for (const Fault fault : {Fault::once}) {
    for (std::size_t nth = 1; nth <= steps.size(); ++nth) {
      if (of_the_log(nth)) continue;
      ++tried;
      const std::string at = std::string(step_name(steps[nth - 1].step)) + " " + steps[nth - 1].file_name +
                             (fault == Fault::once ? " once" : " until cleared");
      app_.data_root = trials_.fresh();
      disk.arm(nth, fault);
      const json::value reply = pull();
      disk.clear();
      // A collection the run could not store is counted failed; a run that
      // answers success with none did all of it.
      if (reply.at("success") == true && reply.at("data").at("failed").to_number<double>() == 0) {
        EXPECT_EQ(figures(), clean) << at;
      }
      start_over(app_);
      expect_followed(app_, company_, at, settings_name(app_, "again") ? "again" : "next");
      const json::value again = pull();
      EXPECT_EQ(figures(), clean) << at << ", pulled again: " << to_compact_json(again);
    }
  }
  EXPECT_GE(tried, 12u);  // two collections with their notes, the follow-up
}

TEST_F(PullFollowUps, APullKilledAtAnyStepOfItsCommitsEndsWithACleanPullsFigures) {
  app_.data_root = trials_.fresh();
  const int steps = pull_in_child(0);
  ASSERT_GE(steps, 6);  // two collections with their notes, then the follow-up
  const std::string clean = figures();
  EXPECT_NE(clean.find(": again paid 0 pending"), std::string::npos) << clean;
  for (int kill = 1; kill <= steps; ++kill) {
    const std::string at = "killed at step " + std::to_string(kill);
    app_.data_root = trials_.fresh();
    EXPECT_EQ(pull_in_child(static_cast<std::size_t>(kill)), -1) << "not " << at;
    start_over(app_);
    expect_followed(app_, company_, at, settings_name(app_, "again") ? "again" : "next");
    const json::value again = pull();
    EXPECT_EQ(figures(), clean) << at << ", pulled again: " << to_compact_json(again);
  }
}

// A device of the previous release pushed its class, pupil and payment (its
// stored layout: no version, no print): a fee typed as 300 and corrected to
// 500 on one day of this term, 50 paid. The pull gives them the reading the
// first start gives such records: the correction charged from the term's
// start, 450 owed.
TEST_F(PullFollowUps, APullOfThePreviousReleasesRecordsGetsTheUpgradesReading) {
  app_.data_root = trials_.fresh();
  put_remote(kSchoolClasses, R"({"_id":"form-old","orgId":")" + company_ +
                                 R"(","name":"Form 2","feesPerTerm":500,"createdAt":"2026-01-01T00:00:00.000Z",)"
                                 R"("updatedAt":"2026-09-15T09:05:00.000Z","lastSyncedAt":"2026-09-15T09:06:00.000Z",)"
                                 R"("feeHistory":[{"from":"","feesPerTerm":0},{"from":"2026-09-15T09:00:00.000Z","feesPerTerm":300},)"
                                 R"({"from":"2026-09-15T09:05:00.000Z","feesPerTerm":500}]})");
  put_remote(kSchoolStudents, R"({"_id":"ada-old","orgId":")" + company_ +
                                  R"(","firstName":"Ada","lastName":"Old","classId":"form-old","status":"active",)"
                                  R"("createdAt":"2026-09-02T09:00:00.000Z","updatedAt":"2026-09-02T09:00:00.000Z",)"
                                  R"("lastSyncedAt":"2026-09-15T09:06:00.000Z"})");
  put_remote(kCashierTransactions, R"({"_id":"p-old","orgId":")" + company_ +
                                       R"(","type":"sale","isSchoolPayment":true,"paymentType":"Tuition Fees",)"
                                       R"("studentId":"ada-old","amount":50,"schoolTermId":"now","termFeesTotal":500,)"
                                       R"("createdAt":"2026-09-20T09:00:00.000Z","lastSyncedAt":"2026-09-20T09:01:00.000Z"})");
  ASSERT_EQ(pull().at("success"), true);
  const json::value balance = data("school_get_student_term_fee_balance_cmd", R"({"studentId":"ada-old"})");
  EXPECT_NEAR(balance.at("remainingBalance").to_number<double>(), 450, 0.005) << to_compact_json(balance);
  EXPECT_NEAR(balance.at("credit").to_number<double>(), 0, 0.005);
  expect_followed(app_, company_, "after the pull");
}

}  // namespace
}  // namespace oak::testing
