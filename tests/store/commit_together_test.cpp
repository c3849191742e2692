// Several collections changed by one hold are replaced together: after a
// failure nothing is, after a kill between the renames the next taker of a
// lock (another process) finishes the change, a record cut short undoes it,
// and a disk that refuses a step answers failure only when nothing changed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "store/collection_files.hpp"
#include "store/commit_record.hpp"
#include "store_fixture.hpp"
#include "support/disk_step_faults.hpp"

namespace oak::testing {
namespace {

using CommitTogether = StoreTest;

// budgets, then users with orgs inside it: three files, the last two below
// the first in the lock order (taken without blocking).
Status change_three(const fs::path& db_dir, int mark) {
  return change_together(db_dir, [&]() -> Status {
    OAK_TRY(modify_collection(db_dir, "budgets", [&](json::array& budgets) { return append_mark(budgets, mark); }));
    return modify_collection(db_dir, "users", [&](json::array& users) -> Result<WriteBack> {
      OAK_TRY(modify_collection(db_dir, "orgs", [&](json::array& orgs) { return append_mark(orgs, mark); }));
      return append_mark(users, mark);
    });
  });
}

bool has_leftovers(const fs::path& db_dir) {
  for (const auto& entry : fs::directory_iterator(db_dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp.") != std::string::npos || name == "store.commit") return true;
  }
  return false;
}

TEST_F(CommitTogether, AFailureAnywhereWritesNothingAndAReadInsideSeesTheStagedDocuments) {
  ASSERT_TRUE(change_three(db_dir(), 1));
  for (const char* collection : {"users", "orgs", "budgets"}) EXPECT_EQ(count_of(db_dir(), collection), 1u);

  auto failed = change_together(db_dir(), [&]() -> Status {
    OAK_TRY(modify_collection(db_dir(), "orgs", [](json::array& orgs) { return append_mark(orgs, 2); }));
    EXPECT_EQ(count_of(db_dir(), "orgs"), 2u);  // this thread reads its own change
    return fail("refused late");
  });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "refused late");
  // A nested change's outer failure drops the inner one as well.
  auto nested = modify_collection(db_dir(), "users", [&](json::array&) -> Result<WriteBack> {
    OAK_TRY(modify_collection(db_dir(), "orgs", [](json::array& orgs) { return append_mark(orgs, 3); }));
    return fail("Org not found");
  });
  ASSERT_FALSE(nested);
  for (const char* collection : {"users", "orgs", "budgets"}) EXPECT_EQ(count_of(db_dir(), collection), 1u);
  EXPECT_FALSE(has_leftovers(db_dir()));
}

std::size_t kill_after = 0;
void kill_after_rename(std::size_t renamed) {
  if (renamed == kill_after) ::raise(SIGKILL);
}

TEST_F(CommitTogether, AKillAfterAnyRenameIsFinishedByTheNextProcess) {
  ASSERT_TRUE(change_three(db_dir(), 0));
  for (std::size_t renames = 1; renames <= 3; ++renames) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      kill_after = renames;
      set_commit_rename_hook_for_test(&kill_after_rename);
      (void)change_three(db_dir(), static_cast<int>(renames));
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << renames;
    // This process reads next: the killed change is whole in every file.
    for (const char* collection : {"users", "orgs", "budgets"}) {
      EXPECT_EQ(count_of(db_dir(), collection), renames + 1) << collection << " after rename " << renames;
    }
    EXPECT_FALSE(has_leftovers(db_dir()));
  }
}

TEST_F(CommitTogether, ARecordCutShortRemovesItsTemporariesAndChangesNothing) {
  ASSERT_TRUE(change_three(db_dir(), 0));
  const std::string before = read_file(db_dir() / "orgs.organizations.json");
  write_file(db_dir() / "orgs.organizations.tmp.1.00112233aabbccdd", "new but never committed");
  write_file(db_dir() / "store.commit",
             "starlingoak commit 1\norgs.organizations.tmp.1.00112233aabbccdd\torgs.organizations.json\n");
  EXPECT_EQ(count_of(db_dir(), "orgs"), 1u);
  EXPECT_EQ(read_file(db_dir() / "orgs.organizations.json"), before);
  EXPECT_FALSE(has_leftovers(db_dir()));

  // A whole record names only store temporaries of their own targets; a line
  // naming anything else makes the record incomplete.
  write_file(db_dir() / "keep.txt", "not a temporary");
  write_file(db_dir() / "store.commit", "starlingoak commit 1\nkeep.txt\torgs.organizations.json\nend 1\n");
  EXPECT_EQ(count_of(db_dir(), "orgs"), 1u);
  EXPECT_TRUE(fs::exists(db_dir() / "keep.txt"));
}

TEST_F(CommitTogether, OneCollectionKeepsItsSingleFileWrite) {
  // No record is written for a change of one file: observed through the hook.
  static std::size_t hook_calls = 0;
  set_commit_rename_hook_for_test([](std::size_t) { ++hook_calls; });
  ASSERT_TRUE(modify_collection(db_dir(), "users", [](json::array& users) { return append_mark(users, 1); }));
  EXPECT_EQ(hook_calls, 0u);
  ASSERT_TRUE(change_three(db_dir(), 2));
  EXPECT_EQ(hook_calls, 4u);  // the record's flush, then each of three renames
  set_commit_rename_hook_for_test(nullptr);
}

// The three collections' counts, equal when no change is half done (999 each
// while a change stays unfinished: every load finishes it first).
std::size_t whole_count(const fs::path& db_dir) {
  const std::size_t users = count_of(db_dir, "users");
  EXPECT_EQ(count_of(db_dir, "orgs"), users);
  EXPECT_EQ(count_of(db_dir, "budgets"), users);
  return users;
}

TEST_F(CommitTogether, ADiskFaultAtAnyStepAnswersFailureOnlyBeforeTheRecordIsOnDisk) {
  ASSERT_TRUE(change_three(db_dir(), 0));
  DiskStepFaults disk;
  disk.watch();
  ASSERT_TRUE(change_three(db_dir(), 0));
  const std::vector<TakenStep> steps = disk.taken();
  // The record is on disk once its folder is flushed, the step after its own.
  const std::size_t record_on_disk = disk.position_of(DiskStep::flush_file, "store.commit") + 1;
  ASSERT_EQ(steps.at(record_on_disk - 1).step, DiskStep::flush_folder);
  ASSERT_EQ(std::count_if(steps.begin(), steps.end(), [](const TakenStep& s) { return s.step == DiskStep::rename; }),
            3);
  int mark = 1;
  for (const Fault fault : {Fault::once, Fault::until_cleared}) {
    for (std::size_t nth = 1; nth <= steps.size(); ++nth) {
      const std::string at = std::string(step_name(steps[nth - 1].step)) + " " + steps[nth - 1].file_name +
                             (fault == Fault::once ? " once" : " until cleared");
      const std::size_t before = whole_count(db_dir());
      disk.arm(nth, fault);
      const Status answered = change_three(db_dir(), ++mark);
      EXPECT_EQ(static_cast<bool>(answered), nth > record_on_disk) << at << ": " << (answered ? "" : answered.error());
      if (fault == Fault::until_cleared) whole_count(db_dir());
      disk.clear();
      EXPECT_EQ(whole_count(db_dir()), before + (answered ? 1 : 0)) << at;
      EXPECT_FALSE(has_leftovers(db_dir())) << at;
    }
  }
}

// A disk that refuses the first `refused_renames` renames from when it is set.
int refused_renames = 0;
int refuse_early_renames(DiskStep step, const fs::path&) {
  if (step != DiskStep::rename || refused_renames == 0) return 0;
  --refused_renames;
  return EIO;
}

// A writer whose reads were done before another's change was left as a
// record: it writes straight away, with no load or lock taker before it.
Status write_straight(const fs::path& db_dir, std::size_t files, int mark) {
  const json::array documents{json::object{{"mark", mark}}};
  if (files == 1) return write_collection_file(db_dir, "notes", documents);
  const CollectionContent contents[] = {{"notes", &documents}, {"marks", &documents}};
  return write_collection_files_together(db_dir, contents);
}

TEST_F(CommitTogether, ALeftRecordIsFinishedByTheNextWriterNeverDropped) {
  ASSERT_TRUE(change_three(db_dir(), 0));
  for (const std::size_t files : {1, 2}) {
    SCOPED_TRACE(std::to_string(files) + " file(s) in the second writer's change");
    const std::size_t before = whole_count(db_dir());
    // Its rename refused, and its finishing at once: answered, and left.
    set_disk_step_fault_for_test(&refuse_early_renames);
    refused_renames = 2;
    ASSERT_TRUE(change_three(db_dir(), 1));
    set_disk_step_fault_for_test(nullptr);
    ASSERT_TRUE(fs::exists(db_dir() / "store.commit"));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(write_straight(db_dir(), files, 7) ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_FALSE(has_leftovers(db_dir()));
    EXPECT_EQ(whole_count(db_dir()), before + 1);  // the answered change stands
    EXPECT_EQ(load_collection(db_dir(), "notes").value(), parse_array(R"([{"mark":7}])"));
  }

  // A disk that refuses the finishing fails the next writer with its text,
  // and nothing of that writer is written; the record stays for the next.
  set_disk_step_fault_for_test(&refuse_early_renames);
  refused_renames = 2;
  ASSERT_TRUE(change_three(db_dir(), 1));
  refused_renames = 1;
  const Status refused = write_straight(db_dir(), 2, 8);
  set_disk_step_fault_for_test(nullptr);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("Input/output error"), std::string::npos) << refused.error();
  EXPECT_EQ(whole_count(db_dir()), 4u);
  EXPECT_EQ(load_collection(db_dir(), "marks").value(), parse_array(R"([{"mark":7}])"));
  EXPECT_FALSE(has_leftovers(db_dir()));
}

TEST_F(CommitTogether, OneFileWriteSucceedsOnceItsRenameIsDone) {
  DiskStepFaults disk;
  disk.watch();
  ASSERT_TRUE(store_collection(db_dir(), "notes", parse_array("[0]")));
  const std::vector<TakenStep> steps = disk.taken();
  const std::size_t renamed = disk.position_of(DiskStep::rename);
  ASSERT_GT(renamed, 0u);
  std::size_t kept = 0;
  for (std::size_t nth = 1; nth <= steps.size(); ++nth) {
    disk.arm(nth, Fault::once);
    const Status answered = store_collection(db_dir(), "notes", parse_array("[" + std::to_string(nth) + "]"));
    disk.clear();
    EXPECT_EQ(static_cast<bool>(answered), nth > renamed) << step_name(steps[nth - 1].step);
    if (answered) kept = nth;
    const json::array stored = load_collection(db_dir(), "notes").value();
    EXPECT_EQ(stored.at(0).to_number<std::size_t>(), kept) << step_name(steps[nth - 1].step);
    EXPECT_FALSE(has_leftovers(db_dir()));
  }
}

TEST_F(CommitTogether, OneSecretsFileWriteSucceedsOnceItsRenameIsDone) {
  const fs::path file = secrets_folder_of(db_dir()) / "offline-users.json";
  DiskStepFaults disk;
  disk.watch();
  ASSERT_TRUE(replace_secret_file(file, "0"));
  const std::vector<TakenStep> steps = disk.taken();
  const std::size_t renamed = disk.position_of(DiskStep::rename);
  ASSERT_GT(renamed, 0u);
  ASSERT_GT(disk.position_of(DiskStep::flush_folder), renamed);
  std::string kept = "0";
  for (std::size_t nth = 1; nth <= steps.size(); ++nth) {
    disk.arm(nth, Fault::once);
    const Status answered = replace_secret_file(file, std::to_string(nth));
    disk.clear();
    EXPECT_EQ(static_cast<bool>(answered), nth > renamed) << step_name(steps[nth - 1].step);
    if (answered) kept = std::to_string(nth);
    EXPECT_EQ(read_file(file), kept) << step_name(steps[nth - 1].step);
  }
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace oak::testing
