/*
 * Checks creating, listing, updating and deleting a school's classes, and filling them in from
 * templates. Each test seeds JSON collections, calls the code for org1, then compares both the
 * answer and what is stored. Two rules run through all of it: records of another organisation are
 * neither shown nor changed, and a class without a level counts as primary. Levels are stricter in
 * some calls than in others, and the tests fix where.
 */
#include "school/classes/classes.hpp"

#include "school_fixture.hpp"

namespace oak {
namespace {

using testing::keys_of;
using testing::parse;

class Classes : public testing::SchoolStoreTest {
 protected:
  // Gives the names in the order of the answer, since that order is itself under test. An empty
  // optional asks for every level.
  std::vector<std::string> names(std::optional<std::string> level) {
    auto listed = list_classes(app_, "org1", level);
    EXPECT_TRUE(listed);
    std::vector<std::string> out;
    for (const auto& c : *listed) out.emplace_back(c.as_object().at("name").as_string());
    return out;
  }
};

TEST_F(Classes, CreateStampsIdentityAndTakesTheDefaultLevel) {
  seed("school_settings", R"([{"orgId":"org1","defaultLevel":"high_school"}])");
  // The payload tries to set its own _id and createdAt; both keep their place in the key order but
  // get new values. "Tertiary" is not an exact level name, so the default from the settings,
  // high_school, is stored in its place.
  auto created =
      create_record(app_, organisation_caller("org1"), kClassKind,
                   parse(R"({"createdAt":"x","name":"Form 1A","_id":"mine","room":"R1","educationLevel":"Tertiary"})"));
  ASSERT_TRUE(created) << created.error();
  EXPECT_EQ(keys_of(*created),
            (std::vector<std::string>{"createdAt", "name", "_id", "room", "educationLevel", "orgId", "updatedAt"}));
  EXPECT_NE(created->at("_id").as_string(), "mine");
  EXPECT_NE(created->at("createdAt").as_string(), "x");
  EXPECT_EQ(created->at("educationLevel").as_string(), "high_school");
  auto tertiary = create_record(app_, organisation_caller("org1"), kClassKind, parse(R"({"educationLevel":"tertiary"})"));
  EXPECT_EQ(tertiary->at("educationLevel").as_string(), "tertiary");
  EXPECT_EQ(stored("school_classes").size(), 2u);
  // A payload that is valid JSON but not an object is refused before anything is written, which
  // the unchanged count of 2 confirms.
  for (const char* bad : {"null", "[]", "\"x\""}) {
    EXPECT_EQ(create_record(app_, organisation_caller("org1"), kClassKind, parse(bad)).error(), "Invalid class payload");
  }
  EXPECT_EQ(stored("school_classes").size(), 2u);
}

// Levels sort as text, high_school before primary before tertiary, and names sort as text within a
// level, so "Grade 10" comes before "Grade 2".
TEST_F(Classes, ListFiltersByExactLevelAndOrdersByLevelThenName) {
  seed("school_classes", R"([
    {"_id":"1","orgId":"org1","name":"Grade 2","educationLevel":"primary"},
    {"_id":"2","orgId":"org1","name":"Grade 10"},
    {"_id":"3","orgId":"org1","name":"Form 1","educationLevel":"high_school"},
    {"_id":"4","orgId":"org1","name":"BSc","educationLevel":"tertiary"},
    {"_id":"5","orgId":"org1","name":"odd","educationLevel":"Primary"},
    {"_id":"6","orgId":"org2","name":"Theirs","educationLevel":"primary"}])");
  // "Primary" is answered as "primary" but sorts by its normalised text too.
  EXPECT_EQ(names(std::nullopt), (std::vector<std::string>{"Form 1", "Grade 10", "Grade 2", "odd", "BSc"}));
  // Grade 10 has no stored level and still matches primary, while the class stored with "Primary"
  // does not.
  EXPECT_EQ(names("primary"), (std::vector<std::string>{"Grade 10", "Grade 2"}));
  // "all" is treated as a level that no class has; leaving the level out is the way to list
  // everything.
  EXPECT_EQ(names("all"), (std::vector<std::string>{}));
  auto listed = list_classes(app_, "org1", std::nullopt);
  EXPECT_EQ(listed->at(1).at("educationLevel").as_string(), "primary");
  // Appended, then the fees the list reads from the class's fee history.
  const auto keys = keys_of(listed->at(1));
  // Must stop the test when it fails, because the next check steps back four places from the end.
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ(std::vector(keys.end() - 4, keys.end()),
            (std::vector<std::string>{"educationLevel", "feeThisTerm", "feeToCome", "feesToCome"}));
  // The level is filled in for the answer alone; listing must not write it into the stored class.
  EXPECT_EQ(stored("school_classes")[1].as_object().if_contains("educationLevel"), nullptr);
}

TEST_F(Classes, UpdateNormalisesTheLevelAndKeepsIdentity) {
  seed("school_classes", R"([{"_id":"1","orgId":"org1","name":"A","educationLevel":"tertiary","createdAt":"c"},
                             {"_id":"2","orgId":"org2","name":"B"}])");
  // A null level is stored as primary. The _id, orgId and createdAt in the patch are ignored, so a
  // patch cannot move a class to another organisation, while other keys such as feesPerTerm pass
  // through.
  ASSERT_TRUE(
      update_record(app_, organisation_caller("org1"), kClassKind, "1",
                   parse(R"({"educationLevel":null,"_id":"z","orgId":"org2","createdAt":"d","feesPerTerm":500})")));
  const json::object after = stored("school_classes")[0].as_object();
  EXPECT_EQ(after.at("educationLevel").as_string(), "primary");
  EXPECT_EQ(after.at("_id").as_string(), "1");
  EXPECT_EQ(after.at("orgId").as_string(), "org1");
  EXPECT_EQ(after.at("createdAt").as_string(), "c");
  EXPECT_EQ(after.at("feesPerTerm").as_int64(), 500);
  EXPECT_TRUE(after.contains("updatedAt"));
  // A class of another organisation gives the same text as one that does not exist, so the answer
  // does not reveal it.
  EXPECT_EQ(update_record(app_, organisation_caller("org1"), kClassKind, "2", parse("{}")).error(), "Class not found");
  EXPECT_EQ(update_record(app_, organisation_caller("org1"), kClassKind, "1", parse("[]")).error(), "Invalid class patch");
  EXPECT_EQ(delete_record(app_, organisation_caller("org1"), kClassKind, "2").error(), "Class not found");
  ASSERT_TRUE(delete_record(app_, organisation_caller("org1"), kClassKind, "1"));
  EXPECT_EQ(delete_record(app_, organisation_caller("org1"), kClassKind, "1").error(), "Class not found");
  EXPECT_EQ(stored("school_classes").size(), 1u);
}

TEST_F(Classes, TemplatesSkipExistingNamesOfTheSameLevel) {
  seed("school_classes", R"([
    {"_id":"1","orgId":"org1","name":"grade 1 blue","educationLevel":"primary"},
    {"_id":"2","orgId":"org1","name":"Grade 2 Blue"},
    {"_id":"3","orgId":"org1","name":" Grade 3 Blue","educationLevel":"primary"},
    {"_id":"4","orgId":"org2","name":"Grade 4 Blue","educationLevel":"primary"},
    {"_id":"5","orgId":"org1","name":"Form 1A","educationLevel":"primary"}])");
  // The level is accepted in any case here. "grade 1 blue" blocks its template because names are
  // compared without case, and Grade 2 Blue does so with no level stored. The leading blank of "
  // Grade 3 Blue" makes it a different name, and the Grade 4 Blue of org2 does not count.
  auto created = create_classes_from_templates(app_, "org1", "PRIMARY");
  ASSERT_TRUE(created);
  EXPECT_EQ(*created, 5u);
  const json::array all = stored("school_classes");
  ASSERT_EQ(all.size(), 10u);
  // New classes are appended after the five seeded ones, so index 5 is the first created.
  const json::object& first_new = all[5].as_object();
  EXPECT_EQ(keys_of(first_new), (std::vector<std::string>{"_id", "orgId", "educationLevel", "name", "gradeLevel",
                                                          "feesPerTerm", "createdAt", "updatedAt"}));
  EXPECT_EQ(first_new.at("name").as_string(), "Grade 3 Blue");
  EXPECT_TRUE(first_new.at("feesPerTerm").is_double());
  EXPECT_EQ(first_new.at("createdAt"), first_new.at("updatedAt"));
  // A second run finds all the names present and adds none, so repeating the call is harmless. The
  // last total is 10 + 6 + 5 = 21.
  EXPECT_EQ(*create_classes_from_templates(app_, "org1", "primary"), 0u);
  EXPECT_EQ(*create_classes_from_templates(app_, "org1", "high_school"), 6u);
  EXPECT_EQ(*create_classes_from_templates(app_, "org1", "tertiary"), 5u);
  EXPECT_EQ(stored("school_classes").size(), 21u);
}

}  // namespace
}  // namespace oak
