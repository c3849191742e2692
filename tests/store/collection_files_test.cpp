// Collection files: names, the envelope on disk, the older bare-array form,
// and what a failed read or write leaves behind.
#include <gtest/gtest.h>

#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "encryption/local_envelope.hpp"
#include "json/json_writer.hpp"
#include "store_fixture.hpp"

namespace oak::testing {
namespace {

// These names fix where existing data is found, so a changed row would make a filled collection
// look missing, and so empty. Names outside the table get ".collection.json", while the school_
// and sync_ names here get plain ".json". Case counts: "Users" misses the row of "users" and takes
// the default.
TEST(CollectionFileName, FollowsTheFixedTableAndTheDefaultRule) {
  const struct {
    const char* collection;
    const char* file;
  } cases[] = {
      {"users", "users.accounts.json"},
      {"orgs", "orgs.organizations.json"},
      {"inventory_items", "inventory-items.stock.json"},
      {"usage_logs", "usage-logs.telemetry.json"},
      {"assets", "assets.registry.json"},
      {"audit_logs", "audit_logs.collection.json"},
      {"menu_items", "menu_items.collection.json"},
      {"school_lms", "school_lms.json"},
      {"school_students", "school_students.json"},
      {"sync_queue", "sync_queue.json"},
      {"notes", "notes.collection.json"},
      {"Users", "Users.collection.json"},
      {"", ".collection.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(local_collection_file_name(c.collection), c.file) << c.collection;
}

TEST(CollectionFileName, KnowsSixtySixCollectionsFromUsersToSyncLogs) {
  const auto names = known_collection_names();
  ASSERT_EQ(names.size(), 66u);
  EXPECT_EQ(names.front(), "users");
  EXPECT_EQ(names.back(), "sync_logs");
  // The label is a fixed prefix and the file name. It is used in error messages and also in
  // decryption, so files sealed under one label do not open under another.
  EXPECT_EQ(collection_label(local_collection_file_name("users")), "starlingoak:users.accounts.json");
}

// Loading is free of side effects here: a missing file means an empty collection and is not
// created.
TEST_F(StoreTest, MissingCollectionLoadsEmptyAndCreatesNoFile) {
  auto loaded = load_collection(db_dir(), "school_students");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_TRUE(loaded->empty());
  EXPECT_FALSE(fs::exists(db_dir() / "school_students.json"));
}

TEST_F(StoreTest, StoredFileIsASevenLineEnvelopeThatRoundTrips) {
  // The list mixes objects with a bare string and a number, as the store takes any JSON values and
  // not only records.
  const json::array documents = parse_array(R"([{"name":"Ada","_id":"a1","n":1.5},{"z":null,"a":[1,2]},"x",3])");
  ASSERT_TRUE(store_collection(db_dir(), "users", documents));

  const std::string text = read_file(db_dir() / "users.accounts.json");
  // Checked apart from the lines, because getline gives the same seven lines with or without a
  // final line break.
  EXPECT_NE(text.back(), '\n');
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "{");
  EXPECT_EQ(lines[1], "  \"v\": 1,");
  EXPECT_EQ(lines[2], "  \"algo\": \"AES-256-GCM\",");
  EXPECT_EQ(lines[3].rfind("  \"iv\": \"", 0), 0u);
  // A GCM nonce of 12 bytes takes 16 Base64 characters, four for every three bytes.
  EXPECT_EQ(lines[3].size(), std::string("  \"iv\": \"\",").size() + 16);
  // The 16-byte tag fills five groups of three bytes and starts a sixth, so it takes 6 * 4 = 24
  // characters with padding.
  EXPECT_EQ(lines[4].size(), std::string("  \"tag\": \"\",").size() + 24);
  EXPECT_EQ(lines[5].rfind("  \"data\": \"", 0), 0u);
  EXPECT_EQ(lines[6], "}");

  auto loaded = load_collection(db_dir(), "users");
  ASSERT_TRUE(loaded) << loaded.error();
  // Compared as text, since equality of JSON values would overlook a changed member order.
  EXPECT_EQ(to_compact_json(*loaded), to_compact_json(documents));  // member order kept
}

TEST_F(StoreTest, EmptyListIsStoredAsAnEnvelopeOfAnEmptyArray) {
  ASSERT_TRUE(store_collection(db_dir(), "orgs", json::array{}));
  const std::string text = read_file(db_dir() / "orgs.organizations.json");
  auto envelope = parse_json(text);
  ASSERT_TRUE(envelope && is_encrypted_envelope(*envelope));
  const auto& object = envelope->get_object();
  // Decrypting by hand shows the sealed text itself; load_collection would give an empty list for
  // a missing file too.
  auto plaintext =
      decrypt_local_envelope({std::string(object.at("iv").get_string()), std::string(object.at("tag").get_string()),
                              std::string(object.at("data").get_string())},
                             "starlingoak:orgs.organizations.json");
  ASSERT_TRUE(plaintext) << plaintext.error();
  EXPECT_EQ(*plaintext, "[]");
}

TEST_F(StoreTest, BareArrayFileLoadsAndTheNextStoreEncryptsIt) {
  // The white space around the array shows that the older form need not be compact to load.
  write_file(db_dir() / "school_classes.json", "  [1, \"two\", {}]\n");
  auto loaded = load_collection(db_dir(), "school_classes");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(to_compact_json(*loaded), R"([1,"two",{}])");
  ASSERT_TRUE(store_collection(db_dir(), "school_classes", *loaded));
  auto stored = parse_json(read_file(db_dir() / "school_classes.json"));
  EXPECT_TRUE(stored && is_encrypted_envelope(*stored));
}

TEST_F(StoreTest, StoreRecreatesADeletedStoreFolderAndLeavesNoTemporaryFile) {
  fs::remove_all(root_ / "db");
  ASSERT_TRUE(store_collection(db_dir(), "notes", parse_array(R"([{"a":1}])")));
  // The iterator throws if the folder is missing, so reaching the loop body also needs the store
  // to have made it again.
  for (const auto& entry : fs::directory_iterator(db_dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
  EXPECT_TRUE(fs::exists(db_dir() / "notes.collection.json"));
}

TEST_F(StoreTest, FailedRenameKeepsTheOldContentAndRemovesTheTemporaryFile) {
  // A non-empty folder where the file should be: the rename over it fails.
  fs::create_directories(db_dir() / "budgets.json" / "inside");
  // The new content goes to a temporary file first and is renamed into place, so a failure at the
  // last step leaves what stood there before.
  auto stored = store_collection(db_dir(), "budgets", parse_array("[1]"));
  ASSERT_FALSE(stored);
  EXPECT_TRUE(fs::is_directory(db_dir() / "budgets.json" / "inside"));
  for (const auto& entry : fs::directory_iterator(db_dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
}

TEST_F(StoreTest, UnreadableFileFailsWithReadAndThePath) {
  // A folder under the file's name exists but has no bytes to read. That must be an error, because
  // only a missing file may count as empty.
  fs::create_directories(db_dir() / "budgets.json");
  auto loaded = load_collection(db_dir(), "budgets");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().rfind("read " + (db_dir() / "budgets.json").string() + ": ", 0), 0u) << loaded.error();

  // The byte 0xff never occurs in UTF-8, so this fails as a read error, before the text is judged
  // as JSON.
  write_file(db_dir() / "expenses.ledger.json", "[\"\xff\"]");
  auto not_utf8 = load_collection(db_dir(), "expenses");
  ASSERT_FALSE(not_utf8);
  EXPECT_EQ(not_utf8.error().rfind("read ", 0), 0u);
}

TEST_F(StoreTest, ErrorsNameTheFileNotTheCollection) {
  write_file(db_dir() / "users.accounts.json", "not json");
  auto loaded = load_collection(db_dir(), "users");
  ASSERT_FALSE(loaded);
  // Valid text that is not JSON gets its own message, which carries the file's label and not the
  // bare name "users".
  EXPECT_EQ(loaded.error(), "corrupt local database (starlingoak:users.accounts.json)");
}

TEST_F(StoreTest, EnvelopeCopiedToAnotherFileDoesNotDecryptThere) {
  ASSERT_TRUE(store_collection(db_dir(), "users", parse_array(R"([{"a":1}])")));
  // The bytes are intact and the key is the same; only the label derived from the new file name
  // differs, and that alone makes decryption fail.
  fs::copy_file(db_dir() / "users.accounts.json", db_dir() / "orgs.organizations.json");
  auto loaded = load_collection(db_dir(), "orgs");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().rfind("decrypt failed (starlingoak:orgs.organizations.json): ", 0), 0u) << loaded.error();
}

TEST_F(StoreTest, WrongKeyFailsWithDecryptFailedAndNoWriteTouchesTheFile) {
  ASSERT_TRUE(store_collection(db_dir(), "school_students", parse_array(R"([{"_id":"s1","orgId":"o1"}])")));
  write_file(db_dir() / "school_classes.json", "[{\"bare\":true}]");
  const std::string before = read_file(db_dir() / "school_students.json");

  // Replaces the key until the end of the test, so it must come after the store that seals the
  // file with the first key.
  ScopedKeyMaterial other_key("another key material");
  auto loaded = load_collection(db_dir(), "school_students");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().rfind("decrypt failed (starlingoak:school_students.json): ", 0), 0u) << loaded.error();

  bool change_ran = false;
  // The change must not even start when the read fails: run on an empty list, it would write that
  // list over records that the right key could still open.
  auto modified = modify_collection(db_dir(), "school_students", [&](json::array&) -> Result<WriteBack> {
    change_ran = true;
    return WriteBack::yes;
  });
  ASSERT_FALSE(modified);
  EXPECT_EQ(modified.error(), loaded.error());
  EXPECT_FALSE(change_ran);
  EXPECT_EQ(read_file(db_dir() / "school_students.json"), before);
  // Bare arrays carry no key and still load.
  EXPECT_TRUE(load_collection(db_dir(), "school_classes"));
}

TEST_F(StoreTest, AFileOfNoBytesIsUnreadableAndNoWriteReplacesIt) {
  // The store seals an empty collection too; only a missing file is empty.
  ASSERT_TRUE(store_collection(db_dir(), "school_students", json::array{}));
  EXPECT_FALSE(read_file(db_dir() / "school_students.json").empty());
  // Cuts the file to no bytes, which the store itself does not produce, as the check above shows.
  write_file(db_dir() / "school_students.json", "");
  const std::string unreadable = "read " + (db_dir() / "school_students.json").string() + ": the file is empty";
  auto loaded = load_collection(db_dir(), "school_students");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), unreadable);
  // The three ways to read, whole, as text and inside a change, must give the same error, or one
  // of them could take the damaged file for an empty collection.
  auto read = read_collection_text(db_dir(), "school_students");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), unreadable);
  auto modified = modify_collection(db_dir(), "school_students", [&](json::array& documents) -> Result<WriteBack> {
    // Had this run, the file would now hold one record, so the empty file at the end proves that
    // nothing was written.
    documents.emplace_back(json::object{{"_id", "s1"}});
    return WriteBack::yes;
  });
  ASSERT_FALSE(modified);
  EXPECT_EQ(modified.error(), unreadable);
  EXPECT_TRUE(read_file(db_dir() / "school_students.json").empty());
}

}  // namespace
}  // namespace oak::testing
