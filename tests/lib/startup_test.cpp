/*
 * Checks how start-up chooses and prepares the data folder, and which leftover files it clears
 * from the secrets folder. Variables reach the code through a lookup over a map, so a test states
 * its environment in the call; the fallback test also sets XDG_DATA_HOME in the process itself.
 * Each test works below a temporary folder that the fixture makes before it and deletes after it.
 * The first three tests call resolve_data_root alone, while the last goes through setup_app, where
 * the clearing is seen.
 */
#include "lib/startup.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

namespace oak {
namespace {

namespace fs = std::filesystem;

class ResolveDataRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    base_ = fs::temp_directory_path() / ("oak-startup-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    fs::remove_all(base_);
    fs::create_directories(base_);
  }
  void TearDown() override {
    // Adds bits to base_ only, not to the folders below. That is enough for `locked`: it stays
    // empty, and deleting an empty folder depends on the permissions of its parent.
    fs::permissions(base_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(base_);
  }
  EnvLookup env(std::map<std::string, std::string> values) {
    // The closure outlives this call, so it copies the map. A name not in the map gives nullopt,
    // which differs from a variable set to empty text.
    return [values](const char* name) -> std::optional<std::string> {
      auto found = values.find(name);
      if (found == values.end()) return std::nullopt;
      return found->second;
    };
  }
  fs::path base_;
};

TEST_F(ResolveDataRoot, TrimsOakDataDirAndCreatesTheFolders) {
  const std::string root = (base_ / "data dir").string();
  // The value is wrapped in a space, a tab, a newline and U+2003, the em space written as E2 80
  // 83, so trimming must cover more than ASCII. The space inside "data dir" has to stay.
  auto resolved = resolve_data_root(env({{"OAK_DATA_DIR", " \t" + root + "\xE2\x80\x83\n"}}));
  ASSERT_TRUE(resolved) << resolved.error();
  EXPECT_EQ(*resolved, fs::path(root));
  EXPECT_TRUE(fs::is_directory(fs::path(root) / "db" / "starlingoak"));
  EXPECT_TRUE(fs::is_directory(fs::path(root) / "secrets"));
  // Masking with perms::all leaves the nine access bits, which must be exactly 0700: the owner and
  // nobody else.
  EXPECT_EQ(fs::status(fs::path(root) / "secrets").permissions() & fs::perms::all, fs::perms::owner_all);
  // A second start accepts the existing folders.
  EXPECT_TRUE(resolve_data_root(env({{"OAK_DATA_DIR", root}})));
}

TEST_F(ResolveDataRoot, BlankOakDataDirFallsBackToTheUserDataFolder) {
  ::setenv("XDG_DATA_HOME", base_.c_str(), 1);
  for (const char* blank : {"", "   ", "\t\n"}) {
    auto resolved = resolve_data_root(env({{"OAK_DATA_DIR", blank}}));
    ASSERT_TRUE(resolved) << resolved.error();
    EXPECT_EQ(*resolved, base_ / "co.starlingoak.school");
  }
}

TEST_F(ResolveDataRoot, AFileOrUnwritableFolderFailsWithCreateDbDir) {
  // The unnamed stream closes at the end of the statement, so the file is complete on disk before
  // the next call.
  std::ofstream(base_ / "a-file") << "x";
  auto on_file = resolve_data_root(env({{"OAK_DATA_DIR", (base_ / "a-file").string()}}));
  ASSERT_FALSE(on_file);
  EXPECT_EQ(on_file.error().rfind("create db dir: ", 0), 0u) << on_file.error();

  if (::geteuid() != 0) {  // root writes anywhere
    fs::create_directories(base_ / "locked");
    // Read and execute without write lets the folder be opened, but nothing can be created inside
    // it.
    fs::permissions(base_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto locked = resolve_data_root(env({{"OAK_DATA_DIR", (base_ / "locked").string()}}));
    ASSERT_FALSE(locked);
    EXPECT_EQ(locked.error().rfind("create db dir: ", 0), 0u) << locked.error();
  }
}

TEST_F(ResolveDataRoot, StartUpRemovesTheSecretsTemporariesOfKilledWritersOnly) {
  const std::string root = (base_ / "data").string();
  const fs::path secrets = fs::path(root) / "secrets";
  fs::create_directories(secrets);
  // Forking a child that exits at once yields the id of a process known to be gone. The wait
  // matters: until it is reaped, an exited child still holds its id and looks alive.
  const pid_t dead = ::fork();
  // _exit skips the exit handlers and buffered output the child inherited from the test program.
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string random = ".0123456789abcdef";
  // The first two names share one shape: file name, ".tmp.", process id, a dot and sixteen hex
  // digits. They differ in whether that process still runs. `notes.tmp.txt` contains ".tmp." but
  // no process id, so it must be left alone.
  const fs::path killed = secrets / ("offline-users.json.tmp." + std::to_string(dead) + random);
  const fs::path running = secrets / ("session.json.tmp." + std::to_string(::getpid()) + random);
  const fs::path other = secrets / "notes.tmp.txt";
  for (const fs::path& file : {killed, running, other}) std::ofstream(file) << "hashes";
  auto runtime = setup_app(BackgroundSync::skip, env({{"OAK_DATA_DIR", root}, {"LOCAL_DB_ENCRYPTION_KEY", "k"}}));
  ASSERT_TRUE(runtime) << runtime.error();
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other));
}

}  // namespace
}  // namespace oak
