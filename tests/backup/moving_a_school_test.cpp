// A backup moves a school to another machine: restored on a fresh data
// folder before anyone signs in, the school comes back whole with its
// members, who sign in with their own passwords and see every record (the
// school's own rates included); every record of the file is counted, and a
// school whose owner's account cannot come is refused whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

constexpr const char* kPassphrase = "a long passphrase";

class MovingASchool : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    sign_in_as_member();
    member_id_ = text_of(answer("auth_get_current_user").at("user"), "id");
    sign_in("head@oak.example", "pw-owner");
    answer("users_update_allowed_modules_cmd",
           R"({"input":{"userId":")" + member_id_ + R"(","allowedModules":["school"]}})");
    // A school that syncs: its settings and its change queue travel too.
    data("database_save_settings_cmd", R"({"input":{"mode":"hybrid"}})");
    data("currencies_update_exchange_rates_cmd", R"({"rates":{"ZAR":18.0}})");  // the school's own rates
    for (const char* name : {"Ama", "Ben", "Chipo"}) {
      data("school_create_student_cmd", std::string(R"({"input":{"firstName":")") + name + R"(","lastName":"M"}})");
    }
    backup_ = data("backup_export_server_cmd", std::string(R"({"passphrase":")") + kPassphrase + "\"}");
    for (const auto& file : backup_.at("files").as_object()) records_in_file_ += file.value().as_array().size();
  }
  void TearDown() override {
    SchoolOwnerTest::TearDown();
    if (!new_machine_.empty()) fs::remove_all(new_machine_);
  }

  // Signs out and goes on in an empty data folder, as on a new machine.
  void move_to_a_new_machine() {
    answer("auth_logout");
    new_machine_ = root_.string() + "-new-machine";
    fs::remove_all(new_machine_);
    fs::create_directories(new_machine_ / "db" / "starlingoak");
    fs::create_directories(new_machine_ / "secrets");
    app_.data_root = new_machine_;
  }

  std::string restore_args(std::string_view passphrase) const {
    return to_compact_json(json::object{{"payload", backup_}, {"passphrase", passphrase}});
  }

  // The sum of a restore's counts over its files, and its totals.
  static json::object summed_files(const json::value& restored) {
    std::uint64_t added = 0, skipped = 0, refused = 0;
    for (const auto& file : restored.at("files").as_object()) {
      added += file.value().at("added").to_number<std::uint64_t>();
      skipped += file.value().at("skipped").to_number<std::uint64_t>();
      refused += file.value().at("refused").to_number<std::uint64_t>();
    }
    EXPECT_EQ(restored.at("totals"), (json::object{{"added", added}, {"skipped", skipped}, {"refused", refused}}));
    return {{"added", added}, {"skipped", skipped}, {"refused", refused}};
  }

  std::size_t students_seen_by(const std::string& email, const std::string& password) {
    sign_in(email, password);
    return data("school_get_students_cmd").as_array().size();
  }

  json::value backup_;
  std::uint64_t records_in_file_ = 0;
  std::string member_id_;
  fs::path new_machine_;
};

TEST_F(MovingASchool, ARestoreOnAFreshDataFolderBringsTheSchoolAndItsMembersWhole) {
  const std::string file_text = to_compact_json(backup_);
  for (const char* secret : {"pw-owner", "pw-member", "passwordHash", "$scrypt", kPassphrase}) {
    EXPECT_EQ(file_text.find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ(backup_.at("accounts").at("count"), 2);

  move_to_a_new_machine();
  EXPECT_EQ(error("backup_restore_server_cmd", restore_args("another passphrase")),
            "The passphrase does not open this backup's accounts");
  EXPECT_TRUE(collection("school_students").empty());
  EXPECT_FALSE(fs::exists(app_.secrets_dir() / "offline-users.json"));

  const json::value restored = data("backup_restore_server_cmd", restore_args(kPassphrase));
  EXPECT_EQ(summed_files(restored), (json::object{{"added", records_in_file_}, {"skipped", 0}, {"refused", 0}}));
  EXPECT_EQ(restored.at("accounts"), (json::object{{"added", 2}, {"skipped", 0}, {"refused", 0}}));
  EXPECT_EQ(restored.at("schools"),
            (json::array{json::object{{"id", company_}, {"name", "Oak"}, {"restored", "whole"}}}));
  EXPECT_EQ(students_seen_by("head@oak.example", "pw-owner"), 3u);
  EXPECT_DOUBLE_EQ(data("currencies_get_usd_exchange_rates_cmd").at("rates").at("ZAR").to_number<double>(), 18.0);
  EXPECT_EQ(students_seen_by("clerk@oak.example", "pw-member"), 3u);
  // Every record it brought comes back for good: the next run withdraws any deletion record of it.
  std::size_t revived_students = 0;
  for (const json::value& entry : collection("sync_queue")) {
    revived_students += entry.at("operation") == "revive" && entry.at("collection") == "school_students";
  }
  EXPECT_EQ(revived_students, 3u);

  // Now the school is on this device: before sign-in nothing of it comes in
  // again, and its owner's restore finds every record already there.
  answer("auth_logout");
  const json::value refused = data("backup_restore_server_cmd", restore_args(kPassphrase));
  EXPECT_EQ(summed_files(refused), (json::object{{"added", 0}, {"skipped", 0}, {"refused", records_in_file_}}));
  EXPECT_EQ(refused.at("accounts"), (json::object{{"added", 0}, {"skipped", 0}, {"refused", 2}}));
  EXPECT_EQ(refused.at("schools").at(0).at("restored"), "refused");
  sign_in("head@oak.example", "pw-owner");
  const json::value merged = data("backup_restore_server_cmd", restore_args(kPassphrase));
  EXPECT_EQ(summed_files(merged).at("added"), 0);
  EXPECT_EQ(merged.at("accounts"), (json::object{{"added", 0}, {"skipped", 2}, {"refused", 0}}));
  EXPECT_EQ(collection("school_students").size(), 3u);
}

TEST_F(MovingASchool, ASchoolWhoseOwnersAccountIsAlreadyOnTheDeviceIsRefusedWhole) {
  move_to_a_new_machine();
  // The owner signed up again first: a new, empty school under the same e-mail.
  const std::string newcomer = text_of(register_owner("head@oak.example", "Oak again").at("user"), "companyId");
  const json::value restored = data("backup_restore_server_cmd", restore_args(kPassphrase));
  const json::array& schools = restored.at("schools").as_array();
  ASSERT_EQ(schools.size(), 2u);
  EXPECT_EQ(schools[0], (json::object{{"id", newcomer}, {"name", "Oak again"}, {"restored", "merged"}}));
  EXPECT_EQ(schools[1].at("restored"), "refused");
  EXPECT_EQ(schools[1].at("reason"),
            "its owner's account cannot come: head@oak.example is already an account on this device");
  EXPECT_EQ(summed_files(restored), (json::object{{"added", 0}, {"skipped", 0}, {"refused", records_in_file_}}));
  EXPECT_EQ(restored.at("accounts").at("added"), 0);
  EXPECT_TRUE(collection("school_students").empty());
  EXPECT_EQ(parse_json(read_text(app_.secrets_dir() / "offline-users.json"))->as_array().size(), 1u);
}

// The restore is open before sign-in and to every owner, so it is held to
// what each may bring in: another school's owner on this device leaves the
// backed-up school as it is.
TEST_F(MovingASchool, AnotherSchoolsOwnerOnThisDeviceRestoresNothingOfTheSchool) {
  const std::string other = text_of(register_owner("elm@oak.example", "Elm").at("user"), "companyId");
  const json::array students = collection("school_students");
  const json::value restored = data("backup_restore_server_cmd", restore_args(kPassphrase));
  EXPECT_EQ(restored.at("schools").at(0), (json::object{{"id", other}, {"name", "Elm"}, {"restored", "merged"}}));
  EXPECT_EQ(restored.at("schools").at(1).at("reason"),
            "this school is already on this device: only its owner, signed in, restores into it");
  EXPECT_EQ(summed_files(restored), (json::object{{"added", 0}, {"skipped", 0}, {"refused", records_in_file_}}));
  EXPECT_EQ(restored.at("accounts"), (json::object{{"added", 0}, {"skipped", 0}, {"refused", 2}}));
  EXPECT_EQ(collection("school_students"), students);
}

TEST_F(MovingASchool, AMemberCannotExportAndABackupNeedsAPassphraseOfEightCharacters) {
  EXPECT_EQ(error("backup_export_server_cmd", R"({"passphrase":"short"})"),
            "The backup passphrase must be at least 8 characters");
  rejection("backup_export_server_cmd");
  sign_in("clerk@oak.example", "pw-member");
  EXPECT_EQ(error("backup_export_server_cmd", std::string(R"({"passphrase":")") + kPassphrase + "\"}"),
            "Only the organisation owner can perform this action");
  EXPECT_EQ(error("backup_restore_server_cmd", restore_args(kPassphrase)),
            "Only the organisation owner can perform this action");
}

}  // namespace
}  // namespace oak::testing
