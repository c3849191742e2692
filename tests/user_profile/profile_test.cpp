// The signed-in user's profile: read, edit, display name.
#include "auth/identity_fixture.hpp"

namespace oak::testing {
namespace {

// Drives the profile commands as a signed-in user and checks the answer text together with what
// reaches the two stores, the offline accounts file and the users collection. SetUp registers one
// owner and keeps the ids that the expected answers are built from. Edits go through edit(), which
// returns the raw answer, so key order and left-out keys count too. The refused edits run on the
// same fixture, once for each table row.
class Profile : public IdentityTest {
 protected:
  void SetUp() override {
    IdentityTest::SetUp();
    owner_ = register_owner("head@oak.example", "Oak");
    id_ = text_of(owner_.at("user"), "id");
    company_ = text_of(owner_.at("user"), "companyId");
  }
  // The input is spliced in unescaped, so it must be a complete JSON value.
  std::string edit(const std::string& input) {
    return call("user_profile_update_current_cmd", R"({"input":)" + input + "}").text;
  }
  json::object owner_;
  std::string id_;
  std::string company_;
};

TEST_F(Profile, EditWritesBothStoresAndTheReadSeesThem) {
  // Names are trimmed before they are stored, and the null imageUrl leaves no key in the answer.
  // The empty last name stays in the answer as "", yet adds no trailing space to fullName.
  EXPECT_EQ(edit(R"({"firstName":" Ada ","lastName":"","username":" ada ","phone":"555","imageUrl":null})"),
            R"({"success":true,"data":{"id":")" + id_ +
                R"(","email":"head@oak.example","firstName":"Ada","lastName":"","username":"ada","phone":"555","role":"owner","companyId":")" +
                company_ + R"(","companyName":"Oak"}})");
  json::object account = offline_users()[0].as_object();
  EXPECT_EQ(text_of(account, "firstName"), "Ada");
  EXPECT_EQ(text_of(account, "username"), "ada");
  EXPECT_EQ(text_of(account.at("metadata"), "phone"), "555");
  json::object document = collection("users")[0].as_object();
  EXPECT_EQ(text_of(document, "fullName"), "Ada");
  EXPECT_EQ(text_of(document, "orgId"), company_);

  // A blank phone keeps the stored one; the answer leaves it out.
  std::string answer_text = edit(R"({"firstName":"Ada","lastName":"Lovelace","phone":"  "})");
  EXPECT_EQ(answer_text.find("phone"), std::string::npos);
  EXPECT_EQ(text_of(answer("user_profile_get_current_cmd").at("data"), "phone"), "555");
  EXPECT_EQ(to_compact_json(answer("user_profile_get_display_name_cmd")), R"("Ada Lovelace")");
}

struct RefusedEdit {
  std::string name;
  std::string input;
  std::string error;
};

// Profile already brings the gtest base class, so only the parameter interface is added here.
class ProfileRefused : public Profile, public ::testing::WithParamInterface<RefusedEdit> {};

TEST_P(ProfileRefused, ChangesNothing) {
  answer("auth_register_owner",
         R"({"email":"other@elm.example","password":"pw","username":"Elmer","companyName":"Elm"})");
  put_collection("users", R"([{"id":"z","username":"Zed"}])");
  // Signing in again makes the edit come from the SetUp owner, whatever session the second
  // registration leaves. The snapshots follow it, so that nothing written by the setup counts as a
  // change.
  sign_in("head@oak.example", "pw-owner");
  const std::string accounts = read_text(secrets("offline-users.json"));
  const std::string users = to_compact_json(collection("users"));
  EXPECT_EQ(edit(GetParam().input), R"({"success":false,"error":")" + GetParam().error + R"("})");
  EXPECT_EQ(read_text(secrets("offline-users.json")), accounts);
  EXPECT_EQ(to_compact_json(collection("users")), users);
}

// Clashes ignore case: "zED" meets the users document's "Zed", and "ELMER" the account's "Elmer".
// An account's email is taken as well, even with a space before it. Row names become gtest names,
// so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRefused,
    ::testing::Values(
        RefusedEdit{"BlankFirstName", R"({"firstName":"  ","lastName":"x"})", "First name is required"},
        RefusedEdit{"UsernameOfAUsersDocument", R"({"firstName":"A","lastName":"","username":"zED"})",
                    "Username is already taken"},
        RefusedEdit{"UsernameOfAnotherAccount", R"({"firstName":"A","lastName":"","username":"ELMER"})",
                    "Username is already taken"},
        RefusedEdit{"UsernameOverTheSignInLimit",
                    R"({"firstName":"A","lastName":"","username":")" + std::string(321, 'u') + R"("})",
                    "Username is too long"},
        RefusedEdit{"EmailOfAnotherAccount", R"({"firstName":"A","lastName":"","username":" Other@Elm.example"})",
                    "Username is already taken"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Profile, OwnUsernameAndEmailAreNoClash) {
  EXPECT_NE(edit(R"({"firstName":"A","lastName":"","username":"head@oak.example"})").find(R"("success":true)"),
            std::string::npos);
}

TEST_F(Profile, PlaceholderCompanyIsShownButNeverStored) {
  json::object member = register_member("ann@oak.example", company_, id_);
  std::string answer_text = edit(R"({"firstName":"Ann","lastName":"Lee"})");
  EXPECT_NE(answer_text.find(R"("companyId":"000000000000000000000001")"), std::string::npos) << answer_text;
  // The answer shows a placeholder id, but the stored orgId is null; at() also needs the key to be
  // there.
  json::object document = collection("users")[1].as_object();
  EXPECT_TRUE(document.at("orgId").is_null()) << to_compact_json(document);
}

TEST_F(Profile, SignedOutReadsAndEditsAreRefused) {
  answer("auth_logout");
  EXPECT_EQ(call("user_profile_get_current_cmd").text, R"({"success":false,"error":"Not signed in"})");
  EXPECT_EQ(edit(R"({"firstName":"A","lastName":"B"})"), R"({"success":false,"error":"Not signed in"})");
  EXPECT_EQ(to_compact_json(answer("user_profile_get_display_name_cmd")), R"("User")");
  // Still signed out, yet the missing field is what gets reported: arguments are decoded before
  // the session is looked at.
  EXPECT_EQ(rejection("user_profile_update_current_cmd", R"({"input":{"firstName":"A"}})"),
            "invalid args `input` for command `user_profile_update_current_cmd`: missing field `lastName`");
}

}  // namespace
}  // namespace oak::testing
