// Members of the caller's organisation and the owner's module grants.
#include "auth/access.hpp"
#include "auth/identity_fixture.hpp"

namespace oak::testing {
namespace {

// Checks what the member list shows and how a module grant travels from the owner's command to the
// member's access checks. SetUp registers Oak's owner and Ann and approves her, so Ann is at index
// 1 in both the users collection and the accounts file. A grant has to reach both places, because
// the access checks follow the account.
class Members : public IdentityTest {
 protected:
  void SetUp() override {
    IdentityTest::SetUp();
    json::object owner = register_owner("head@oak.example", "Oak");
    company_ = text_of(owner.at("user"), "companyId");
    json::object member = register_member("ann@oak.example", company_, text_of(owner.at("user"), "id"));
    member_id_ = text_of(member.at("user"), "id");
    sign_in("head@oak.example", "pw-owner");
    answer("join_requests_approve_cmd", R"({"requestId":")" + text_of(collection("join_requests")[0], "_id") + R"("})");
  }
  std::string grant(const std::string& user, const std::string& modules) {
    return call("users_update_allowed_modules_cmd",
                R"({"input":{"userId":")" + user + R"(","allowedModules":)" + modules + "}}")
        .text;
  }
  std::string company_;
  std::string member_id_;
};

// Row a's trimmed first name replaces the stale fullName, while firstName keeps its spaces. Row b
// belongs through its private_metadata and takes its e-mail from the address list and its name,
// bo, from the part before the @. Row c has neither, so it gets a placeholder name and no email
// key.
TEST_F(Members, RowsCarryADisplayNameAndEmail) {
  put_collection("users", R"([
    {"id":"a","orgId":")" + company_ + R"(","firstName":" Ann ","fullName":"stale"},
    {"id":"b","private_metadata":{"companyId":")" + company_ + R"("},"emailAddresses":[{"emailAddress":"bo@x.y"}]},
    {"id":"c","companyId":")" + company_ + R"("},
    {"id":"d","orgId":"other"}])");
  EXPECT_EQ(to_compact_json(answer("users_get_members_cmd")),
            R"({"success":true,"data":[{"id":"a","orgId":")" + company_ +
                R"(","firstName":" Ann ","fullName":"Ann"},{"id":"b","private_metadata":{"companyId":")" + company_ +
                R"("},"emailAddresses":[{"emailAddress":"bo@x.y"}],"fullName":"bo","email":"bo@x.y"},{"id":"c","companyId":")" +
                company_ + R"(","fullName":"Unknown User"}]})");
}

TEST_F(Members, GrantReachesTheAccountSoTheMembersChecksFollowIt) {
  SessionState member_session;
  // A second session for Ann runs beside the owner's, which stays signed in to make the grant. It
  // borrows the owner's timestamp so that it is just as current.
  member_session.replace(StoredSession{member_id_, "ann@oak.example", session_.current()->timestamp});
  EXPECT_FALSE(require_module_access(app_, member_session, "fees"));

  // Names are trimmed and empty ones dropped, but duplicates stay, so four entries become three.
  EXPECT_EQ(grant(member_id_, R"([" fees ","","library","library"])"), R"({"success":true,"data":null})");
  json::object document = collection("users")[1].as_object();
  EXPECT_EQ(to_compact_json(document.at("publicMetadata")),
            R"({"companyId":")" + company_ + R"(","companyName":"Oak School","allowedModules":["fees","library","library"]})");
  EXPECT_EQ(to_compact_json(document.at("public_metadata")), R"({"allowedModules":["fees","library","library"]})");
  EXPECT_EQ(to_compact_json(offline_users()[1].at("metadata").at("allowedModules")), R"(["fees","library","library"])");
  EXPECT_EQ(text_of(offline_users()[1].at("metadata"), "role"), "user");

  // The session object is the same one that failed before the grant, so the check must read the
  // account anew.
  EXPECT_TRUE(require_module_access(app_, member_session, "fees"));
  // The grant survives the member's next sign-in.
  sign_in("ann@oak.example", "pw-member");
  EXPECT_TRUE(require_module_access(app_, session_, "library"));
  EXPECT_FALSE(require_module_access(app_, session_, "school"));
}

TEST_F(Members, GrantIsRefusedOutsideTheOwnersOrganisation) {
  put_collection("users", R"([{"id":"x","orgId":"other"}])");
  EXPECT_EQ(grant("x", R"(["fees"])"),
            R"({"success":false,"error":"Cannot update modules for user in another organization"})");
  // An unknown user rejects the call, while a user of another school gets an answer with success
  // false.
  EXPECT_EQ(rejection("users_update_allowed_modules_cmd", R"({"input":{"userId":"nobody","allowedModules":[]}})"),
            "User not found");
  EXPECT_EQ(rejection("users_update_allowed_modules_cmd", R"({"input":{"userId":"x","allowedModules":[1]}})"),
            "invalid args `input` for command `users_update_allowed_modules_cmd`: invalid type: integer `1`, expected a "
            "string");
  // The target is still the foreign user x, so this message shows that the caller's ownership is
  // checked first.
  sign_in("ann@oak.example", "pw-member");
  EXPECT_EQ(rejection("users_update_allowed_modules_cmd", R"({"input":{"userId":"x","allowedModules":[]}})"),
            "Only the organisation owner can perform this action");
}

}  // namespace
}  // namespace oak::testing
