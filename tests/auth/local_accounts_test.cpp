// The device's profiles and companies, and the owner's view of the accounts
// of their own organisation.
#include "auth/identity_fixture.hpp"

namespace oak::testing {
namespace {

// Runs the profile, company and account commands against a data root that each test fills, partly
// by writing the account file or a collection directly and partly by registering through commands.
// Replies are compared as exact JSON, so key order and left-out keys count as much as values.
// Calls within a test share one session, so what the owner's commands answer depends on who signed
// in last.
class LocalAccounts : public IdentityTest {};

TEST_F(LocalAccounts, ProfilesNeedNoSessionAndBuildNamesAndInitials) {
  EXPECT_EQ(to_compact_json(answer("auth_list_public_profiles")), "[]");
  // Account a gives "AM", the initials of the first two words of the display name, not of
  // firstName and lastName. Account b has a username that is present but empty, and it still wins
  // over the e-mail as login identifier. Account c has no username, so its e-mail is used, and its
  // numeric companyName is left out.
  write_text(secrets("offline-users.json"), R"([
    {"id":"a","email":"ann@oak.example","passwordHash":"x","firstName":"ann marie","lastName":"óscar","companyId":"c1","metadata":{"companyName":"Oak"},"createdAt":1},
    {"id":"b","username":"","email":"bob@oak.example","passwordHash":"x","firstName":"  ","createdAt":1},
    {"id":"c","email":"@nobody","passwordHash":"x","metadata":{"companyName":5},"createdAt":1}])");
  EXPECT_EQ(to_compact_json(answer("auth_list_public_profiles")),
            R"([{"id":"a","email":"ann@oak.example","firstName":"ann marie","lastName":"óscar","companyId":"c1","companyName":"Oak","displayName":"ann marie óscar","initials":"AM","loginIdentifier":"ann@oak.example"},)"
            R"({"id":"b","email":"bob@oak.example","username":"","firstName":"  ","displayName":"","initials":"","loginIdentifier":""},)"
            R"({"id":"c","email":"@nobody","displayName":"","initials":"","loginIdentifier":"@nobody"}])");
}

TEST_F(LocalAccounts, CompaniesListEveryReadableRecord) {
  // An _id may be an object holding $oid or plain text, and both come back as plain text. A record
  // without a name or without an _id is skipped, while a missing ownerId becomes an empty string.
  put_collection("orgs", R"([{"_id":{"$oid":"o1"},"name":"Oak","ownerId":"u1"},{"_id":"o2","name":"Elm"},
                            {"_id":"o3"},{"name":"No id"}])");
  EXPECT_EQ(to_compact_json(answer("auth_list_companies")),
            R"([{"id":"o1","name":"Oak","createdByUserId":"u1"},{"id":"o2","name":"Elm","createdByUserId":""}])");
}

TEST_F(LocalAccounts, OwnerSeesAndDeletesOnlyTheirOwnOrganisationsAccounts) {
  json::object elm = register_owner("elm@oak.example", "Elm");
  json::object oak = register_owner("oak@oak.example", "Oak");
  const std::string oak_company = text_of(oak.at("user"), "companyId");
  json::object member = register_member("ann@oak.example", oak_company, text_of(oak.at("user"), "id"));
  register_member("bob@oak.example", oak_company, text_of(oak.at("user"), "id"));
  sign_in("oak@oak.example", "pw-owner");

  json::value listed = answer("auth_list_offline_users");
  // Oak's owner and two members still waiting to join make three; the fourth account in the file
  // is Elm's.
  ASSERT_EQ(listed.as_array().size(), 3u);
  EXPECT_EQ(text_of(listed.as_array()[0], "email"), "oak@oak.example");
  EXPECT_EQ(text_of(listed.as_array()[1], "email"), "ann@oak.example");
  EXPECT_FALSE(listed.as_array()[0].as_object().contains("passwordHash"));

  const std::string elm_id = text_of(elm.at("user"), "id");
  EXPECT_EQ(rejection("auth_delete_offline_user", R"({"userId":")" + elm_id + R"("})"), "User not found");
  EXPECT_EQ(offline_users().size(), 4u);
  // This refusal arrives as a success:false body, not as the plain rejection text used above, so
  // the reply is read through `call`.
  EXPECT_EQ(call("auth_delete_offline_user", R"({"userId":")" + text_of(oak.at("user"), "id") + R"("})").text,
            R"({"success":false,"error":"You cannot delete your own account while signed in"})");
  EXPECT_EQ(call("auth_delete_offline_user", R"({"userId":")" + text_of(member.at("user"), "id") + R"("})").text,
            R"({"success":true,"data":null})");
  EXPECT_EQ(offline_users().size(), 3u);
  // An Elm account that also names Oak is Elm's, not Oak's to remove.
  json::array accounts = offline_users();
  // A pending link to Oak was enough to delete Ann, so this account shows that companyId outranks
  // it when both are set. Three accounts plus this one make the four that must remain.
  accounts.emplace_back(json::object{{"id", "split"}, {"email", "split@elm.example"}, {"passwordHash", "x"},
                                     {"companyId", text_of(elm.at("user"), "companyId")},
                                     {"metadata", {{"pendingCompanyId", oak_company}}}, {"createdAt", 1}});
  write_text(secrets("offline-users.json"), to_compact_json(accounts));
  EXPECT_EQ(rejection("auth_delete_offline_user", R"({"userId":"split"})"), "User not found");
  EXPECT_EQ(offline_users().size(), 4u);

  sign_in("bob@oak.example", "pw-member");
  // A member still waiting to join has no company yet.
  EXPECT_EQ(rejection("auth_list_offline_users"), "No company linked to this account");
}

}  // namespace
}  // namespace oak::testing
