// The ClientUser the pages keep, built from an account.
#include "auth/client_user.hpp"

#include <gtest/gtest.h>

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"

namespace oak {
namespace {

// Parses an account from JSON, converts it to the object the pages use and compares the result as
// compact text. Because whole texts are compared, key order and filled-in defaults are checked
// along with the values.
struct ClientUserCase {
  std::string name;
  std::string account;  // members after id, email, passwordHash
  std::string expected;  // the whole ClientUser
};

class ClientUserObject : public ::testing::TestWithParam<ClientUserCase> {};

// The case's members follow a comma, so they must not be empty. The account must parse before the
// conversion is reached.
TEST_P(ClientUserObject, IsBuiltFromTheAccount) {
  auto parsed = parse_json(R"({"id":"u1","email":"ann@oak.example","passwordHash":"x",)" + GetParam().account + "}");
  ASSERT_TRUE(parsed);
  auto user = offline_user_from_json(*parsed);
  ASSERT_TRUE(user) << user.error();
  EXPECT_EQ(to_compact_json(user_to_client_user(*user)), GetParam().expected);
}

// An owner gets this list, in this order, in place of the stored one; the owner case stores ["x"]
// to show it.
const std::string kOwnerModules =
    R"(["dashboard","finance","inventory","procurement","hr","tasks","crm","it","helpdesk","currency","audit","admin","reports","logs","notifications","payroll","pos","cashier"])";

// A missing first name becomes the part of the e-mail before the @, here "ann". A blank last name
// stays as it is but adds nothing to fullName. Metadata keys keep their slots and missing ones are
// appended, so a stored onCompleteSetup of false survives while an absent one becomes true. A
// pending company fills in companyId and companyName. Metadata that is an array passes through
// untouched, without even the account's companyId.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientUserObject,
    ::testing::Values(
        ClientUserCase{"NoMetadata", R"("createdAt":1)",
                       R"({"id":"u1","firstName":"ann","lastName":"","fullName":"ann","imageUrl":"","emailAddresses":[{"emailAddress":"ann@oak.example"}],"publicMetadata":{"role":"user","companyOwnerId":"","onCompleteSetup":true,"companyId":"000000000000000000000001","companyName":"Company","allowedModules":["dashboard"]},"privateMetadata":{}})"},
        ClientUserCase{"OwnerByRoleGetsAllModules",
                       R"("firstName":"Ann","lastName":"  ","metadata":{"role":"owner","allowedModules":["x"],"onCompleteSetup":false},"createdAt":1)",
                       R"({"id":"u1","firstName":"Ann","lastName":"  ","fullName":"Ann","imageUrl":"","emailAddresses":[{"emailAddress":"ann@oak.example"}],"publicMetadata":{"role":"owner","allowedModules":)" +
                           kOwnerModules +
                           R"(,"onCompleteSetup":false,"companyOwnerId":"u1","companyId":"000000000000000000000001","companyName":"Company"},"privateMetadata":{}})"},
        ClientUserCase{"PendingMemberShowsThePendingCompany",
                       R"("metadata":{"role":"pending","pendingCompanyId":"c9","pendingCompanyName":"Elm","imageUrl":"/a.png"},"createdAt":1)",
                       R"({"id":"u1","firstName":"ann","lastName":"","fullName":"ann","imageUrl":"/a.png","emailAddresses":[{"emailAddress":"ann@oak.example"}],"publicMetadata":{"role":"pending","pendingCompanyId":"c9","pendingCompanyName":"Elm","imageUrl":"/a.png","companyOwnerId":"","onCompleteSetup":true,"companyId":"c9","companyName":"Elm","allowedModules":["dashboard"]},"privateMetadata":{}})"},
        ClientUserCase{"MetadataArrayPassesThrough", R"("companyId":"c1","metadata":[1],"createdAt":1)",
                       R"({"id":"u1","firstName":"ann","lastName":"","fullName":"ann","imageUrl":"","emailAddresses":[{"emailAddress":"ann@oak.example"}],"publicMetadata":[1],"privateMetadata":{}})"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace oak
