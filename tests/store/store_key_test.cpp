// A data folder is read with its own key or not at all: the first write
// claims a fresh folder for its key, an older build's folder is opened by the
// key its sealed files open, under another key every write and every
// command of the table is refused with the one text, writing no file, and a
// first write on a failing disk answers what it stored.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "core/session_state.hpp"
#include "store/store_key.hpp"
#include "lib/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "store_fixture.hpp"
#include "support/disk_step_faults.hpp"

namespace oak::testing {
namespace {

class StoreKey : public StoreTest {
 protected:
  // The store folder's files and their bytes; the empty lock files a change
  // takes before it writes hold nothing.
  static std::map<std::string, std::string> files(const fs::path& db) {
    std::map<std::string, std::string> found;
    if (!fs::exists(db)) return found;
    for (const auto& entry : fs::directory_iterator(db)) {
      if (entry.path().extension() != ".lock") found[entry.path().filename()] = read_file(entry.path());
    }
    return found;
  }
  std::map<std::string, std::string> files() const { return files(db_dir()); }
  static Status add_one(const fs::path& db, std::string_view collection) {
    return modify_collection(db, collection, [](json::array& documents) { return append_mark(documents, 1); });
  }
  Status add_one(std::string_view collection) const { return add_one(db_dir(), collection); }
  // The store folder of another data folder beside this test's.
  fs::path other_folder(const char* name) const { return root_ / name / "db" / "starlingoak"; }
  std::string key_text() const { return key_does_not_open_folder_text(root_); }
};

TEST_F(StoreKey, TheFirstWriteClaimsTheFolderAndAnotherKeyWritesNothing) {
  EXPECT_TRUE(check_store_key(db_dir()));  // a fresh folder: any key
  ASSERT_TRUE(add_one("users"));
  EXPECT_TRUE(fs::exists(db_dir() / kKeyCheckFileName));
  const auto claimed = files();
  {
    ScopedKeyMaterial other("other material");
    EXPECT_EQ(check_store_key(db_dir()).error(), key_text());
    // A collection not yet on disk, and two changed together.
    EXPECT_EQ(add_one("school_classes").error(), key_text());
    EXPECT_EQ(change_together(db_dir(), [&]() -> Status {
                OAK_TRY(add_one("orgs"));
                return add_one("budgets");
              }).error(),
              key_text());
    // The store's own reads still say what they find.
    EXPECT_EQ(load_collection(db_dir(), "users").error().rfind("decrypt failed (starlingoak:users.accounts.json)", 0), 0u);
    EXPECT_EQ(files(), claimed);
  }
  ASSERT_TRUE(add_one("school_classes"));
  EXPECT_EQ(count_of(db_dir(), "school_classes"), 1u);
}

TEST_F(StoreKey, AnOlderFolderIsOpenedByTheKeyItsSealedFilesOpen) {
  ASSERT_TRUE(add_one("users"));
  ASSERT_TRUE(add_one("school_students"));
  // The same files as an older build left them, without the check file.
  const fs::path older = other_folder("older");
  fs::create_directories(older);
  for (const auto& [name, bytes] : files()) {
    if (name != kKeyCheckFileName) write_file(older / name, bytes);
  }
  {
    ScopedKeyMaterial other("other material");
    EXPECT_EQ(add_one(older, "school_classes").error(), key_does_not_open_folder_text(root_ / "older"));
    EXPECT_FALSE(fs::exists(older / "school_classes.json"));
  }
  EXPECT_TRUE(check_store_key(older));
  EXPECT_FALSE(fs::exists(older / kKeyCheckFileName));  // a read leaves the folder as it was
  ASSERT_TRUE(add_one(older, "school_classes"));
  EXPECT_TRUE(fs::exists(older / kKeyCheckFileName));

  // Files of bare arrays only are sealed under no key: the first write's claims the folder.
  const fs::path bare = other_folder("bare");
  write_file(bare / "orgs.organizations.json", R"([{"_id":"o1"}])");
  {
    ScopedKeyMaterial other("other material");
    ASSERT_TRUE(add_one(bare, "school_classes"));
  }
  EXPECT_EQ(add_one(bare, "budgets").error(), key_does_not_open_folder_text(root_ / "bare"));
}

TEST_F(StoreKey, ADamagedCheckFileIsNamedNeverTakenForAVerdict) {
  write_file(db_dir() / kKeyCheckFileName, "not sealed");
  const std::string damaged = "the key check file " + (db_dir() / kKeyCheckFileName).string() +
                              " is damaged: remove it, and start again with the key the folder was written with";
  EXPECT_EQ(check_store_key(db_dir()).error(), damaged);
  EXPECT_EQ(add_one("users").error(), damaged);
  EXPECT_FALSE(fs::exists(db_dir() / "users.accounts.json"));
}

TEST_F(StoreKey, OfTwoProcessesWritingAFreshFolderUnderTwoKeysOneIsRefused) {
  // Each adds to collections of its own; the one that claims the folder first
  // writes them all, the other none.
  const auto writes = [&](const char* prefix) {
    int written = 0;
    for (int i = 0; i < 20; ++i) written += add_one(prefix + std::to_string(i)) ? 1 : 0;
    return written;
  };
  const pid_t child = ::fork();
  if (child == 0) {
    ScopedKeyMaterial other("other material");
    ::_exit(writes("b"));
  }
  const int by_parent = writes("a");
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  const int by_child = WEXITSTATUS(status);
  EXPECT_TRUE((by_parent == 20 && by_child == 0) || (by_parent == 0 && by_child == 20))
      << by_parent << " and " << by_child;
  if (by_child == 20) return;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(count_of(db_dir(), "a" + std::to_string(i)), 1u);
}

TEST_F(StoreKey, EveryCommandIsRefusedUnderAnotherKeyAndWritesNoFile) {
  ASSERT_TRUE(add_one("users"));
  const auto claimed = files();
  fs::create_directories(app_.secrets_dir());
  SessionState session;
  Dispatcher dispatcher(command_table(), &app_, &session);
  ScopedKeyMaterial other("other material");
  for (const auto& command : command_table().entries()) {
    const CommandReply reply = dispatcher.dispatch(command->name, json::object{});
    EXPECT_FALSE(reply.resolved) << command->name;
    EXPECT_EQ(reply.text, key_text()) << command->name;
  }
  EXPECT_EQ(files(), claimed);
  EXPECT_TRUE(fs::is_empty(app_.secrets_dir()));
}

TEST_F(StoreKey, AFirstWriteOnAFailingDiskAnswersWhatItStored) {
  // Each run writes a fresh folder, so each makes its check file first.
  DiskStepFaults disk;
  disk.watch();
  ASSERT_TRUE(store_collection(other_folder("watched"), "notes", parse_array("[0]")));
  const std::vector<TakenStep> steps = disk.taken();
  // The check file is linked into place first, then the collection renamed.
  const std::size_t linked = disk.position_of(DiskStep::rename);
  std::size_t renamed = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].step == DiskStep::rename) renamed = i + 1;
  }
  ASSERT_LT(linked, renamed);
  ASSERT_EQ(steps.at(linked).step, DiskStep::flush_folder);  // the folder, after the link
  for (std::size_t nth = 1; nth <= steps.size(); ++nth) {
    const std::string at = std::string(step_name(steps[nth - 1].step)) + " " + steps[nth - 1].file_name;
    const fs::path db = other_folder(("fresh-" + std::to_string(nth)).c_str());
    disk.arm(nth, Fault::once);
    const Status answered = store_collection(db, "notes", parse_array("[1]"));
    disk.clear();
    // Only a refused flush of a file or a rename fails the write: a folder
    // flush comes after the step that decided.
    const bool refused = steps[nth - 1].step != DiskStep::flush_folder && nth <= renamed;
    EXPECT_EQ(static_cast<bool>(answered), !refused) << at << ": " << (answered ? "" : answered.error());
    EXPECT_EQ(fs::exists(db / kKeyCheckFileName), nth > linked) << at;
    EXPECT_EQ(load_collection(db, "notes").value().size(), answered ? 1u : 0u) << at;
  }
}

}  // namespace
}  // namespace oak::testing
