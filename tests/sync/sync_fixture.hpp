// Synchronisation tests against the real test server: a signed-in owner of
// school A (with a second school B on the device), one shared FerretDB test
// server per test suite, and a remote database of each test's own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "support/mongo_test_server.hpp"
#include "support/school_owner_fixture.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_run.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak::testing {

// A student document of `org` as JSON text, as this build keeps one (with
// its enrolment history: one without is the previous release's, upgraded
// when it comes in).
inline std::string student(std::string_view id, std::string_view org, std::string_view updated,
                           std::string_view name) {
  // The pieces are joined without escaping, so a quote or backslash in an argument would give text
  // that does not parse.
  return R"({"_id":")" + std::string(id) + R"(","orgId":")" + std::string(org) + R"(","updatedAt":")" +
         std::string(updated) + R"(","firstName":")" + std::string(name) + R"(","enrollmentHistory":[]})";
}

// "id=firstName" of each document, in id order.
inline std::vector<std::string> names_by_id(const json::array& documents) {
  std::vector<std::string> names;
  for (const auto& document : documents) {
    names.push_back(std::string(document.at("_id").as_string()) + "=" +
                    std::string(document.at("firstName").as_string()));
  }
  // Sorted because two stores may hold the same documents in different orders; a test compares the
  // lists, not the order of arrival. A document without a text _id or firstName throws from the
  // loop above and fails the test.
  std::sort(names.begin(), names.end());
  return names;
}

// Gives an empty text both when no document has the id and when its firstName is empty. The id is
// compared as JSON text, so an {"$oid":...} id never matches here.
inline std::string by_id_name(const json::array& documents, std::string_view id) {
  for (const auto& document : documents) {
    if (document.at("_id") == json::value(id)) return std::string(document.at("firstName").as_string());
  }
  return "";
}

inline json::array skipped_entries(const std::filesystem::path& db_dir, std::string_view org_id) {
  json::array skipped;
  for (auto& entry : list_sync_logs(db_dir, org_id, 500)) {
    if (entry.at("status") == "skipped") skipped.push_back(entry);
  }
  return skipped;
}

// A second data folder of the same device's schools: the same database
// settings, its own collections.
class SecondDevice {
 public:
  // Only the database settings are copied, so both devices reach the same remote database while
  // pupils, invoices and the rest arrive here by run() alone.
  explicit SecondDevice(const AppState& first) {
    // A folder of its own each time: the store never makes afresh a folder
    // this process found before and lost.
    static int devices = 0;
    // The counter is shared by the whole process: the first device made gets the suffix
    // -device2-1, the next -device2-2, also across tests.
    root_ = std::filesystem::path(first.data_root.string() + "-device2-" + std::to_string(++devices));
    // An earlier test process counted from 1 too, so a folder of this name may still lie there
    // with its collections.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "db" / "starlingoak");
    auto settings = load_collection(first.db_dir(), kDatabaseSettings);
    // The && keeps *settings from being read when the load failed. EXPECT rather than ASSERT,
    // since an ASSERT returns from its function, which googletest does not support in a
    // constructor.
    EXPECT_TRUE(settings && store_collection(db_dir(), kDatabaseSettings, *settings));
  }
  // The folder goes with the object, so a path taken from root() or db_dir(), or an app(), must
  // not be used after it.
  ~SecondDevice() { std::filesystem::remove_all(root_); }

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path db_dir() const { return root_ / "db" / "starlingoak"; }
  AppState app() const { return AppState{root_}; }
  // Runs the engine directly on this folder, without a signed-in user or command. A failed run
  // marks the test failed and gives null, so a caller that then reads "pushed" by at() throws
  // rather than seeing a count of 0.
  json::value run(std::string_view org_id, SyncDirection direction = SyncDirection::full) {
    auto result = run_sync(root_, org_id, direction);
    EXPECT_TRUE(result) << result.error();
    if (!result) return json::value();
    return json::object{{"pushed", result->pushed}, {"pulled", result->pulled}};
  }
  json::array students() {
    auto documents = load_collection(db_dir(), kSchoolStudents);
    EXPECT_TRUE(documents) << documents.error();
    return documents ? *documents : json::array();
  }
  // Writes past the application's commands, so a test can set up any state. The ASSERT leaves only
  // this helper: on failure the calling test goes on, marked as failed.
  void put_students(const json::array& documents) { ASSERT_TRUE(store_collection(db_dir(), kSchoolStudents, documents)); }

 private:
  std::filesystem::path root_;
};

// The server is shared by the suite and the database is not: each SetUp names a database after its
// test and saves settings that point to it, so documents left by one test do not meet the next. A
// derived SetUp must call this one before it uses the server's settings.
class SyncServerTest : public SchoolOwnerTest {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<MongoTestServer>(); }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    SchoolOwnerTest::SetUp();
    // The engine's state and clock outlive a test object, so both are put back here and again in
    // TearDown; otherwise one test's fixed time or run state would reach the next.
    sync_state().reset();
    set_sync_clock({});
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    database_ = std::string("t_") + info->name();
    // MongoDB allows fewer than 64 bytes in a database name. With "t_" in front, 58 characters of
    // the test's name remain, so tests of one suite must differ within those.
    if (database_.size() > 60) database_.resize(60);
    json::object school_b = register_owner("elm@oak.example", "Elm");
    school_b_ = text_of(school_b.at("user"), "companyId");
    // Signed in after school B is registered and before the settings are saved: save_settings goes
    // through a command, which must act for school A's owner.
    sign_in("head@oak.example", "pw-owner");
    save_settings(server_->uri());
  }
  void TearDown() override {
    set_sync_clock({});
    sync_state().reset();
    SchoolOwnerTest::TearDown();
  }

  // `extra` is JSON members without a leading comma, such as "backgroundSync":true; they are
  // appended inside the input object as they stand.
  void save_settings(const std::string& uri, std::string_view extra = "") {
    std::string input = R"({"mode":"hybrid","mongoUri":")" + uri + R"(","databaseName":")" + database_ + "\"";
    if (!extra.empty()) input += "," + std::string(extra);
    input += "}";
    data("database_save_settings_cmd", R"({"input":)" + input + "}");
  }

  static json::value json_of(std::string_view text) {
    auto value = parse_json(text);
    EXPECT_TRUE(value) << text;
    // Copied onto the default storage, so the value does not hang on the memory the parser used.
    return value ? json::value(*value, json::storage_ptr()) : json::value();
  }

  RemoteCollection remote(std::string_view collection) {
    // Opened at the first use and kept for the rest of the test; tests that never look at the
    // remote side open no client. The 5000 ms limit makes an unreachable server a quick failure.
    if (!client_) {
      auto client = RemoteClient::open({.uri = server_->uri(), .server_selection_timeout_ms = 5000});
      EXPECT_TRUE(client) << client.error();
      client_ = std::move(*client);
    }
    return client_->collection(database_, collection);
  }
  json::array remote_documents(std::string_view collection) {
    json::array documents;
    auto page = remote(collection).find_page(0, 1000000, [&](json::object d) { documents.push_back(std::move(d)); });
    EXPECT_TRUE(page) << page.error();
    return documents;
  }
  // Plants a document as another device would have left it, replacing the one with the same _id or
  // adding it.
  void put_remote(std::string_view collection, std::string_view document_json) {
    auto document = json_to_bson_document(json_of(document_json));
    ASSERT_TRUE(document) << document.error();
    BsonPtr filter(bson_new());
    bson_iter_t iter;
    ASSERT_TRUE(bson_iter_init_find(&iter, document.value().get(), "_id"));
    // The _id is copied from the converted document, with its BSON type, so an {"$oid":...} id is
    // sought as an ObjectId and not as text. 3 is the length of the key "_id".
    bson_append_iter(filter.get(), "_id", 3, &iter);
    auto written = remote(collection).replace_upsert(*filter, *document.value());
    ASSERT_TRUE(written) << written.error();
  }

  json::value run(std::string_view command) { return data(command); }

  // A member who joined and whom the owner approved; the owner signed in again.
  std::string approved_member(const std::string& email) {
    // Registered first, then the owner signs in, because the requests are listed and approved with
    // the owner's rights.
    const std::string member = text_of(register_member(email, company_, owner_id_).at("user"), "id");
    sign_in("head@oak.example", "pw-owner");
    for (const json::value& request : collection("join_requests")) {
      if (text_of(request, "userId") == member) {
        data("join_requests_approve_cmd", R"({"requestId":")" + text_of(request, "_id") + R"("})");
      }
    }
    return member;
  }

  // The client below belongs to one test's object and is destroyed with it, before
  // TearDownTestSuite stops this server.
  static std::unique_ptr<MongoTestServer> server_;
  std::unique_ptr<RemoteClient> client_;
  std::string database_;
  std::string school_b_;
};

// Inline, so that every test file including this header shares one definition instead of clashing
// at link time.
inline std::unique_ptr<MongoTestServer> SyncServerTest::server_;

}  // namespace oak::testing
