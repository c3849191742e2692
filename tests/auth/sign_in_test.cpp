// Sign-in, both password forms, the strict accounts file, sign-out.
#include "auth/identity_fixture.hpp"
#include "auth/password_hash.hpp"
#include "store/collection_names.hpp"

namespace oak::testing {
namespace {

// Runs sign-in, registration, profile edit and sign-out, and compares the replies with what is
// left in the secrets folder. A test either registers an owner, which also opens a session, or
// writes offline-users.json by hand to get a form of its own choosing. Because of that session,
// tests that register and then try a sign-in sign out first. The parametrised suite gives damaged
// accounts files to the same commands and expects one shared refusal.
class SignIn : public IdentityTest {
 protected:
  // One account stored the older way: a bare SHA-256 digest.
  void store_legacy_account(const std::string& password) {
    // The file is written directly, so the stored hash is exactly the digest. The username keeps
    // its capital B while a test signs in as "bursar", so the stored name has to match without
    // regard to case too.
    write_text(secrets("offline-users.json"),
               R"([{"id":"offline_1_aaaaaaaaaaaa","username":"Bursar","email":"bursar@oak.example","passwordHash":")" +
                   sha256_hex(password) + R"(","createdAt":1}])");
  }
};

TEST_F(SignIn, IdentifierIsTrimmedAndCaseFoldedPasswordIsExact) {
  register_owner("head@oak.example", "Oak", "Secret pw");
  answer("auth_logout");
  EXPECT_EQ(rejection("auth_login", R"({"identifier":"head@oak.example","password":"Secret pw "})"),
            "Invalid email/username or password");
  // An unknown identifier gets the same words as a wrong password, so the reply does not tell
  // which accounts exist.
  EXPECT_EQ(rejection("auth_login", R"({"identifier":"nobody@oak.example","password":"Secret pw"})"),
            "Invalid email/username or password");
  json::value signed_in = answer("auth_login", R"({"identifier":"  HEAD@Oak.example ","password":"Secret pw"})");
  EXPECT_FALSE(signed_in.at("user").as_object().contains("passwordHash"));
  EXPECT_EQ(text_of(signed_in.at("user"), "email"), "head@oak.example");
}

TEST_F(SignIn, TheLongestUsernameSignsInWithSpacesAroundIt) {
  // The limit counts the username as stored: trimmed and lower-cased.
  const std::string padded = "  " + std::string(320, 'U') + "  ";
  json::object args{{"email", "head@oak.example"}, {"password", "pw"}, {"username", padded}, {"companyName", "Oak"}};
  answer("auth_register_owner", to_compact_json(args));
  answer("auth_logout");
  sign_in(padded, "pw");

  // The same for a username set by a profile edit.
  const std::string edited = std::string(320, 'w') + " ";
  json::object edit{{"firstName", "Head"}, {"lastName", ""}, {"username", edited}};
  EXPECT_TRUE(answer("user_profile_update_current_cmd", to_compact_json(json::object{{"input", edit}}))
                  .at("success")
                  .as_bool());
  answer("auth_logout");
  sign_in(" " + edited, "pw");
}

TEST_F(SignIn, OlderDigestSignsInAndIsReplacedWithScrypt) {
  store_legacy_account("old secret");
  EXPECT_EQ(rejection("auth_login", R"({"identifier":"bursar","password":"wrong"})"),
            "Invalid email/username or password");
  // A digest cannot be turned back into its password, so the scrypt hash can be made only while a
  // correct sign-in has the plain text at hand.
  answer("auth_login", R"({"identifier":"bursar","password":"old secret"})");
  std::string hash = text_of(offline_users()[0], "passwordHash");
  EXPECT_TRUE(hash.starts_with("$scrypt$ln=14,r=8,p=1$")) << hash;
  EXPECT_TRUE(verify_password("old secret", hash));
  answer("auth_logout");
  answer("auth_login", R"({"identifier":"bursar","password":"old secret"})");
}

TEST_F(SignIn, PasswordHashForms) {
  std::string first = hash_password("same");
  std::string second = hash_password("same");
  EXPECT_NE(first, second);  // fresh salt each time
  EXPECT_TRUE(verify_password("same", first));
  EXPECT_FALSE(verify_password("Same", first));
  EXPECT_TRUE(verify_password("abc", sha256_hex("abc")));
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  std::string upper_digest = sha256_hex("abc");
  for (char& c : upper_digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The first has no key after its salt. The second keeps a real salt and key, since the prefix
  // cut off is 22 characters long, but ln=40 with r=8 asks for 128 * 8 * 2^40 bytes (1 PiB), so
  // the answer must come without deriving a key. The third is neither form, and the last is the
  // right digest of "abc" in capitals.
  const std::string bad_hashes[] = {"$scrypt$ln=14,r=8,p=1$AAAA", "$scrypt$ln=40,r=8,p=1$" + first.substr(22), "plain",
                                    upper_digest};
  for (const std::string& bad : bad_hashes) {
    EXPECT_FALSE(verify_password("abc", bad)) << bad;
  }
}

struct CorruptCase {
  const char* name;
  const char* file;
  const char* message_start;
};

class CorruptAccountsFile : public IdentityTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptAccountsFile, RefusesSignInAndRegistrationAndKeepsTheFile) {
  write_text(secrets("offline-users.json"), GetParam().file);
  std::string text = rejection("auth_login", R"({"identifier":"a@b.c","password":"pw"})");
  EXPECT_TRUE(text.starts_with(GetParam().message_start)) << text;
  // The first refusal is compared in full here, so the three commands must agree to the last
  // character although the table gives only a start.
  EXPECT_EQ(rejection("auth_register_owner", R"({"email":"n@b.c","password":"pw","companyName":"X"})"), text);
  EXPECT_EQ(rejection("auth_has_users"), text);
  EXPECT_TRUE(answer("auth_get_current_user").is_null());
  // The file must stay byte for byte as it was: saving over it after a failed read would lose
  // accounts that could still be repaired by hand.
  EXPECT_EQ(read_text(secrets("offline-users.json")), GetParam().file);
}

// A repeated id is refused instead of letting one of the two win, and 1.5 is refused instead of
// being cut to 1. The lambda puts each case's name into its test name, so names must be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptAccountsFile,
    ::testing::Values(
        CorruptCase{"NotJson", "[{", "parse users: "},
        CorruptCase{"MissingCreatedAt", R"([{"id":"x","email":"a@b.c","passwordHash":"h"}])",
                    "parse users: missing field `createdAt`"},
        CorruptCase{"FractionCreatedAt", R"([{"id":"x","email":"a@b.c","passwordHash":"h","createdAt":1.5}])",
                    "parse users: invalid type: floating point `1.5`, expected i64"},
        CorruptCase{"DuplicateKey", R"([{"id":"x","id":"y","email":"a@b.c","passwordHash":"h","createdAt":1}])",
                    "parse users: duplicate field `id`"},
        CorruptCase{"NumberAsEmail", R"([{"id":"x","email":5,"passwordHash":"h","createdAt":1}])",
                    "parse users: invalid type: integer `5`, expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignIn, EmptyOrBlankFileHasNoUsersAndUnknownKeysAreDroppedOnSave) {
  EXPECT_EQ(to_compact_json(answer("auth_has_users")), "false");
  write_text(secrets("offline-users.json"), "  \n");
  EXPECT_EQ(to_compact_json(answer("auth_has_users")), "false");
  store_legacy_account("pw");
  std::string text = read_text(secrets("offline-users.json"));
  // The text ends in "}]", so two characters from the end is just inside the record's closing
  // brace and the new key becomes its last.
  text.insert(text.size() - 2, R"(,"extra":true)");
  write_text(secrets("offline-users.json"), text);
  answer("auth_login", R"({"identifier":"bursar@oak.example","password":"pw"})");  // re-hash saves the file
  EXPECT_FALSE(offline_users()[0].as_object().contains("extra"));
  EXPECT_EQ(to_compact_json(answer("auth_has_users")), "true");
}

TEST_F(SignIn, ARefusedSignInOrSignUpLeavesNoSessionInMemoryOrOnDisk) {
  // The users collection cannot be read, so each call fails after it has
  // staged the session: nothing of it may be kept, in memory or in files.
  register_owner("head@oak.example");
  ASSERT_EQ(answer("auth_logout"), json::value(nullptr));
  write_text(root_ / "db" / "starlingoak" / local_collection_file_name("users"), "not a collection");
  const std::string accounts = read_text(secrets("offline-users.json"));
  for (const char* call : {"auth_login", "auth_register_owner"}) {
    // The login password is right and the sign-up e-mail is new, so neither call is refused early
    // and both reach the unreadable collection. The std::string makes this a comparison of text,
    // not of addresses.
    const std::string args = std::string(call) == "auth_login"
                                 ? R"({"identifier":"head@oak.example","password":"pw-owner"})"
                                 : R"({"email":"new@oak.example","password":"pw","companyName":"Elm"})";
    rejection(call, args);
    EXPECT_TRUE(answer("auth_get_current_user").is_null()) << call;
    EXPECT_FALSE(fs::exists(secrets("session.json"))) << call;
    EXPECT_EQ(read_text(secrets("offline-users.json")), accounts) << call;
  }
}

TEST_F(SignIn, LogoutEndsTheSessionAndIsHarmlessWhenSignedOut) {
  EXPECT_EQ(answer("auth_logout"), json::value(nullptr));
  register_owner("head@oak.example");
  ASSERT_TRUE(fs::exists(secrets("session.json")));
  EXPECT_EQ(answer("auth_logout"), json::value(nullptr));
  EXPECT_FALSE(fs::exists(secrets("session.json")));
  EXPECT_TRUE(answer("auth_get_current_user").is_null());
  // The accounts file outlives the session, and only its owner may read or write it (0600).
  // Masking with all keeps the nine permission bits and drops the set-uid, set-gid and sticky
  // ones.
  EXPECT_EQ(fs::status(secrets("offline-users.json")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace oak::testing
