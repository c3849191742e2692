// A school's accounts are its own. A users document another school holds
// naming one of them (any school may write such a document, or an older
// release may have let it in) neither removes nor changes the account, nor
// stops its own school's approval; and none comes in by the raw write, the
// import or a restore, which name what they refused.
#include "auth/password_hash.hpp"
#include "backup/sealed_accounts.hpp"
#include "core/ids.hpp"
#include "store/collection_names.hpp"
#include "support/envelope_checks.hpp"

namespace oak::testing {
namespace {

constexpr const char* kOtherOrganisation = "Cannot update modules for user in another organization";

class AccountsOfASchool : public EnvelopeTest {
 protected:
  void SetUp() override {
    EnvelopeTest::SetUp();
    sign_in_as_member();
    member_id_ = text_of(answer("auth_get_current_user").at("user"), "id");
    applicant_id_ = text_of(register_member("applicant@oak.example", company_, owner_id_).at("user"), "id");
    elm_ = text_of(register_owner("elm@elm.example", "Elm").at("user"), "companyId");
  }

  // Oak's owner, member and applicant: the accounts Elm reaches for.
  std::vector<std::string> oak_accounts() const { return {owner_id_, member_id_, applicant_id_}; }

  // The document Elm plants: Elm's own, naming an account of Oak.
  json::object planted(const std::string& account, std::string_view school) const {
    return json::object{{"_id", new_random_id()}, {"id", account}, {"orgId", school}, {"email", "x@elm.example"}};
  }

  std::string accounts_file() { return read_text(secrets("offline-users.json")); }

  std::string approve_applicant() {
    for (const json::value& request : collection("join_requests")) {
      if (text_of(request, "userId") != applicant_id_) continue;
      return call("join_requests_approve_cmd", R"({"requestId":")" + text_of(request, "_id") + R"("})").text;
    }
    return "no request";
  }

  // Whether any users document names `account` for `school`.
  bool users_name(const std::string& account, std::string_view school) {
    for (const json::value& document : collection("users")) {
      const json::value* id = document.as_object().if_contains("id");
      if (id && *id == json::value(account) && document.at("orgId") == json::value(school)) return true;
    }
    return false;
  }

  std::string member_id_, applicant_id_, elm_;
};

TEST_F(AccountsOfASchool, ADocumentNamingAnotherSchoolsAccountIsNoProof) {
  // Planted as an older release or a pull would have stored them.
  json::array users = collection("users");
  for (const std::string& account : oak_accounts()) users.emplace_back(planted(account, elm_));
  ASSERT_TRUE(store_collection(app_.db_dir(), kUsers, users));
  const std::string accounts_before = accounts_file();

  for (const std::string& account : oak_accounts()) {
    const std::string user = R"({"userId":")" + account + R"("})";
    const std::string grant = R"({"input":{"userId":")" + account + R"(","allowedModules":["fees"]}})";
    EXPECT_EQ(error("admin_delete_local_user_cmd", user), "User not found in local database") << account;
    EXPECT_EQ(error("users_update_allowed_modules_cmd", grant), kOtherOrganisation) << account;
    EXPECT_EQ(rejection("admin_update_user_modules_cmd", grant), kOtherOrganisation) << account;
  }
  EXPECT_EQ(accounts_file(), accounts_before);

  // Oak's default member and a stranger reach no account either.
  const std::string owner = R"({"userId":")" + owner_id_ + R"("})";
  sign_in("clerk@oak.example", "pw-member");
  EXPECT_EQ(rejection("admin_delete_local_user_cmd", owner), "Only the organisation owner can perform this action");
  answer("auth_logout");
  EXPECT_EQ(rejection("admin_delete_local_user_cmd", owner), "Not signed in");
  EXPECT_EQ(accounts_file(), accounts_before);

  // Oak's owner still signs in and approves the applicant.
  sign_in("head@oak.example", "pw-owner");
  EXPECT_EQ(approve_applicant(), R"({"success":true,"data":null})");
  EXPECT_EQ(text_of(offline_users()[2], "companyId"), company_);

  // Elm's own member goes as before, account and all.
  sign_in("elm@elm.example", "pw-owner");
  const json::object helper = register_member("helper@elm.example", elm_, "");
  const std::string helper_id = text_of(helper.at("user"), "id");
  users = collection("users");
  users.emplace_back(planted(helper_id, elm_));
  ASSERT_TRUE(store_collection(app_.db_dir(), kUsers, users));
  sign_in("elm@elm.example", "pw-owner");
  EXPECT_EQ(data("admin_delete_local_user_cmd", R"({"userId":")" + helper_id + R"("})"), json::value());
  EXPECT_EQ(offline_users().size(), 4u);
}

TEST_F(AccountsOfASchool, TheRawWriteTheImportAndARestoreRefuseItByName) {
  const json::object plant = planted(owner_id_, elm_);
  const json::object own = planted("elm-on-another-device", elm_);
  const std::string plant_id = text_of(plant, "_id");

  EXPECT_EQ(rejection("write_collection", to_compact_json(json::object{{"collection", "users"},
                                                                       {"docs", json::array{plant, own}}})),
            "Cannot write a users document for " + owner_id_ + ": the account belongs to another organization");

  const json::value imported =
      data("database_import_local_cmd", to_compact_json(json::object{{"payload", {{"users", json::array{plant, own}}}}}));
  EXPECT_EQ(imported.at("added"), 1);
  EXPECT_EQ(imported.at("refused"), 1);
  bool logged = false;
  for (const json::value& entry : collection("sync_logs")) {
    logged |= entry.at("documentId") == json::value(plant_id) &&
              entry.at("error") == json::value("it names an account of another school");
  }
  EXPECT_TRUE(logged);

  // Merged into Elm by its owner: the only record refused, and named.
  json::object files{{local_collection_file_name(kUsers), json::array{plant}}};
  EXPECT_EQ(error("backup_restore_server_cmd", to_compact_json(json::object{{"payload", {{"files", files}}}})),
            "Nothing was restored. Refused: users " + plant_id + " (it names an account of another school).");
  EXPECT_FALSE(users_name(owner_id_, elm_));
  EXPECT_TRUE(users_name("elm-on-another-device", elm_));
}

// A backup of a new school, its owner and a member sealed in it.
class RestoredSchool : public AccountsOfASchool {
 protected:
  static constexpr const char* kDale = "0d0d0d0d0d0d0d0d0d0d0d0d";
  static constexpr const char* kPassphrase = "a long passphrase";

  json::object account(const std::string& id, const std::string& email, const char* role) const {
    return json::object{{"id", id},
                        {"email", email},
                        {"passwordHash", hash_password("pw-dale")},
                        {"companyId", kDale},
                        {"metadata", {{"role", role}, {"companyId", kDale}, {"companyName", "Dale"}}},
                        {"createdAt", 1}};
  }

  // The whole school Dale, whose users file also names Oak's owner; its
  // member's username is Oak's owner's e-mail.
  std::string whole_backup() const {
    json::object member = account("dale-member", "clerk@dale.example", "user");
    member["username"] = "head@oak.example";
    auto sealed = seal_accounts(json::array{account("dale-owner", "head@dale.example", "owner"), member}, kPassphrase);
    EXPECT_TRUE(sealed);
    json::object files{
        {local_collection_file_name(kOrgs), json::array{json::object{{"_id", kDale}, {"name", "Dale"}, {"ownerId", "dale-owner"}}}},
        {local_collection_file_name(kUsers), json::array{planted("dale-owner", kDale), planted(owner_id_, kDale)}}};
    return to_compact_json(json::object{
        {"payload", {{"files", files}, {"accounts", *sealed}, {"secrets", {{"iv", "a"}, {"tag", "b"}, {"data", "c"}}}}},
        {"passphrase", kPassphrase}});
  }
};

TEST_F(RestoredSchool, SignedOutAWholeSchoolBringsNoneOfAnotherSchoolsAccountsNorTheLastSignIn) {
  answer("auth_logout");
  const std::string accounts_before = accounts_file();
  const json::value restored = data("backup_restore_server_cmd", whole_backup());
  EXPECT_EQ(restored.at("files").at(local_collection_file_name(kUsers)),
            (json::object{{"added", 1}, {"skipped", 0}, {"refused", 1}}));
  // The member whose username is Oak's owner's e-mail could never sign in by it.
  EXPECT_EQ(restored.at("accounts"), (json::object{{"added", 1}, {"skipped", 0}, {"refused", 1}}));
  EXPECT_EQ(restored.at("secrets"), (json::object{{"applied", false}, {"skipped", false}}));
  EXPECT_FALSE(fs::exists(secrets("login-details.enc.json")));
  EXPECT_FALSE(users_name(owner_id_, kDale));

  sign_in("head@dale.example", "pw-dale");
  EXPECT_EQ(error("admin_delete_local_user_cmd", R"({"userId":")" + owner_id_ + R"("})"),
            "User not found in local database");
  sign_in("head@oak.example", "pw-owner");
  EXPECT_EQ(text_of(answer("auth_get_current_user").at("user"), "companyId"), company_);
}

TEST_F(RestoredSchool, AClaimedSchoolBringsNoneOfAnotherSchoolsAccounts) {
  constexpr const char* kCal = "0c0c0c0c0c0c0c0c0c0c0c0c";
  register_owner("head@cal.example", "Cal anew");
  json::object files{
      {local_collection_file_name(kOrgs),
       json::array{json::object{{"_id", kCal}, {"name", "Cal"}, {"email", "head@cal.example"}, {"ownerId", "cal-earlier"}}}},
      {local_collection_file_name(kUsers), json::array{planted(member_id_, kCal)}},
      {local_collection_file_name("school_students"),
       json::array{json::object{{"_id", new_random_id()}, {"orgId", kCal}, {"firstName", "Ama"}}}}};
  const json::value restored =
      data("backup_restore_server_cmd", to_compact_json(json::object{{"payload", {{"files", files}}}}));
  EXPECT_EQ(restored.at("schools").at(0).at("restored"), "claimed");
  EXPECT_EQ(restored.at("files").at(local_collection_file_name(kUsers)),
            (json::object{{"added", 0}, {"skipped", 0}, {"refused", 1}}));
  EXPECT_FALSE(users_name(member_id_, kCal));
  EXPECT_EQ(error("admin_delete_local_user_cmd", R"({"userId":")" + member_id_ + R"("})"),
            "User not found in local database");
}

}  // namespace
}  // namespace oak::testing
