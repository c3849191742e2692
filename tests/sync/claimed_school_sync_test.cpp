// An earlier release's backup claimed on a new machine that then syncs with
// the school's old one: the owner is one account, with one users record, on
// both devices.
#include <gtest/gtest.h>

#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

using ClaimedSchool = SyncServerTest;

// The ids of the school's users records with `email`.
std::vector<std::string> users_with_email(const json::array& users, std::string_view org, std::string_view email) {
  std::vector<std::string> ids;
  for (const json::value& user : users) {
    if (text_of(user, "orgId") == org && text_of(user, "email") == email) ids.push_back(text_of(user, "id"));
  }
  return ids;
}

TEST_F(ClaimedSchool, LeavesOneOwnerRecordOnEveryDevice) {
  run("database_sync_now_cmd");
  json::object backup = data("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})").as_object();
  backup.erase("accounts");  // as an earlier release made it
  backup["secrets"] = nullptr;
  const std::filesystem::path old_machine = app_.data_root;

  answer("auth_logout");
  const std::filesystem::path new_machine = old_machine.string() + "-claimed";
  std::filesystem::remove_all(new_machine);
  std::filesystem::create_directories(new_machine / "db" / "starlingoak");
  std::filesystem::create_directories(new_machine / "secrets");
  app_.data_root = new_machine;
  register_owner("head@oak.example", "Oak anew");
  const json::value restored = data("backup_restore_server_cmd", to_compact_json(json::object{{"payload", backup}}));
  EXPECT_EQ(restored.at("schools").at(0).at("restored"), "claimed");

  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(run_sync(new_machine, company_, SyncDirection::full));
    ASSERT_TRUE(run_sync(old_machine, company_, SyncDirection::full));
  }
  const std::vector<std::string> owner{owner_id_};
  EXPECT_EQ(users_with_email(collection("users"), company_, "head@oak.example"), owner);
  app_.data_root = old_machine;
  EXPECT_EQ(users_with_email(collection("users"), company_, "head@oak.example"), owner);
  std::filesystem::remove_all(new_machine);
}

}  // namespace
}  // namespace oak::testing
