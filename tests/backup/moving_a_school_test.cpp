// A backup moves a school to another machine: restored on a fresh data
// folder before anyone signs in, the school comes back whole with its
// members, who sign in with their own passwords and see every record (the
// school's own rates included); every record of the file is counted, a
// school whose owner's account cannot come is refused whole, and a restore
// that brings nothing fails with the reason and the way to restore it. A
// backup of an earlier release, which carries no accounts, is claimed by its
// owner signing up on the new machine first. The device keeps its own id.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/collection_names.hpp"
#include "support/new_machine.hpp"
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

  // Signs out and goes on in an empty data folder, as on a new machine.
  void move_to_a_new_machine() {
    answer("auth_logout");
    new_machine_.move(app_, root_);
  }

  std::string restore_args(std::string_view passphrase) const {
    return to_compact_json(json::object{{"payload", backup_}, {"passphrase", passphrase}});
  }

  // The backup as an earlier release made it: no sealed accounts, and no
  // record of the last sign-in.
  std::string earlier_release_args() const {
    json::object earlier = backup_.as_object();
    earlier.erase("accounts");
    earlier["secrets"] = nullptr;
    return to_compact_json(json::object{{"payload", std::move(earlier)}});
  }

  std::string backed_up_device_id() const {
    return text_of(backup_.at("files").at(local_collection_file_name("database_settings")).at(0), "deviceId");
  }
  std::string stored_device_id(std::string_view org) {
    for (const json::value& settings : collection("database_settings")) {
      if (settings.at("orgId") == json::value(org)) return text_of(settings, "deviceId");
    }
    return {};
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
  NewMachine new_machine_;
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
  // A device set up from a backup revives nothing: the school's deletes made since stand at its next run.
  std::size_t revived_students = 0;
  for (const json::value& entry : collection("sync_queue")) {
    revived_students += entry.at("operation") == "revive" && entry.at("collection") == "school_students";
  }
  EXPECT_EQ(revived_students, 0u);
  // A device with no id of its own takes a new one, never the backed-up device's.
  const std::string device = stored_device_id(company_);
  EXPECT_TRUE(device.starts_with("dev_")) << device;
  EXPECT_NE(device, backed_up_device_id());

  // Now the school is on this device: before sign-in nothing of it comes in
  // again, and its owner's restore finds every record already there; both
  // fail, saying why.
  answer("auth_logout");
  EXPECT_EQ(error("backup_restore_server_cmd", restore_args(kPassphrase)),
            "Nothing was restored. Oak: this school is already on this device: only its owner, signed in, restores "
            "into it.");
  sign_in("head@oak.example", "pw-owner");
  EXPECT_EQ(error("backup_restore_server_cmd", restore_args(kPassphrase)),
            "Nothing was restored. " + std::to_string(records_in_file_) +
                " record(s) of the backup are already on this device, kept as they are.");
  EXPECT_EQ(collection("school_students").size(), 3u);
  EXPECT_EQ(stored_device_id(company_), device);
}

TEST_F(MovingASchool, ASchoolWhoseOwnersAccountIsAlreadyOnTheDeviceIsRefusedWhole) {
  move_to_a_new_machine();
  // The owner signed up again first: a new, empty school under the same e-mail.
  register_owner("head@oak.example", "Oak again");
  EXPECT_EQ(error("backup_restore_server_cmd", restore_args(kPassphrase)),
            "Nothing was restored. Oak: its owner's account cannot come: head@oak.example is already an account on "
            "this device; restore it before anyone signs up, on a device that holds no such account.");
  EXPECT_TRUE(collection("school_students").empty());
  EXPECT_EQ(parse_json(read_text(app_.secrets_dir() / "offline-users.json"))->as_array().size(), 1u);
}

// The restore is open before sign-in and to every owner, so it is held to
// what each may bring in: another school's owner on this device leaves the
// backed-up school as it is.
TEST_F(MovingASchool, AnotherSchoolsOwnerOnThisDeviceRestoresNothingOfTheSchool) {
  register_owner("elm@oak.example", "Elm");
  const json::array students = collection("school_students");
  EXPECT_EQ(error("backup_restore_server_cmd", restore_args(kPassphrase)),
            "Nothing was restored. Oak: this school is already on this device: only its owner, signed in, restores "
            "into it.");
  EXPECT_EQ(collection("school_students"), students);
}

TEST_F(MovingASchool, AnEarlierReleasesBackupIsClaimedByItsOwnerSigningUpOnTheNewMachine) {
  move_to_a_new_machine();
  const std::string earlier = earlier_release_args();
  const std::string how = "Nothing was restored. Oak: the backup was made by an earlier release and holds no accounts: "
                          "sign up on this device with the e-mail of its owner (head@oak.example), then restore it "
                          "again to claim the school.";
  EXPECT_EQ(error("backup_restore_server_cmd", earlier), how);
  // Another school on this machine, which syncs: the machine's id is its.
  const std::string elm = text_of(register_owner("elm@oak.example", "Elm").at("user"), "companyId");
  data("database_save_settings_cmd", R"({"input":{"mode":"hybrid"}})");
  const std::string device = stored_device_id(elm);
  EXPECT_EQ(error("backup_restore_server_cmd", earlier), how);

  register_owner("HEAD@oak.example", "Oak anew");
  const json::value restored = data("backup_restore_server_cmd", earlier);
  EXPECT_EQ(restored.at("schools"), (json::array{json::object{{"id", company_},
                                                              {"name", "Oak"},
                                                              {"restored", "claimed"},
                                                              {"mustJoinAgain", json::array{"clerk@oak.example"}}}}));
  // Every record comes but the users documents of the accounts the backup
  // lacks: the owner's is the new account's now, and the member joins again.
  EXPECT_EQ(summed_files(restored),
            (json::object{{"added", records_in_file_ - 2}, {"skipped", 0}, {"refused", 2}}));
  EXPECT_EQ(text_of(answer("auth_get_current_user").at("user"), "companyId"), company_);
  EXPECT_EQ(data("school_get_students_cmd").as_array().size(), 3u);
  std::vector<std::string> schools;
  for (const json::value& org : collection("orgs")) schools.push_back(text_of(org, "name"));
  EXPECT_EQ(schools, (std::vector<std::string>{"Elm", "Oak"}));  // the empty school of the sign-up is gone
  EXPECT_EQ(data("users_get_members_cmd").as_array().size(), 1u);
  // The owner keeps the account id the school's other devices know, so its
  // users document is one record with theirs when they sync; signed in still.
  EXPECT_EQ(text_of(answer("auth_get_current_user").at("user"), "id"), owner_id_);
  std::vector<std::string> owner_documents;
  for (const json::value& user : collection("users")) {
    if (text_of(user, "email") == "head@oak.example") owner_documents.push_back(text_of(user, "id"));
  }
  EXPECT_EQ(owner_documents, std::vector<std::string>{owner_id_});
  EXPECT_EQ(text_of(collection("orgs")[1], "ownerId"), owner_id_);
  EXPECT_EQ(stored_device_id(company_), device);
  EXPECT_NE(device, backed_up_device_id());

  // Again: the owner's users document is the one here now; the member's stays out.
  EXPECT_EQ(error("backup_restore_server_cmd", earlier),
            "Nothing was restored. " + std::to_string(records_in_file_ - 1) +
                " record(s) of the backup are already on this device, kept as they are.");
}

// The claim takes the place of the school the sign-up made, so only while
// that school holds nothing: the owner's new records are never left behind.
TEST_F(MovingASchool, AnEarlierReleasesBackupIsNotClaimedOverASchoolInUse) {
  move_to_a_new_machine();
  register_owner("head@oak.example", "Oak anew");
  data("school_create_student_cmd", R"({"input":{"firstName":"Dee","lastName":"N"}})");
  EXPECT_EQ(error("backup_restore_server_cmd", earlier_release_args()),
            "Nothing was restored. Oak: it can be claimed only in place of a school that holds nothing yet: on a "
            "device where its owner (head@oak.example) has just signed up, restore it again.");
  EXPECT_EQ(collection("school_students").size(), 1u);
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
