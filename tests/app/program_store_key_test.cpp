// A school's data folder opened with another key: `invoke` and `serve`
// refuse every command with the key's one text (`serve` says it at start-up
// too, and nothing else: no start-up mend runs under it) and write nothing; back under its own key the folder answers as
// before, with nothing written under the other.
#include <fstream>
#include <map>
#include <sstream>

#include "app/program_calls.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;

class ProgramStoreKey : public testing::ProgramCalls {
 protected:
  // Every file below the data folder, with its bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(base_ / "data")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      found[entry.path().lexically_relative(base_).string()] = bytes.str();
    }
    return found;
  }
  std::string key_text() const {
    return "The encryption key in force does not open the data folder " + (base_ / "data").string() +
           ": its files were written with another key. Set LOCAL_DB_ENCRYPTION_KEY (or the fallback key material) "
           "to the key they were written with; until then nothing is read or written.";
  }
};

TEST_F(ProgramStoreKey, AnotherKeyIsRefusedByEveryWayInAndWritesNothing) {
  ASSERT_TRUE(invoke("auth_register_owner", R"({"email":"head@oak.example","password":"pw","companyName":"Oak"})")
                  .at("user")
                  .is_object());
  ASSERT_EQ(invoke("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})").at("success"),
            true);
  // A file the start-up mend reads: under the other key only the key's text is printed.
  ASSERT_EQ(invoke("currencies_create_currency_cmd", R"({"data":{"code":"KES","symbol":"KSh","decimals":2}})")
                .at("success"),
            true);
  const auto before = files();
  const testing::EnvChanges own_key = env_;
  env_["LOCAL_DB_ENCRYPTION_KEY"] = std::string(64, 'b');

  // Reads, the signed-in check, a create of a collection not yet on disk.
  const std::pair<const char*, const char*> calls[] = {
      {"health_check", "{}"},
      {"auth_get_current_user", "{}"},
      {"school_get_dashboard_stats_cmd", "{}"},
      {"school_create_class_cmd", R"({"input":{"name":"Form 1A"}})"},
  };
  for (const auto& [command, args] : calls) {
    const testing::Finished run = testing::run_program({"invoke", command, args}, env_);
    EXPECT_EQ(run.exit_code, 1) << command;
    EXPECT_EQ(run.out, "") << command;
    EXPECT_EQ(run.err, key_text() + "\n") << command;
  }
  start_serve();
  for (const auto& [command, args] : calls) EXPECT_EQ(served(command, args), json::value(key_text())) << command;
  EXPECT_EQ(stop_serve(), key_text() + "\n");
  EXPECT_EQ(files(), before);

  env_ = own_key;
  const json::value students = invoke("school_get_students_cmd", "{}");
  ASSERT_TRUE(students.is_object()) << json::serialize(students);
  EXPECT_EQ(students.at("data").as_array().size(), 1u);
  EXPECT_EQ(invoke("school_create_class_cmd", R"({"input":{"name":"Form 1A"}})").at("success"), true);
}

}  // namespace
}  // namespace oak
