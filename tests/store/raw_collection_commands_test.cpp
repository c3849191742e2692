// read_collection, write_collection and list_db_collections through the
// command table, as the pages call them.
#include <gtest/gtest.h>

#include "store/raw_collections.hpp"
#include "store/store_key.hpp"
#include "json/json_writer.hpp"
#include "lib/dispatcher.hpp"
#include "core/session_state.hpp"
#include "store_fixture.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

// The raw commands serve the signed-in organisation owner; these tests work
// as the owner of "org1".
class RawCollectionCommands : public StoreTest {
 protected:
  // The base SetUp must run first: it sets root_ and empties that folder, so a users file written
  // earlier would go to the wrong place or be removed.
  void SetUp() override {
    StoreTest::SetUp();
    write_file(root_ / "secrets" / "offline-users.json",
               R"([{"id":"owner","email":"o@oak.example","passwordHash":"x","companyId":"org1",)"
               R"("metadata":{"role":"owner"},"createdAt":1}])");
    // The session's id must equal the id in the users file, because that record supplies the owner
    // role and the organisation org1.
    session_.replace(StoredSession{"owner", "o@oak.example", now_millis()});
  }
  // The arguments must be the text of a JSON object. The reply's text holds JSON when resolved is
  // true and the error message otherwise.
  CommandReply call(const char* name, const char* args_json) {
    return dispatcher_.dispatch(name, parse_json(args_json).value().as_object());
  }
  json::array listing() { return parse_json(call("list_db_collections", "{}").text).value().as_array(); }
  // Asks for a new listing each time, so it reflects the files as they are now. A name that is not
  // listed gives an empty object.
  json::object entry_of(const char* collection) {
    for (const auto& entry : listing()) {
      if (entry.at("collection") == collection) return entry.as_object();
    }
    return {};
  }

  SessionState session_;
  // Keeps pointers to app_ and session_, so it is declared after session_ and is destroyed before
  // it.
  Dispatcher dispatcher_{command_table(), &app_, &session_};
};

TEST_F(RawCollectionCommands, FreshDataRootListsSixtySixMissingFiles) {
  // Nothing has been written yet, so the entries come from the known collections and not from a
  // scan of the folder.
  const json::array entries = listing();
  ASSERT_EQ(entries.size(), 66u);
  EXPECT_EQ(entries.front().at("collection"), "users");
  EXPECT_EQ(entries.back().at("collection"), "sync_logs");
  EXPECT_EQ(to_compact_json(entries.front()),
            to_compact_json(json::object{{"collection", "users"},
                                         {"file_name", "users.accounts.json"},
                                         {"file_path", (db_dir() / "users.accounts.json").string()},
                                         {"exists", false},
                                         {"encrypted", false},
                                         {"doc_count", 0u}}));
}

TEST_F(RawCollectionCommands, WriteThenReadAndListTheFile) {
  // Even an empty list makes a file, which is why users is then listed as existing and encrypted.
  CommandReply written = call("write_collection", R"({"collection":"users","docs":[]})");
  ASSERT_TRUE(written.resolved) << written.text;
  EXPECT_EQ(written.text, "null");
  EXPECT_EQ(to_compact_json(entry_of("users")["exists"]), "true");
  EXPECT_EQ(entry_of("users")["encrypted"], true);

  ASSERT_TRUE(call("write_collection", R"({"collection":"notes","docs":[{"a":"b"}]})").resolved);
  EXPECT_TRUE(fs::exists(db_dir() / "notes.collection.json"));
  CommandReply read = call("read_collection", R"({"collection":"notes"})");
  ASSERT_TRUE(read.resolved);
  // The document was sent without an organisation and comes back with the owner's.
  EXPECT_EQ(read.text, R"([{"a":"b","orgId":"org1"}])");
  EXPECT_EQ(listing().size(), 66u);  // notes is not a known collection

  // Reading a known collection that has no file gives an empty list and must not create the file.
  EXPECT_EQ(call("read_collection", R"({"collection":"school_lms"})").text, "[]");
  EXPECT_FALSE(fs::exists(db_dir() / "school_lms.json"));
}

TEST_F(RawCollectionCommands, ListingShowsBareCorruptAndForeignFiles) {
  // The count covers array elements of any type, so the bare 3 makes it three.
  write_file(db_dir() / "orgs.organizations.json", R"([{"a":1},{"b":2},3])");
  write_file(db_dir() / "school_students.json", "not json");
  // Written under the fixture's key, before the block below switches to another one.
  ASSERT_TRUE(call("write_collection", R"({"collection":"payments","docs":[{"n":1},{"n":2}]})").resolved);
  {
    // Under another key the store lists the envelope as one that does not
    // open; the commands themselves are refused with the key's text.
    ScopedKeyMaterial other("other material");
    // Goes to the store directly, past the commands' key check. The file is recognised as
    // encrypted, but its documents cannot be counted, so the count is 0.
    const CollectionFileInfo info = collection_file_info(db_dir(), "payments");
    EXPECT_TRUE(info.encrypted);
    EXPECT_EQ(info.doc_count, 0u);
    auto read = load_collection(db_dir(), "payments");
    ASSERT_FALSE(read);
    // Finding the prefix at position 0 means the message starts with it; the text after it is left
    // open.
    EXPECT_EQ(read.error().rfind("decrypt failed (starlingoak:payments.transactions.json): ", 0), 0u) << read.error();
    for (const char* command : {"read_collection", "list_db_collections"}) {
      CommandReply refused = call(command, R"({"collection":"payments"})");
      EXPECT_FALSE(refused.resolved);
      EXPECT_EQ(refused.text, key_does_not_open_folder_text(root_)) << command;
    }
  }
  // The block has ended and the fixture's key is back, so the same file opens again and shows its
  // two documents.
  EXPECT_EQ(entry_of("payments")["doc_count"], 2u);
  EXPECT_EQ(entry_of("orgs")["encrypted"], false);
  EXPECT_EQ(entry_of("orgs")["doc_count"], 3u);
  EXPECT_EQ(entry_of("school_students")["exists"], true);
  EXPECT_EQ(entry_of("school_students")["encrypted"], false);
  EXPECT_EQ(entry_of("school_students")["doc_count"], 0u);
  CommandReply corrupt = call("read_collection", R"({"collection":"school_students"})");
  EXPECT_FALSE(corrupt.resolved);
  EXPECT_EQ(corrupt.text, "corrupt local database (starlingoak:school_students.json)");
}

TEST_F(RawCollectionCommands, RefusedNamesTouchNoFile) {
  // Device names are refused in any case and also with an extension, as nul.txt and LPT9.json
  // show.
  for (const char* name :
       {"", "../users", "a/b", "a\\\\b", "c:d", "NUL", "nul.txt", "Com1", "LPT9.json", "tab\\there"}) {
    // The name is pasted into JSON text, so escapes are read twice: a\\\\b in the source arrives
    // as a\b, and tab\\there arrives with a real tab character.
    const std::string args = std::string(R"({"collection":")") + name + R"(","docs":[]})";
    CommandReply written = dispatcher_.dispatch("write_collection", parse_json(args).value().as_object());
    EXPECT_FALSE(written.resolved) << name;
    EXPECT_EQ(written.text.rfind("invalid collection name: ", 0), 0u) << written.text;
    EXPECT_FALSE(dispatcher_.dispatch("read_collection", parse_json(args).value().as_object()).resolved) << name;
  }
  EXPECT_TRUE(!fs::exists(db_dir()) || fs::is_empty(db_dir()));
  // The name ../users would have landed here, one folder above the store.
  EXPECT_FALSE(fs::exists(root_ / "db" / "users.collection.json"));
  // Names that merely look like device names are admitted.
  EXPECT_TRUE(call("write_collection", R"({"collection":"COM10","docs":[]})").resolved);
  EXPECT_TRUE(call("write_collection", R"({"collection":"console","docs":[]})").resolved);
}

}  // namespace
}  // namespace oak::testing
