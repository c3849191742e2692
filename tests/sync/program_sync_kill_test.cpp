// A synchronisation run of the built program killed with SIGKILL midway
// leaves every collection file whole: each one still reads and decrypts.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/program_process.hpp"
#include "backup/server_backup.hpp"
#include "store/collection_store.hpp"
#include "json/json_reader.hpp"
#include "support/mongo_test_server.hpp"

namespace oak::testing {
namespace {

namespace fs = std::filesystem;

TEST(ProgramSync, SigkillMidRunLeavesEveryFileWhole) {
  // The program encrypts its files with this key and the test reads them itself, so the same 64
  // characters go into this process's environment and, through `env`, into each child's.
  const std::string key(64, 'b');
  ::setenv("LOCAL_DB_ENCRYPTION_KEY", key.c_str(), 1);
  // The process id keeps test processes running at the same time in separate folders; the removal
  // below clears what an earlier process with the same id may have left.
  const fs::path root = fs::temp_directory_path() / ("oak-sync-kill-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const EnvChanges env{{"OAK_DATA_DIR", root.string()}, {"LOCAL_DB_ENCRYPTION_KEY", key}};
  MongoTestServer server;

  Finished registered = run_program(
      {"invoke", "auth_register_owner", R"({"email":"head@oak.example","password":"pw-owner","companyName":"Oak"})"},
      env);
  ASSERT_EQ(registered.exit_code, 0) << registered.err;
  const fs::path db_dir = root / "db" / "starlingoak";
  // Registration made the school's id, so it is read back from the stored file; the pupils below
  // must carry it as their `orgId`.
  auto orgs = load_collection(db_dir, "orgs");
  ASSERT_TRUE(orgs && orgs->size() == 1);
  const std::string company(orgs->at(0).at("_id").as_string());
  Finished saved = run_program({"invoke", "database_save_settings_cmd",
                                R"({"input":{"mode":"hybrid","databaseName":"killed","mongoUri":")" + server.uri() +
                                    R"("}})"},
                               env);
  ASSERT_EQ(saved.exit_code, 0) << saved.err;

  // Even numbers get the 2020 date and odd ones 2030: s0 is old, s1 new, 10000 of each.
  json::array students;
  for (int i = 0; i < 20000; ++i) {
    students.emplace_back(json::object{{"_id", "s" + std::to_string(i)},
                                       {"orgId", company},
                                       {"firstName", "Tendai"},
                                       {"updatedAt", i % 2 == 0 ? "2020-01-01" : "2030-01-01"}});
  }
  ASSERT_TRUE(store_collection(db_dir, "school_students", students));

  // Nothing is reset between rounds: the 1200 ms run starts from the files and the remote database
  // as the kill at 400 ms left them.
  for (int wait_ms : {400, 1200, 2500}) {
    Child child = start_program({"invoke", "database_sync_now_cmd", "{}"}, env);
    std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
    ::kill(child.pid, SIGKILL);
    // Waiting for the child to end means it can no longer write while the files are read below.
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    // The killed program leaves the driver's shared-memory counters behind; a
    // later process with the same id would warn about them.
    ::shm_unlink(("/mongoc-" + std::to_string(static_cast<unsigned>(child.pid))).c_str());
    ::close(child.out_fd);
    ::close(child.err_fd);
    for (const auto& entry : fs::directory_iterator(db_dir)) {
      const std::string name = entry.path().filename().string();
      const auto collection = collection_of_file_name(name);
      if (!collection) continue;
      auto documents = load_collection(db_dir, *collection);
      EXPECT_TRUE(documents) << name << " after " << wait_ms << " ms: " << documents.error();
    }
    // Reading whole is not enough: an emptied or shortened file could also decrypt, so the count
    // must still match the 20000 pupils stored.
    auto kept = load_collection(db_dir, "school_students");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 20000u);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace oak::testing
