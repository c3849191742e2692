// Registration of owners and members, black-box through the dispatcher.
#include "auth/identity_fixture.hpp"
#include "support/text_shape.hpp"

namespace oak::testing {
namespace {

// Registers owners and members through the dispatcher, then reads the account file and the
// collections to see what was stored. Accepted registrations are checked across several places
// that must agree: the answer, the account, the school, the users document and the join request.
// Refused ones are checked by message and by storage staying the same.
class Registration : public IdentityTest {};

// "offline_", the digits of a clock reading, "_", then 12 lower-case hex digits.
bool has_offline_user_id_shape(std::string_view id) {
  constexpr std::string_view prefix = "offline_";
  if (!id.starts_with(prefix)) return false;
  const std::string_view rest = id.substr(prefix.size());
  // The prefix itself ends in an underscore, so the search runs on what follows it. For
  // "offline_1_aaaaaaaaaaaa" the rest is "1_aaaaaaaaaaaa", the separator is at 1 and the tail has
  // 12 characters.
  const std::size_t separator = rest.find('_');
  if (separator == std::string_view::npos) return false;
  const std::string_view tail = rest.substr(separator + 1);
  return all_digits(rest.substr(0, separator)) && tail.size() == 12 && all_lower_hex(tail);
}

TEST_F(Registration, OwnerGetsAccountSchoolSessionAndUsersDocument) {
  // Padding and capitals are deliberate: the e-mail must come back trimmed and in lower case, the
  // school name trimmed but with its capitals kept.
  json::object answer = register_owner("  Head@Oak.Example ", " Oak Primary  ");
  const json::object& user = answer.at("user").as_object();
  const std::string id = text_of(user, "id");
  const std::string company = text_of(user, "companyId");
  EXPECT_TRUE(has_offline_user_id_shape(id)) << id;
  EXPECT_TRUE(company.size() == 24 && all_lower_hex(company)) << company;

  // The view carries no password hash; key order is fixed.
  std::string expected_user = R"({"id":")" + id + R"(","email":"head@oak.example","companyId":")" + company +
                              R"(","metadata":{"role":"owner","companyOwnerId":")" + id +
                              R"(","onCompleteSetup":true,"companyId":")" + company +
                              R"(","companyName":"Oak Primary"},"createdAt":)" +
                              std::to_string(user.at("createdAt").as_int64()) + "}";
  // The ids and createdAt differ on each run, so they are copied from the answer; everything else,
  // including key order, is fixed. The owner's companyOwnerId is their own id.
  EXPECT_EQ(to_compact_json(user), expected_user);
  EXPECT_EQ(to_compact_json(answer.at("sessionUser").as_object().at("publicMetadata").as_object().at("role")),
            R"("owner")");

  json::array orgs = collection("orgs");
  ASSERT_EQ(orgs.size(), 1u);
  const json::object& org = orgs[0].as_object();
  EXPECT_EQ(text_of(org, "_id"), company);
  EXPECT_EQ(text_of(org, "name"), "Oak Primary");
  EXPECT_EQ(text_of(org, "email"), "head@oak.example");
  EXPECT_EQ(text_of(org, "ownerId"), id);
  // The school's createdAt is ISO text, while the account's, read above, is an integer.
  EXPECT_TRUE(fits_pattern(text_of(org, "createdAt"), "####-##-##T##:##:##.000Z"));

  json::array users = collection("users");
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(text_of(users[0], "orgId"), company);
  EXPECT_EQ(text_of(users[0], "role"), "owner");
  // No first or last name was given, so the full name falls back to the e-mail.
  EXPECT_EQ(text_of(users[0], "fullName"), "head@oak.example");

  // The current user is the same pair the registration answered.
  EXPECT_EQ(to_compact_json(answer), to_compact_json(this->answer("auth_get_current_user")));
  std::string stored = to_compact_json(offline_users()[0]);
  // The prefix records the scrypt settings beside the hash: ln=14 means a cost of 2^14 = 16384,
  // with block size 8 and parallelism 1. Changing these settings for new accounts breaks this
  // check.
  EXPECT_NE(stored.find(R"("passwordHash":"$scrypt$ln=14,r=8,p=1$)"), std::string::npos) << stored;
}

TEST_F(Registration, MemberIsPendingWithARequestNamedFromTheAccount) {
  json::object owner = register_owner("owner@oak.example");
  const std::string company = text_of(owner.at("user"), "companyId");
  // Built by hand because `register_member` sends no names. The null lastName must be accepted as
  // absent, which later gives the userName "Ann" with nothing after it.
  json::object args{{"email", "ann@oak.example"}, {"password", "pw"},        {"firstName", "Ann"},
                    {"lastName", nullptr},        {"companyId", company},    {"companyName", "Oak School"},
                    {"ownerId", text_of(owner.at("user"), "id")}};
  json::object member = answer("auth_register_join", to_compact_json(args)).as_object();
  const json::object& metadata = member.at("user").as_object().at("metadata").as_object();
  // The company is recorded only under the pending keys. There is no companyId yet, which is why a
  // waiting member counts as having no company.
  EXPECT_EQ(to_compact_json(metadata), R"({"role":"pending","onCompleteSetup":false,"pendingCompanyId":")" +
                                           company + R"(","pendingCompanyName":"Oak School"})");

  json::array requests = collection("join_requests");
  ASSERT_EQ(requests.size(), 1u);
  const json::object& request = requests[0].as_object();
  // Collecting the keys in sequence lets one comparison check their order and also that none is
  // missing or extra.
  std::vector<std::string> keys;
  for (const auto& entry : request) keys.emplace_back(entry.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"_id", "companyId", "userId", "userEmail", "userName", "companyName",
                                            "ownerId", "status", "requestedAt", "createdAt"}));
  EXPECT_EQ(text_of(request, "userName"), "Ann");
  EXPECT_TRUE(request.at("requestedAt").is_int64());
  EXPECT_EQ(text_of(request, "status"), "pending");
  // Index 1 is the member, after the owner. The key must exist and hold null, since `at` fails on
  // a missing key.
  EXPECT_TRUE(collection("users")[1].as_object().at("orgId").is_null());
}

// `name` becomes part of the test's name, so it must be unique and made of letters and digits.
// `args` is the raw JSON sent and `message` is the exact rejection expected.
struct RefusedCase {
  std::string name;
  std::string args;
  std::string message;
};

class RegistrationRefused : public IdentityTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RegistrationRefused, ChangesNothing) {
  // Provides the address for the duplicate case and also makes sure there is stored data that a
  // refused call could damage.
  register_owner("taken@oak.example");
  const std::string before = read_text(secrets("offline-users.json"));
  const std::string orgs_before = to_compact_json(collection("orgs"));

  EXPECT_EQ(rejection("auth_register_owner", GetParam().args), GetParam().message);
  // The account file is compared as raw text, so even rewriting the same accounts in another
  // layout would fail.
  EXPECT_EQ(read_text(secrets("offline-users.json")), before);
  EXPECT_EQ(to_compact_json(collection("orgs")), orgs_before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationRefused,
    ::testing::Values(
        RefusedCase{"BlankCompany", R"({"email":"a@b.c","password":"pw","companyName":"   "})",
                    "Company name is required"},
        RefusedCase{"BlankEmail", R"({"email":"  ","password":"pw","companyName":"X"})", "Email is required"},
        RefusedCase{"EmptyPassword", R"({"email":"a@b.c","password":"","companyName":"X"})", "Password is required"},
        RefusedCase{"HugePassword",
                    "{\"email\":\"a@b.c\",\"password\":\"" + std::string(2000, 'p') + "\",\"companyName\":\"X\"}",
                    "Password is too long"},
        RefusedCase{"UsernameOverTheSignInLimit",
                    "{\"email\":\"a@b.c\",\"password\":\"pw\",\"username\":\"" + std::string(321, 'u') +
                        "\",\"companyName\":\"X\"}",
                    "Username is too long"},
        RefusedCase{"EmailTakenInOtherCase", R"({"email":" TAKEN@oak.example","password":"pw","companyName":"X"})",
                    "User already exists"},
        RefusedCase{"MissingCompany", R"({"email":"a@b.c","password":"pw"})",
                    "invalid args `companyName` for command `auth_register_owner`: command auth_register_owner "
                    "missing required key companyName"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Registration, AUsernameMayNameNoOtherAccount) {
  answer("auth_register_owner", R"({"email":"one@oak.example","password":"pw","username":"Head","companyName":"A"})");
  const std::string before = read_text(secrets("offline-users.json"));
  const std::pair<std::string, std::string> refused[] = {
      {R"({"email":"two@oak.example","password":"pw","username":" head ","companyName":"B"})",
       "Username is already taken"},
      // Sign-in would find the other account by its e-mail first.
      {R"({"email":"two@oak.example","password":"pw","username":"one@oak.example","companyName":"B"})",
       "Username is already taken"},
      {R"({"email":"two@oak.example","password":"pw","username":" ONE@Oak.Example ","companyName":"B"})",
       "Username is already taken"},
  };
  for (const auto& [args, message] : refused) EXPECT_EQ(rejection("auth_register_owner", args), message) << args;
  // Joining follows the same rule as registering an owner. Company "c" and owner "o" do not exist
  // here, yet the answer is about the username.
  EXPECT_EQ(rejection("auth_register_join", R"({"email":"two@oak.example","password":"pw",)"
                                            R"("username":"one@oak.example","companyId":"c","companyName":"A",)"
                                            R"("ownerId":"o"})"),
            "Username is already taken");
  // The snapshot was taken after the first account was made, so this covers the three refused
  // owners and the refused join together.
  EXPECT_EQ(read_text(secrets("offline-users.json")), before);

  // One's own e-mail as username names no other account; signing in by a
  // new username finds its own account.
  answer("auth_register_owner",
         R"({"email":"two@oak.example","password":"pw2","username":"two@oak.example","companyName":"B"})");
  answer("auth_register_owner",
         R"({"email":"three@oak.example","password":"pw3","username":"bursar","companyName":"C"})");
  // The accounts have different passwords, so a lookup that landed on the wrong one would fail to
  // sign in instead of passing by chance.
  EXPECT_EQ(text_of(answer("auth_login", R"({"identifier":"bursar","password":"pw3"})").at("user"), "email"),
            "three@oak.example");
}

}  // namespace
}  // namespace oak::testing
