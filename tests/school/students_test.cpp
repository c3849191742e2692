/*
 * Runs the student rules end to end: records are created, listed, patched, read and deleted
 * through the store, and the stored collection is then read back to see what was really written.
 * The fixture seeds classes of two organisations, and the record calls act as a caller of org1, so
 * a class or student of org2 must behave as if it did not exist. A table of cases seeds the
 * settings, creates one student and looks at one key, which pins where each stored value comes
 * from. Tests that need ids or generated numbers take them from the record the create call
 * returned.
 */
#include "school/students/students.hpp"

#include <set>

#include "school_fixture.hpp"
#include "student_number_shape.hpp"

namespace oak {
namespace {

using testing::keys_of;
using testing::parse;

// The three classes are the ones the create rules tell apart: one with a level and a campus, one
// with neither, and one owned by org2 that an org1 student must not draw from.
class Students : public testing::SchoolStoreTest {
 protected:
  void SetUp() override {
    SchoolStoreTest::SetUp();
    seed("school_classes", R"([
      {"_id":"c-ter","orgId":"org1","name":"Diploma IT","educationLevel":"tertiary","campusId":"camp-9"},
      {"_id":"c-none","orgId":"org1","name":"Unlevelled"},
      {"_id":"c-other","orgId":"org2","name":"Other school","educationLevel":"high_school"}])");
  }

  // A failed create is reported as a test failure and gives an empty object, so the test runs on;
  // a later at() on that object then throws.
  json::object create(const std::string& payload) {
    auto created = create_record(app_, organisation_caller("org1"), kStudentKind, parse(payload));
    EXPECT_TRUE(created) << (created ? "" : created.error());
    return created ? *created : json::object();
  }
};

TEST_F(Students, CreateBuildsTheDocumentInItsFixedKeyOrder) {
  // The payload lists its keys in the reverse of the stored order, so the order checked below
  // cannot have been taken over from the input.
  const json::object student = create(R"({"zzz":1,"notes":"  hi ","status":"active","gender":null,
      "dateOfBirth":"2015-01-01","guardianEmail":" ","guardianPhone":" 077 ","guardianName":" Mum ",
      "classId":"c-ter","lastName":" Moyo ","firstName":" Anesu ","educationLevel":"primary","_id":"mine"})");
  // Two payload keys are missing here: zzz is unknown and guardianEmail is blank after trimming.
  // The className and campusId were not sent and come from class c-ter.
  EXPECT_EQ(keys_of(student),
            (std::vector<std::string>{"_id", "orgId", "educationLevel", "studentNumber", "firstName", "lastName",
                                      "classId", "className", "campusId", "guardianName", "guardianPhone",
                                      "dateOfBirth", "gender", "notes", "status", "enrollmentHistory", "createdAt", "updatedAt"}));
  EXPECT_NE(student.at("_id").as_string(), "mine");
  EXPECT_EQ(student.at("orgId").as_string(), "org1");
  EXPECT_EQ(student.at("educationLevel").as_string(), "tertiary");  // the class wins over the payload
  EXPECT_EQ(student.at("firstName").as_string(), "Anesu");
  EXPECT_EQ(student.at("className").as_string(), "Diploma IT");
  EXPECT_EQ(student.at("campusId").as_string(), "camp-9");
  EXPECT_EQ(student.at("guardianPhone").as_string(), "077");
  // An explicit null is stored as null, unlike the blank guardianEmail, which is left out.
  EXPECT_TRUE(student.at("gender").is_null());
  EXPECT_TRUE(testing::has_student_number_shape(student.at("studentNumber").as_string()));
  const json::array all = stored("school_students");
  ASSERT_EQ(all.size(), 1u);
  // Equality of JSON objects ignores member order, so this checks only the values; the order is
  // covered by the keys_of check.
  EXPECT_EQ(all[0], json::value(student));
}

// One row of the table: the student made from payload under the given settings is checked at key
// alone.
struct CreateCase {
  const char* name;
  const char* payload;
  const char* settings;  // school_settings seed
  const char* key;
  const char* expected;  // JSON of the stored value, or "absent"
};

class StudentCreateFields : public Students, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(StudentCreateFields, TakeTheirValuesByTheRules) {
  const CreateCase& c = GetParam();
  // The settings must be in the store before the create, which reads the default level from them.
  seed("school_settings", c.settings);
  const json::object student = create(c.payload);
  // A missing key gives a null pointer while a stored JSON null gives a pointer to a null value,
  // so "absent" and "null" stay different expectations.
  const json::value* value = student.if_contains(c.key);
  if (std::string(c.expected) == "absent") {
    EXPECT_EQ(value, nullptr) << c.name;
  } else {
    ASSERT_NE(value, nullptr) << c.name;
    EXPECT_EQ(*value, parse(c.expected)) << c.name;
  }
}

// No payload or class in the rows using this default holds "high_school", so a row that expects it
// can only have got it from the settings.
constexpr const char* kHighSchoolDefault = R"([{"orgId":"org1","defaultLevel":"high_school"}])";

// Rows are best read against each other. With class c-none the level "college" gives way to the
// default, but without a class it is kept. An org2 class leaves its id on the student but gives no
// className. An empty className still beats the class name, and " k1 " is trimmed and beats
// camp-9.
INSTANTIATE_TEST_SUITE_P(
    Table, StudentCreateFields,
    ::testing::Values(
        CreateCase{"class without level, odd payload level: default",
                   R"({"firstName":"A","lastName":"B","classId":"c-none","educationLevel":"college"})",
                   kHighSchoolDefault, "educationLevel", R"("high_school")"},
        CreateCase{"no class: payload level kept unchanged",
                   R"({"firstName":"A","lastName":"B","educationLevel":"college"})", kHighSchoolDefault,
                   "educationLevel", R"("college")"},
        CreateCase{"no class, no level: default", R"({"firstName":"A","lastName":"B"})", kHighSchoolDefault,
                   "educationLevel", R"("high_school")"},
        CreateCase{"class of another organisation counts as none",
                   R"({"firstName":"A","lastName":"B","classId":"c-other"})", "[]", "className", "absent"},
        CreateCase{"class of another organisation: classId kept",
                   R"({"firstName":"A","lastName":"B","classId":"c-other"})", "[]", "classId", R"("c-other")"},
        CreateCase{"empty className with a found class",
                   R"({"firstName":"A","lastName":"B","classId":"c-ter","className":""})", "[]", "className", R"("")"},
        CreateCase{"given campus wins", R"({"firstName":"A","lastName":"B","classId":"c-ter","campusId":" k1 "})", "[]",
                   "campusId", R"("k1")"},
        CreateCase{"status defaults", R"({"firstName":"A","lastName":"B"})", "[]", "status", R"("active")"},
        CreateCase{"status number defaults", R"({"firstName":"A","lastName":"B","status":3})", "[]", "status",
                   R"("active")"},
        CreateCase{"given status kept", R"({"firstName":"A","lastName":"B","status":"withdrawn"})", "[]", "status", R"("withdrawn")"},
        CreateCase{"given number trimmed", R"({"firstName":"A","lastName":"B","studentNumber":"  X-1 "})", "[]",
                   "studentNumber", R"("X-1")"},
        CreateCase{"unknown key not stored", R"({"firstName":"A","lastName":"B","motto":"x"})", "[]", "motto",
                   "absent"},
        CreateCase{"dateOfBirth null kept", R"({"firstName":"A","lastName":"B","dateOfBirth":null})", "[]",
                   "dateOfBirth", "null"}));

TEST_F(Students, CreateRejectsBadInputAndWritesNothing) {
  struct Bad {
    const char* payload;
    const char* message;
  };
  // The empty object lacks both names but reports firstName, so that one is checked first. Three
  // spaces count as missing, and so does the number 7, which is not text.
  for (const Bad& bad :
       {Bad{"null", "Invalid student payload"}, Bad{"[1]", "Invalid student payload"},
        Bad{R"({})", "firstName is required"}, Bad{R"({"firstName":"   ","lastName":"B"})", "firstName is required"},
        Bad{R"({"firstName":"A","lastName":7})", "lastName is required"}}) {
    auto created = create_record(app_, organisation_caller("org1"), kStudentKind, parse(bad.payload));
    ASSERT_FALSE(created) << bad.payload;
    EXPECT_EQ(created.error(), bad.message);
  }
  // One look after the loop covers every rejected payload, as a write by any of them would still
  // be there.
  EXPECT_TRUE(stored("school_students").empty());
}

TEST_F(Students, GivenNumbersMayRepeatButGeneratedOnesNeverDo) {
  create(R"({"firstName":"A","lastName":"B","studentNumber":"ST001"})");
  const json::object twin = create(R"({"firstName":"C","lastName":"D","studentNumber":"ST001"})");
  EXPECT_EQ(twin.at("studentNumber").as_string(), "ST001");
  // A set drops duplicates, so 30 entries after 30 creates means that no generated number came
  // twice.
  std::set<std::string> numbers;
  for (int i = 0; i < 30; ++i)
    numbers.insert(std::string(create(R"({"firstName":"E","lastName":"F"})").at("studentNumber").as_string()));
  EXPECT_EQ(numbers.size(), 30u);
}

TEST_F(Students, ListFiltersByExactStatusAndOrdersByName) {
  // Row 2 differs from "active" only in case, row 3 has neither last name nor status, row 5 is
  // another organisation's, and row 6 belongs to org1 through companyId.
  seed("school_students", R"([
    {"_id":"1","orgId":"org1","lastName":"Moyo","firstName":"Tendai","status":"active"},
    {"_id":"2","orgId":"org1","lastName":"Moyo","firstName":"Anesu","status":"Active"},
    {"_id":"3","orgId":"org1","firstName":"Nolast"},
    {"_id":"4","orgId":"org1","lastName":"Banda","firstName":"Zoe","status":"active"},
    {"_id":"5","orgId":"org2","lastName":"Aardvark","status":"active"},
    {"_id":"6","companyId":"org1","lastName":"Moyo","firstName":"Anesu","status":"graduated"}])");
  const auto ids = [&](std::optional<std::string> status) {
    auto listed = list_students(app_, "org1", status);
    EXPECT_TRUE(listed);
    std::vector<std::string> out;
    // The local array keeps the documents alive while the loop refers to them.
    const json::array documents = *listed->to_array();
    for (const auto& s : documents) out.emplace_back(s.at("_id").as_string());
    return out;
  };
  // The missing last name sorts first, then Banda, then the Moyos by first name. Rows 2 and 6 have
  // equal names and stay in stored order.
  EXPECT_EQ(ids(std::nullopt), (std::vector<std::string>{"3", "4", "2", "6", "1"}));
  EXPECT_EQ(ids("all"), ids(std::nullopt));
  // Row 2 with "Active" is left out, as the status is compared with its case.
  EXPECT_EQ(ids("active"), (std::vector<std::string>{"4", "1"}));
  EXPECT_EQ(ids("ACTIVE"), (std::vector<std::string>{}));
}

TEST_F(Students, UpdateCopiesThePatchExceptProtectedKeys) {
  const json::object student = create(R"({"firstName":"A","lastName":"B","classId":"c-none"})");
  const std::string id(student.at("_id").as_string());
  // The patch tries to change three protected keys, blanks a name, contradicts its own class and
  // adds an unknown key.
  ASSERT_TRUE(update_record(app_, organisation_caller("org1"), kStudentKind, id, parse(R"({"_id":"x","orgId":"org2","createdAt":"then",
      "firstName":"   ","className":"Typed","educationLevel":"high_school","classId":"c-none","extra":{"k":1}})")));
  const json::object after = stored("school_students")[0].as_object();
  EXPECT_EQ(after.at("_id"), student.at("_id"));
  EXPECT_EQ(after.at("orgId").as_string(), "org1");
  EXPECT_EQ(after.at("createdAt"), student.at("createdAt"));
  // A patch may blank a name that create would refuse; the spaces are trimmed and the empty text
  // is stored.
  EXPECT_EQ(after.at("firstName").as_string(), "");
  // A found class overrides the patch; a class without level gives "primary".
  EXPECT_EQ(after.at("className").as_string(), "Unlevelled");
  EXPECT_EQ(after.at("educationLevel").as_string(), "primary");
  const std::vector<std::string> keys = keys_of(after);
  // Sizes are unsigned, so size() - 2 on a shorter list would wrap round to a huge index.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[keys.size() - 2], "extra");  // then the version the change raised
  EXPECT_EQ(keys.back(), "version");
}

// The answer is the same as for an id that does not exist, so a caller cannot learn that another
// organisation holds the record.
TEST_F(Students, AnotherOrganisationsStudentIsNotFound) {
  seed("school_students", R"([{"_id":"s2","orgId":"org2","firstName":"X","lastName":"Y"}])");
  EXPECT_EQ(get_record(app_, organisation_caller("org1"), kStudentKind, "s2").error(), "Student not found");
  EXPECT_EQ(update_record(app_, organisation_caller("org1"), kStudentKind, "s2", parse("{}")).error(), "Student not found");
  EXPECT_EQ(delete_record(app_, organisation_caller("org1"), kStudentKind, "s2").error(), "Student not found");
  // The form of the patch is checked before the record is looked up, so this error wins over
  // "Student not found".
  EXPECT_EQ(update_record(app_, organisation_caller("org1"), kStudentKind, "s2", parse("5")).error(), "Invalid student patch");
  EXPECT_EQ(stored("school_students"), parse(R"([{"_id":"s2","orgId":"org2","firstName":"X","lastName":"Y"}])"));
}

TEST_F(Students, DeleteTwiceAnswersNotFoundTheSecondTime) {
  const json::object student = create(R"({"firstName":"A","lastName":"B"})");
  const std::string id(student.at("_id").as_string());
  // Reading the record first shows that it was there, so the later "not found" is due to the
  // delete.
  ASSERT_TRUE(get_record(app_, organisation_caller("org1"), kStudentKind, id));
  ASSERT_TRUE(delete_record(app_, organisation_caller("org1"), kStudentKind, id));
  EXPECT_EQ(delete_record(app_, organisation_caller("org1"), kStudentKind, id).error(), "Student not found");
  EXPECT_TRUE(stored("school_students").empty());
}

}  // namespace
}  // namespace oak
