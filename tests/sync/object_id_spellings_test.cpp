// An id that spells an ObjectId is one id in every letter case and in either
// form (a text or {"$oid"}): the import, the restore and the pull read it as
// the same lower-case id, so no variant stands beside the record, and no
// variant of another school's id brings records into it. A school id with a
// blank or a NUL is refused.
#include <gtest/gtest.h>

#include <cctype>

#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

constexpr std::string_view kStudentId = "65a1b2c3d4e5f60718293a4b";
constexpr std::string_view kNewStudentId = "75a1b2c3d4e5f60718293a4c";

std::string upper_cased_id(std::string_view id) {
  std::string upper(id);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

class IdSpellings : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    school_b_ = text_of(register_owner("elm@oak.example", "Elm").at("user"), "companyId");
    sign_in("head@oak.example", "pw-owner");
    put_collection("school_students", "[" + student(kStudentId, company_, "2024-01-01", "Ada") + "]");
  }

  // Students of school A under variants of A's ids, and one of B's under B's upper-cased id.
  json::array variant_students() const {
    return json::array{
        json::object{{"_id", json::object{{"$oid", upper_cased_id(kStudentId)}}},
                     {"orgId", json::object{{"$oid", upper_cased_id(company_)}}},
                     {"firstName", "Ada again"},
                     {"enrollmentHistory", json::array()}},
        json::object{{"_id", upper_cased_id(kNewStudentId)}, {"orgId", upper_cased_id(company_)}, {"firstName", "Bo"}},
        json::object{{"_id", "b-student"}, {"orgId", upper_cased_id(school_b_)}, {"firstName", "Elm's"}},
    };
  }

  std::string school_b_;
};

TEST_F(IdSpellings, AnImportReadsEveryCaseAsTheLowerCaseId) {
  const json::object payload{{"school_students", variant_students()}};
  EXPECT_EQ(data("database_import_local_cmd", to_compact_json(json::object{{"payload", payload}})),
            (json::object{{"imported", 2}, {"added", 1}, {"replaced", 1}, {"skipped", 0}, {"refused", 1}}));
  const json::array students = collection("school_students");
  ASSERT_EQ(students.size(), 2u);
  // The replaced record keeps its stored `_id` as spelled here.
  EXPECT_EQ(students[0].at("_id"), json::value(kStudentId));
  EXPECT_EQ(students[0].at("orgId"), (json::object{{"$oid", company_}}));
  EXPECT_EQ(students[0].at("firstName"), "Ada again");
  EXPECT_EQ(students[1].at("_id"), json::value(kNewStudentId));
  EXPECT_EQ(students[1].at("orgId"), json::value(company_));
}

TEST_F(IdSpellings, ARestoreTakesNoVariantForAnotherRecordOrSchool) {
  const std::string students_file = local_collection_file_name("school_students");
  const std::string orgs_file = local_collection_file_name("orgs");
  // The owner's own school: the upper-cased student is the one already here.
  json::object payload{{"files", json::object{{students_file, variant_students()}}}};
  const json::value merged = data("backup_restore_server_cmd", to_compact_json(json::object{{"payload", payload}}));
  EXPECT_EQ(merged.at("totals"), (json::object{{"added", 1}, {"skipped", 1}, {"refused", 1}}));
  EXPECT_EQ(collection("school_students").size(), 2u);
  EXPECT_EQ(collection("school_students")[1].at("_id"), json::value(kNewStudentId));

  // Before sign-in: schools named by a variant of a school here, or by an
  // id with blanks or a NUL, bring nothing.
  answer("auth_logout");
  const std::string fresh = "85a1b2c3d4e5f60718293a4d";
  json::array orgs, records;
  for (const std::string& id : {upper_cased_id(company_), " " + fresh + " ", fresh + std::string(1, '\0')}) {
    orgs.push_back(json::object{{"_id", id}, {"name", "Variant"}, {"ownerId", "x"}});
    records.push_back(json::object{{"_id", "s-" + std::to_string(records.size())}, {"orgId", id}});
  }
  payload = json::object{{"files", json::object{{orgs_file, orgs}, {students_file, records}}}};
  const std::string refused = error("backup_restore_server_cmd", to_compact_json(json::object{{"payload", payload}}));
  EXPECT_EQ(refused,
            "Nothing was restored. Variant: this school is already on this device: only its owner, signed in, "
            "restores into it. Variant: its id holds a blank or a control character, which no school's id may. "
            "Variant: its id holds a blank or a control character, which no school's id may.");
  EXPECT_EQ(collection("school_students").size(), 2u);
  EXPECT_EQ(collection("orgs").size(), 2u);
}

using IdSpellingsInThePull = SyncServerTest;

TEST_F(IdSpellingsInThePull, AnUpperCaseRemoteIdIsTheLocalRecord) {
  put_collection("school_students", "[" + student(kStudentId, company_, "2024-01-01", "Ada") + "]");
  put_remote("school_students", to_compact_json(json::object{
                                    {"_id", upper_cased_id(kStudentId)},
                                    {"orgId", json::object{{"$oid", upper_cased_id(company_)}}},
                                    {"updatedAt", "2025-01-01"},
                                    {"firstName", "Ada B"}}));
  run("database_pull_cmd");
  const json::array students = collection("school_students");
  ASSERT_EQ(students.size(), 1u);
  EXPECT_EQ(students[0].at("_id"), json::value(kStudentId));
  EXPECT_EQ(students[0].at("firstName"), "Ada B");
}

// The school's own record imported in the {"$oid"} form after it reached the
// remote as text: one record there, and the import's edit and every later
// one arrive.
TEST_F(IdSpellingsInThePull, AnImportInTheObjectIdFormKeepsTheTextIdAndItsEditsArrive) {
  put_collection("school_students", "[" + student(kStudentId, company_, "2024-01-01", "Ada") + "]");
  EXPECT_EQ(run("database_sync_now_cmd").at("failed"), 0);
  const json::object imported{{"_id", json::object{{"$oid", kStudentId}}}, {"orgId", company_},
                              {"updatedAt", "2025-01-01"}, {"firstName", "Ada imported"}};
  const json::object payload{{"school_students", json::array{imported}}};
  EXPECT_EQ(data("database_import_local_cmd", to_compact_json(json::object{{"payload", payload}})).at("replaced"), 1);
  EXPECT_EQ(collection("school_students")[0].at("_id"), json::value(kStudentId));
  for (std::string_view name : {"Ada imported", "Ada edited"}) {
    SCOPED_TRACE(name);
    if (name == "Ada edited") {
      data("school_update_student_cmd",
           to_compact_json(json::object{{"studentId", kStudentId}, {"input", json::object{{"firstName", name}}}}));
    }
    const json::value result = run("database_sync_now_cmd");
    EXPECT_EQ(result.at("failed"), 0);
    EXPECT_TRUE(skipped_entries(app_.db_dir(), company_).empty());
    const json::array remote = remote_documents("school_students");
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_EQ(remote[0].at("_id"), json::value(kStudentId));
    EXPECT_EQ(remote[0].at("firstName"), json::value(name));
  }
}

}  // namespace
}  // namespace oak::testing
