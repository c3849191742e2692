// The raw collection commands serve only the signed-in owner, and only on
// their own organisation's documents.
#include "auth/identity_fixture.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

// Seeds accounts and documents of two organisations directly and swaps the session in memory, so
// no registration or password is involved. The two raw commands are then called with no session,
// as a member and as the owner. What the owner may read or write depends on the organisation each
// document names.
class RawCollectionsAccess : public IdentityTest {
 protected:
  void SetUp() override {
    IdentityTest::SetUp();
    write_text(secrets("offline-users.json"), R"([
      {"id":"owner","email":"o@oak.example","passwordHash":"x","companyId":"oak","metadata":{"role":"owner"},"createdAt":1},
      {"id":"member","email":"m@oak.example","passwordHash":"x","companyId":"oak","metadata":{"role":"user"},"createdAt":1}])");
    put_collection("school_students", R"([{"_id":"s1","orgId":"oak"},{"_id":"s2","orgId":"elm"},{"_id":"s3","companyId":"oak"}])");
    // The ownerId here is "someone", not the seeded owner's id, so the tests show that the right
    // comes from the account's own role and companyId.
    put_collection("orgs", R"([{"_id":"oak","name":"Oak","ownerId":"someone"},{"_id":"elm","name":"Elm"}])");
  }
  // Stamps the session with the current time so that it falls inside the 24-hour limit. The id
  // should be one of the accounts seeded above.
  void as(const char* id) { session_.replace(StoredSession{id, "", now_millis()}); }
};

TEST_F(RawCollectionsAccess, OnlyTheOwnerIsServed) {
  const char* reads[] = {"read_collection", "write_collection"};
  const char* args[] = {R"({"collection":"school_students"})", R"({"collection":"school_students","docs":[]})"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(rejection(reads[i], args[i]), "Not signed in") << reads[i];
    as("member");
    EXPECT_EQ(rejection(reads[i], args[i]), "Only the organisation owner can perform this action") << reads[i];
    // Clears the member's session so that the second command also starts signed out.
    session_.replace(std::nullopt);
  }
  // The refused write carried an empty list, which would have removed Oak's documents had it gone
  // through.
  EXPECT_EQ(collection("school_students").size(), 3u);
}

TEST_F(RawCollectionsAccess, OwnerReadsAndReplacesOnlyTheirOrganisationsDocuments) {
  as("owner");
  EXPECT_EQ(to_compact_json(answer("read_collection", R"({"collection":"school_students"})")),
            R"([{"_id":"s1","orgId":"oak"},{"_id":"s3","companyId":"oak"}])");
  EXPECT_EQ(to_compact_json(answer("read_collection", R"({"collection":"orgs"})")),
            R"([{"_id":"oak","name":"Oak","ownerId":"someone"}])");

  answer("write_collection", R"({"collection":"school_students","docs":[{"_id":"s9"}]})");
  // Oak's s1 and s3 are replaced, Elm's s2 is untouched, and s9, sent without an organisation, is
  // stamped with the caller's.
  EXPECT_EQ(to_compact_json(collection("school_students")), R"([{"_id":"s2","orgId":"elm"},{"_id":"s9","orgId":"oak"}])");

  for (const char* docs : {R"([{"_id":"x","orgId":"elm"}])", R"([5])"}) {
    std::string refused = rejection("write_collection", std::string(R"({"collection":"school_students","docs":)") + docs + "}");
    EXPECT_TRUE(refused == "Cannot write documents of another organization" || refused == "Invalid document") << refused;
  }
  // In "orgs" a document's own _id is its organisation, so naming "elm" there counts as writing
  // another's document.
  EXPECT_EQ(rejection("write_collection", R"({"collection":"orgs","docs":[{"_id":"elm","name":"Taken"}]})"),
            "Cannot write documents of another organization");
  EXPECT_EQ(text_of(collection("orgs")[1], "name"), "Elm");
}

}  // namespace
}  // namespace oak::testing
