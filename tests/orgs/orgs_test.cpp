// Organisations: create, get, search, sync and the owner's details edit.
#include "auth/identity_fixture.hpp"
#include "orgs/org_details.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

class Orgs : public IdentityTest {
 protected:
  void SetUp() override {
    // The base is set up first, because the owner is registered through it.
    IdentityTest::SetUp();
    owner_ = register_owner("head@oak.example", "Oak");
    company_ = text_of(owner_.at("user"), "companyId");
  }
  // The answer to the registration. Its "user" object supplies the id that later tests compare
  // with ownerId.
  json::object owner_;
  // The id of the owner's organisation, taken from the registered user. Tests splice it into JSON
  // texts to address the caller's own record.
  std::string company_;
};

// The query ignores case, so "A" matches Zeta, alpha, Beta and Lab School. A limit of 2 keeps the
// first two in stored order, Zeta and alpha, and only then sorts them. Sorting first would have
// answered alpha and Beta.
TEST_F(Orgs, SearchLimitsBeforeSortingAndCoversEveryOrganisation) {
  put_collection("orgs", R"([{"_id":"z","name":"Zeta"},{"_id":"a","name":"alpha"},{"_id":"b","name":"Beta"},
                            {"_id":"l","name":"Lab School"},{"_id":"n"}])");
  EXPECT_EQ(to_compact_json(answer("org_search_cmd", R"({"query":"A","limit":2})")),
            R"({"success":true,"data":[{"_id":"a","name":"alpha"},{"_id":"z","name":"Zeta"}]})");
  // A blank query finds nothing, rather than matching every name.
  EXPECT_EQ(to_compact_json(answer("org_search_cmd", R"({"query":"   "})")), R"({"success":true,"data":[]})");
  EXPECT_EQ(to_compact_json(answer("org_search_cmd", R"({"query":"a","limit":0})")), R"({"success":true,"data":[]})");
  // A negative limit fails while the arguments are read, so it is a rejection and not an answer
  // with a success flag.
  EXPECT_EQ(rejection("org_search_cmd", R"({"query":"a","limit":-1})"),
            "invalid args `limit` for command `org_search_cmd`: invalid value: integer `-1`, expected u64");
  answer("auth_logout");
  EXPECT_EQ(rejection("org_search_cmd", R"({"query":"a"})"), "Not signed in");
}

TEST_F(Orgs, CreateKeepsThePayloadAndMakesTheCallerOwner) {
  json::value created =
      answer("org_create_cmd", R"({"data":{"_id":"mine","name":" New School ","ownerId":"someone","motto":"m"}})");
  const json::object& org = created.at("data").as_object();
  std::vector<std::string> keys;
  for (const auto& entry : org) keys.emplace_back(entry.key());
  // The key order is part of the expectation: motto stands where the payload had its own _id, and
  // the new _id comes last.
  EXPECT_EQ(keys, (std::vector<std::string>{"motto", "name", "ownerId", "createdAt", "_id"}));
  EXPECT_EQ(text_of(org, "name"), " New School ");
  // The payload names "someone" as owner, and the caller's id replaces it.
  EXPECT_EQ(text_of(org, "ownerId"), text_of(owner_.at("user"), "id"));
  EXPECT_NE(text_of(org, "_id"), "mine");
  // The name is trimmed only for the user's metadata; the record above keeps its spaces.
  EXPECT_EQ(text_of(collection("users")[0].at("metadata"), "companyName"), "New School");

  EXPECT_EQ(rejection("org_create_cmd", R"({"data":[1]})"), "Invalid organization payload");
  EXPECT_EQ(rejection("org_create_cmd", R"({"data":{"name":"  "}})"), "Organization name is required");
  // A name that is not text counts as no name and gets the same message as a blank one.
  EXPECT_EQ(rejection("org_create_cmd", R"({"data":{"name":5}})"), "Organization name is required");
}

TEST_F(Orgs, GetAnswersOnlyTheCallersOrganisation) {
  // This replaces the whole collection, so Oak's record disappears and only a foreign one remains.
  put_collection("orgs", R"([{"_id":"other","name":"Elm"}])");
  // The foreign record exists, yet the answer says not found, so it does not tell the caller that
  // the id is in use.
  EXPECT_EQ(call("org_get_cmd", R"({"orgId":"other"})").text, R"({"success":false,"error":"Organization not found"})");
  // The caller's own record is gone from the store: a rejection.
  EXPECT_EQ(rejection("org_get_cmd", R"({"orgId":")" + company_ + R"("})"), "Organization not found");
}

TEST_F(Orgs, SyncByTheOwnerUpdatesTheRecordAndRefusesOtherOrganisations) {
  // A blank companyId falls back to the caller's own organisation, and the name that the input
  // leaves out stays as it was.
  json::value synced = answer("org_sync_local_cmd", R"({"input":{"companyId":"  ","email":"office@oak.example"}})");
  EXPECT_EQ(text_of(synced.at("data"), "email"), "office@oak.example");
  EXPECT_EQ(text_of(synced.at("data"), "name"), "Oak");
  EXPECT_EQ(call("org_sync_local_cmd", R"({"input":{"companyId":"elsewhere"}})").text,
            R"({"success":false,"error":"Cannot access another organization"})");
  EXPECT_EQ(rejection("org_sync_local_cmd", R"({"input":{"email":5}})"),
            "invalid args `input` for command `org_sync_local_cmd`: invalid type: integer `5`, expected a string");
}

TEST_F(Orgs, SyncingTheOwnersOwnSchoolKeepsTheDayTheyJoinedIt) {
  // Reads the users from the store on each call. With no matching user it returns an empty text,
  // which fails the comparison.
  auto joined_day = [&] {
    for (const json::value& user : collection("users")) {
      if (text_of(user, "orgId") == company_) return text_of(user, "createdAt");
    }
    return std::string();
  };
  // A day long past, so a sync that wrote the current time would be noticed.
  const std::string joined = "2020-01-01T00:00:00.000Z";
  json::array users = collection("users");
  for (json::value& user : users) user.as_object()["createdAt"] = joined;
  ASSERT_TRUE(store_collection(app_.db_dir(), "users", users).ok());
  answer("org_sync_local_cmd", R"({"input":{"email":"office@oak.example"}})");
  EXPECT_EQ(joined_day(), joined);
}

TEST_F(Orgs, SyncByAMemberNeverChangesTheRecordNorTakesOwnership) {
  // An approved member of Oak, and a member of a school whose record this
  // device does not have yet.
  write_text(secrets("offline-users.json"), R"([
    {"id":"m1","email":"m1@oak.example","passwordHash":"x","companyId":")" + company_ + R"(","metadata":{"role":"user","companyName":"Renamed"},"createdAt":1},
    {"id":"m2","email":"m2@elm.example","passwordHash":"x","companyId":"elm","metadata":{"role":"user","companyName":"Elm"},"createdAt":1}])");
  // Kept as text, so a change to any field, or to the order of the keys, shows in the comparison.
  const std::string oak_before = to_compact_json(collection("orgs")[0]);

  // The session is set directly to the id written above, so no password is checked.
  session_.replace(StoredSession{"m1", "m1@oak.example", now_millis()});
  // Two sources offer a change, this input and the "Renamed" in the member's metadata, and neither
  // may reach the record.
  json::value synced = answer("org_sync_local_cmd", R"({"input":{"companyName":"Hijacked","email":"x@evil"}})");
  EXPECT_EQ(to_compact_json(synced.at("data")), oak_before);

  session_.replace(StoredSession{"m2", "m2@elm.example", now_millis()});
  // Elm has no record yet, so the sync creates one with the name from the member's metadata.
  json::value created = answer("org_sync_local_cmd");
  EXPECT_EQ(text_of(created.at("data"), "name"), "Elm");
  // The owner stays null, because creating the record as a member must not grant ownership.
  EXPECT_TRUE(created.at("data").as_object().at("ownerId").is_null());
  // Reading the organisation back shows that the new record was stored and not just answered.
  EXPECT_EQ(to_compact_json(answer("org_get_cmd", R"({"orgId":"elm"})").at("success")), "true");
}

TEST_F(Orgs, OwnerEditsDetailsOfTheirOwnOrganisationOnly) {
  // A null website and an empty name are taken as given, while ownerId is ignored. Existing keys
  // keep their places and new ones follow at the end.
  auto edited = update_org_details(app_, session_, company_,
                                   *parse_json(R"({"website":null,"name":"","ownerId":"x","orgSettings":{"a":1}})"));
  ASSERT_TRUE(edited) << edited.error();
  const json::object& org = edited->at("data").as_object();
  std::vector<std::string> keys;
  for (const auto& entry : org) keys.emplace_back(entry.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"_id", "name", "email", "ownerId", "createdAt", "website", "orgSettings"}));
  EXPECT_EQ(text_of(org, "name"), "");
  EXPECT_EQ(text_of(org, "ownerId"), text_of(owner_.at("user"), "id"));

  // The foreign id alone is enough for the refusal, as the edit itself is empty.
  auto other = update_org_details(app_, session_, "other", json::object{});
  EXPECT_EQ(other.error(), "Cannot update another organisation");
}

}  // namespace
}  // namespace oak::testing
