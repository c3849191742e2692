// The owner's removal of a member travels as a delete: the member stays
// removed on every device of the school, in either order of their runs, and
// the other devices drop the member's sign-in; another school's members on
// the same device and remote are left as they are. A restore of a backup
// made before the removal names the member and brings the member back on
// every device.
#include "auth/offline_users_file.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

class MemberRemovalSync : public SyncServerTest {
 protected:
  static bool holds_member(const json::array& users, std::string_view id) {
    for (const json::value& user : users) {
      if (user.is_object() && user.as_object().contains("id") && text_of(user, "id") == id) return true;
    }
    return false;
  }
  static std::vector<std::string> account_emails(const std::filesystem::path& secrets) {
    std::vector<std::string> emails;
    auto accounts = load_offline_users(secrets);
    EXPECT_TRUE(accounts) << accounts.error();
    if (accounts) {
      for (const OfflineUser& account : *accounts) emails.push_back(account.email);
    }
    std::sort(emails.begin(), emails.end());
    return emails;
  }
  static bool holds_request_of(const json::array& requests, std::string_view member) {
    return std::ranges::any_of(requests, [&](const json::value& request) {
      return text_of(request, "userId") == member && text_of(request, "status") == "approved";
    });
  }
};

TEST_F(MemberRemovalSync, ARemovedMemberStaysRemovedOnEveryDeviceAndLosesTheirSignIn) {
  // Which device runs first after the removal: the office that removed, or the laptop.
  for (const bool laptop_first : {false, true}) {
    SCOPED_TRACE(laptop_first ? "laptop first" : "office first");
    const std::string email = laptop_first ? "clerk2@oak.example" : "clerk@oak.example";
    const std::string clerk = approved_member(email);
    run("database_sync_now_cmd");

    // The laptop holds the school's records and the device's accounts, as one set up from a backup does.
    SecondDevice laptop(app_);
    auto accounts = load_offline_users(app_.secrets_dir());
    ASSERT_TRUE(accounts) << accounts.error();
    ASSERT_TRUE(save_offline_users(laptop.app().secrets_dir(), *accounts));
    laptop.run(company_);
    auto laptop_users = [&] { return *load_collection(laptop.db_dir(), kUsers); };
    ASSERT_TRUE(holds_member(laptop_users(), clerk));

    data("admin_delete_local_user_cmd", R"({"userId":")" + clerk + R"("})");
    if (laptop_first) laptop.run(company_);
    run("database_sync_now_cmd");
    laptop.run(company_);
    run("database_sync_now_cmd");

    EXPECT_FALSE(holds_member(collection("users"), clerk));
    EXPECT_FALSE(holds_member(laptop_users(), clerk));
    const auto requests = load_collection(laptop.db_dir(), kJoinRequests);
    ASSERT_TRUE(requests);
    for (const json::value& request : *requests) {
      EXPECT_EQ(to_compact_json(request).find(clerk), std::string::npos);
    }
    // The member no longer signs in on the laptop; the owners of both schools still do.
    const std::vector<std::string> kept = account_emails(app_.secrets_dir());
    EXPECT_EQ(account_emails(laptop.app().secrets_dir()), kept);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), email), 0);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "elm@oak.example"), 1);
  }
}

TEST_F(MemberRemovalSync, ARestoreFromBeforeTheRemovalBringsTheMemberBackOnEveryDevice) {
  for (const bool laptop_first : {false, true}) {
    SCOPED_TRACE(laptop_first ? "laptop first" : "office first");
    const std::string email = laptop_first ? "bursar2@oak.example" : "bursar@oak.example";
    const std::string bursar = approved_member(email);
    run("database_sync_now_cmd");
    SecondDevice laptop(app_);
    laptop.run(company_);
    const json::value backup = data("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})");
    data("admin_delete_local_user_cmd", R"({"userId":")" + bursar + R"("})");
    run("database_sync_now_cmd");
    laptop.run(company_);
    auto laptop_users = [&] { return *load_collection(laptop.db_dir(), kUsers); };
    ASSERT_FALSE(holds_member(laptop_users(), bursar));

    // Asked first, the restore names the member's account with the request.
    const json::value preview = data(
        "backup_restore_server_cmd",
        to_compact_json(json::object{{"payload", backup}, {"passphrase", "a long passphrase"}, {"preview", true}}));
    EXPECT_EQ(preview.at("revived").at("users"), json::array{json::value(bursar)}) << preview;
    EXPECT_EQ(preview.at("revived").at("join_requests").as_array().size(), 1u) << preview;
    const json::value restored = data(
        "backup_restore_server_cmd", to_compact_json(json::object{{"payload", backup}, {"passphrase", "a long passphrase"}}));
    EXPECT_EQ(restored.at("revived"), preview.at("revived")) << restored;

    if (laptop_first) laptop.run(company_);
    run("database_sync_now_cmd");
    laptop.run(company_);
    run("database_sync_now_cmd");

    // The member and the approved request are the school's again on both
    // devices and the remote, and the member signs in where the account is.
    EXPECT_TRUE(holds_member(collection("users"), bursar));
    EXPECT_TRUE(holds_member(laptop_users(), bursar));
    EXPECT_TRUE(holds_member(remote_documents(kUsers), bursar));
    EXPECT_TRUE(holds_request_of(collection("join_requests"), bursar));
    EXPECT_TRUE(holds_request_of(*load_collection(laptop.db_dir(), kJoinRequests), bursar));
    const std::vector<std::string> accounts = account_emails(app_.secrets_dir());
    EXPECT_EQ(std::count(accounts.begin(), accounts.end(), email), 1);
    EXPECT_TRUE(std::ranges::none_of(remote_documents("sync_deletions"), [&](const json::value& deletion) {
      return text_of(deletion, "documentId") == bursar;
    }));
  }
}

}  // namespace
}  // namespace oak::testing
