// One change of the store as a command makes it: a failed nested change is
// undone inside it, changes that take collections in opposite orders under
// contention are run again rather than failed, a read of one moment never
// sees half of another commit, and a file of the secrets folder commits with
// the collections.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "auth/secret_file.hpp"
#include "store/commit_record.hpp"
#include "store_fixture.hpp"

namespace oak::testing {
namespace {

using OneChange = StoreTest;

// `first` then `second`, whatever their lock order: one of the two orders
// takes a collection below one it holds.
Status add_to_both(const fs::path& db_dir, std::string_view first, std::string_view second, int mark) {
  return change_together(db_dir, [&]() -> Status {
    OAK_TRY(modify_collection(db_dir, first, [&](json::array& documents) { return append_mark(documents, mark); }));
    return modify_collection(db_dir, second, [&](json::array& documents) { return append_mark(documents, mark); });
  });
}

TEST_F(OneChange, AFailedNestedChangeIsUndoneAndTheRestCommits) {
  ASSERT_TRUE(change_together(db_dir(), [&]() -> Status {
    OAK_TRY(modify_collection(db_dir(), "users", [](json::array& users) { return append_mark(users, 1); }));
    // A side effect that must never fail the change: it fails, and what it
    // staged (a second change of users, and budgets) is undone.
    Status side_effect = change_together(db_dir(), [&]() -> Status {
      OAK_TRY(modify_collection(db_dir(), "users", [](json::array& users) { return append_mark(users, 2); }));
      OAK_TRY(modify_collection(db_dir(), "budgets", [](json::array& budgets) { return append_mark(budgets, 2); }));
      return fail("refused");
    });
    EXPECT_FALSE(side_effect);
    EXPECT_EQ(count_of(db_dir(), "users"), 1u);
    return modify_collection(db_dir(), "orgs", [](json::array& orgs) { return append_mark(orgs, 1); });
  }));
  EXPECT_EQ(count_of(db_dir(), "users"), 1u);
  EXPECT_EQ(count_of(db_dir(), "orgs"), 1u);
  EXPECT_EQ(count_of(db_dir(), "budgets"), 0u);
}

TEST_F(OneChange, OppositeOrdersUnderContentionAreRunAgainNeverFailed) {
  // Two processes of four threads each; half of the changes take the two
  // collections in lock order, half against it.
  constexpr int kThreads = 4, kChanges = 25;
  const auto work = [&](int process) {
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kChanges; ++i) {
          const bool in_order = (t + i) % 2 == 0;
          const Status added = in_order ? add_to_both(db_dir(), "users", "budgets", process)
                                        : add_to_both(db_dir(), "budgets", "users", process);
          if (!added) {
            ADD_FAILURE() << added.error();
            ++failures;
          }
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    return failures.load();
  };
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work(1) == 0 ? 0 : 1);
  EXPECT_EQ(work(0), 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* collection : {"users", "budgets"}) {
    EXPECT_EQ(count_of(db_dir(), collection), 2u * kThreads * kChanges) << collection;
  }
}

// A read of users and budgets while another process adds to users, orgs and
// budgets together: with `seed_first`, the read first changes orgs and
// writes nothing (a seeding step that finds its records there), before the
// loads and between them, so it often meets orgs held by the writer.
void expect_reads_of_one_moment(const fs::path& db_dir, bool seed_first) {
  const auto add_to_all = [&](int mark) {
    return change_together(db_dir, [&]() -> Status {
      for (const char* name : {"users", "orgs", "budgets"}) {
        OAK_TRY(modify_collection(db_dir, name, [&](json::array& documents) { return append_mark(documents, mark); }));
      }
      return {};
    });
  };
  const auto seed = [&]() -> Status {
    if (!seed_first) return {};
    return modify_collection(db_dir, "orgs", [](json::array&) -> Result<WriteBack> { return WriteBack::no; });
  };
  ASSERT_TRUE(add_to_all(0));
  const pid_t writer = ::fork();
  if (writer == 0) {
    for (int i = 1; i <= 60; ++i) {
      if (!add_to_all(i)) ::_exit(1);
    }
    ::_exit(0);
  }
  int reads = 0, halves = 0;
  int status = 0;
  while (::waitpid(writer, &status, WNOHANG) == 0) {
    std::size_t users = 0, budgets = 0;
    // A run that meets orgs held is run again (its values are the last run's).
    ASSERT_TRUE(run_as_one_change(db_dir, [&] {
      if (!seed()) return KeepChanges::no;
      users = count_of(db_dir, "users");
      std::this_thread::sleep_for(std::chrono::microseconds(300));  // a commit would land here
      if (!seed()) return KeepChanges::no;
      budgets = count_of(db_dir, "budgets");
      return KeepChanges::no;
    }));
    ++reads;
    halves += users != budgets;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(halves, 0) << "of " << reads << " reads";
  EXPECT_GT(reads, 0);
}

TEST_F(OneChange, AReadOfOneMomentNeverSeesHalfOfAnotherCommit) { expect_reads_of_one_moment(db_dir(), false); }

TEST_F(OneChange, AChangeThatWritesNothingKeepsTheReadOfOneMoment) { expect_reads_of_one_moment(db_dir(), true); }

TEST_F(OneChange, ASecretFileCommitsWithTheCollectionsOrNotAtAll) {
  const fs::path secret = app_.secrets_dir() / "accounts-test.json";
  const auto change = [&](const std::string& text, bool refuse) {
    return change_together(db_dir(), [&]() -> Status {
      OAK_TRY(modify_collection(db_dir(), "users", [](json::array& users) { return append_mark(users, 1); }));
      OAK_TRY(replace_secret_file(secret, text));
      auto staged = read_secret_file(secret);
      EXPECT_TRUE(staged && *staged && **staged == text);  // read back inside the change
      EXPECT_FALSE(fs::exists(secret));  // nothing on disk before the commit
      if (refuse) return fail("refused");
      return {};
    });
  };
  ASSERT_FALSE(change("refused", true));
  EXPECT_FALSE(fs::exists(secret));
  EXPECT_EQ(count_of(db_dir(), "users"), 0u);

  // Killed right after the first rename: the next load finishes both.
  const pid_t child = ::fork();
  if (child == 0) {
    set_commit_rename_hook_for_test([](std::size_t renamed) {
      if (renamed == 1) ::raise(SIGKILL);
    });
    (void)change("whole", false);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(count_of(db_dir(), "users"), 1u);
  auto text = read_secret_file(secret);
  ASSERT_TRUE(text && *text);
  EXPECT_EQ(**text, "whole");
  for (const auto& entry : fs::directory_iterator(app_.secrets_dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace oak::testing
