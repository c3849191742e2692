// What the store leaves on disk: folders and files for the owner only, and no
// temporary file of a writer that died before its rename.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "store/collection_lock.hpp"
#include "store/store_folder.hpp"
#include "lib/startup.hpp"
#include "store_fixture.hpp"

namespace oak::testing {
namespace {

// Makes store calls and then looks at the file system itself: permission bits, the presence of
// folders and the names of temporary files. Each test writes a collection first, because that
// write creates the store folder. Leftovers of dead writers are planted by hand and should go at
// two moments: a write clears those of its own collection, while the start-up pass covers the
// whole folder but passes over a collection whose lock is held.
fs::perms mode_of(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

std::vector<std::string> temporary_files(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Matches loosely on purpose, so look-alike names that must survive are listed too.
    if (name.find(".tmp.") != std::string::npos) names.push_back(name);
  }
  // A directory is iterated in no set order, and the tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(StoreTest, StoreFilesAndFoldersAreTheOwnersOnly) {
  ASSERT_TRUE(store_collection(db_dir(), "school_students", json::array{json::object{{"a", 1}}}));
  const fs::perms owner_rw = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(mode_of(root_ / "db"), fs::perms::owner_all);
  EXPECT_EQ(mode_of(db_dir()), fs::perms::owner_all);
  EXPECT_EQ(mode_of(db_dir() / "school_students.json"), owner_rw);
  // The lock file is still there after the write, so its mode matters as well.
  EXPECT_EQ(mode_of(db_dir() / "school_students.json.lock"), owner_rw);

  // Folders made before the rule are narrowed at start-up.
  fs::permissions(root_ / "db", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  // Both folders now have mode 744, so the checks below pass only if start-up narrows the parent
  // and the store folder alike.
  fs::permissions(db_dir(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  const std::string root = root_.string();
  // Answers in place of the real environment: one variable is set and every other one reads as
  // unset.
  ASSERT_TRUE(resolve_data_root([&](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "OAK_DATA_DIR") return root;
    return std::nullopt;
  }));
  EXPECT_EQ(mode_of(root_ / "db"), fs::perms::owner_all);
  EXPECT_EQ(mode_of(db_dir()), fs::perms::owner_all);
}

TEST_F(StoreTest, AStoreFolderMovedAwayIsNotMadeAfresh) {
  // This write has to come first. On a fresh root a missing folder is simply created, but once the
  // store has been there its absence is an error.
  ASSERT_TRUE(store_collection(db_dir(), "school_students", json::array{json::object{{"a", 1}}}));
  fs::rename(root_ / "db", root_ / "db.away");
  const auto write = store_collection(db_dir(), "school_students", json::array{});
  ASSERT_FALSE(write);
  EXPECT_EQ(write.error(), "the store folder " + db_dir().string() + " is gone");
  // Not even the parent may be made again, or an empty store would stand where the old one
  // belongs.
  EXPECT_FALSE(fs::exists(root_ / "db"));
  // Moved back, it is the store again.
  fs::rename(root_ / "db.away", root_ / "db");
  const auto read = load_collection(db_dir(), "school_students");
  ASSERT_TRUE(read) << read.error();
  // The one document is still there, so the refused write of an empty list changed nothing.
  EXPECT_EQ(read->size(), 1u);
}

TEST_F(StoreTest, DeadWritersTemporaryFilesGoBeforeTheNextWriteAndAtStartUp) {
  ASSERT_TRUE(store_collection(db_dir(), "payments", json::array{}));
  // Each name is the collection's file name without .json, then .tmp., a number and sixteen hex
  // digits.
  const std::vector<std::string> left = {
      "payments.transactions.tmp.4242.00112233aabbccdd",
      "school_students.tmp.17.0123456789abcdef",
      "users.accounts.tmp.99.fedcba9876543210",
  };
  for (const auto& name : left) write_file(db_dir() / name, "partial");
  // Names that only look alike belong to nobody's write and stay.
  const std::vector<std::string> kept = {"notes.tmp.1.short", "school_students.tmp.x.0123456789abcdef"};
  // One name ends in short instead of sixteen hex digits, and the other has x where the number
  // belongs.
  for (const auto& name : kept) write_file(db_dir() / name, "keep");

  // Of the five planted files this write removes just the one of school_students; those of
  // payments and users wait.
  ASSERT_TRUE(store_collection(db_dir(), "school_students", json::array{}));
  EXPECT_EQ(temporary_files(db_dir()),
            (std::vector<std::string>{"notes.tmp.1.short", "payments.transactions.tmp.4242.00112233aabbccdd",
                                      "school_students.tmp.x.0123456789abcdef",
                                      "users.accounts.tmp.99.fedcba9876543210"}));

  // At start-up a collection someone is writing keeps its temporary file.
  {
    // With users locked, the pass removes the leftover of payments and keeps that of users, whose
    // writer may still need it.
    auto writing = CollectionLock::acquire(db_dir(), "users");
    ASSERT_TRUE(writing);
    remove_leftover_temporary_files(db_dir());
  }
  EXPECT_EQ(temporary_files(db_dir()), (std::vector<std::string>{"notes.tmp.1.short",
                                                                  "school_students.tmp.x.0123456789abcdef",
                                                                  "users.accounts.tmp.99.fedcba9876543210"}));
  // The lock was released at the end of the block, so this second pass takes the users leftover
  // too and just the look-alikes remain.
  remove_leftover_temporary_files(db_dir());
  EXPECT_EQ(temporary_files(db_dir()), kept);
}

}  // namespace
}  // namespace oak::testing
