// An id that spells an ObjectId is one id in every letter case and in either
// form (a text or {"$oid"}): the import, the restore and the pull read it as
// the same lower-case id, so no variant stands beside the record, and no
// variant of another school's id brings records into it. A school id with a
// blank or a NUL is refused.
#include <gtest/gtest.h>

#include <cctype>

#include "sync/engine/id_holders.hpp"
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

// A pupil of the school's own, at `id` (JSON text: a text or {"$oid"}), as JSON text.
std::string pupil_at(std::string_view id, std::string_view org, std::string_view name, int version) {
  return R"({"_id":)" + std::string(id) + R"(,"orgId":")" + std::string(org) + R"(","updatedAt":"2026-12-18",)" +
         R"("firstName":")" + std::string(name) + R"(","version":)" + std::to_string(version) +
         R"(,"enrollmentHistory":[]})";
}

// Two remote copies of one pupil, its id in upper-case text (version 1) and
// as an ObjectId (version 7), are one record of the school: the ObjectId
// copy is taken and counted once, on the first run only, whether the device
// held an older copy or none and whichever copy the remote lists first; the
// older copy is no record passed over, on any run.
TEST_F(IdSpellingsInThePull, TwoRemoteSpellingsOfTheSchoolsIdAreOneRecordOnEveryRun) {
  struct Case {
    std::string_view id;
    bool held_here;
    bool object_id_first;
  };
  const Case cases[] = {
      {"5f0000000000000000000a01", false, false},
      {"5f0000000000000000000a02", false, true},
      {"5f0000000000000000000a03", true, false},
      {"5f0000000000000000000a04", true, true},
  };
  EXPECT_EQ(run("database_sync_now_cmd").at("failed"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.held_here ? " held here" : " new") + (c.object_id_first ? ", oid first" : ""));
    const std::string text = R"(")" + upper_cased_id(c.id) + R"(")";
    const std::string object_id = R"({"$oid":")" + std::string(c.id) + R"("})";
    if (c.held_here) {
      json::array students = collection("school_students");
      students.push_back(json_of(pupil_at(R"(")" + std::string(c.id) + R"(")", company_, "Low", 1)));
      put_collection("school_students", to_compact_json(json::value(students)));
    }
    if (c.object_id_first) put_remote("school_students", pupil_at(object_id, company_, "Oid", 7));
    put_remote("school_students", pupil_at(text, company_, "Up", 1));
    if (!c.object_id_first) put_remote("school_students", pupil_at(object_id, company_, "Oid", 7));
    for (int round = 0; round < 3; ++round) {
      const json::value ran = run("database_sync_now_cmd");
      EXPECT_EQ(ran.at("pulled"), round == 0 ? 1 : 0) << round << " " << to_compact_json(ran);
      EXPECT_EQ(ran.at("failed"), 0) << round << " " << to_compact_json(ran);
      EXPECT_TRUE(ran.at("failedRecords").as_array().empty()) << round << " " << to_compact_json(ran);
    }
    std::vector<json::value> held;
    for (const json::value& student : collection("school_students")) {
      if (id_compare_key(student.at("_id")) == id_compare_key(json::value(c.id))) held.push_back(student);
    }
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].at("_id"), json_of(object_id));
    EXPECT_EQ(held[0].at("firstName"), "Oid");
  }
  EXPECT_TRUE(skipped_entries(app_.db_dir(), company_).empty());
}

// A newer copy held here goes out in place of both remote copies: one copy
// is left, in the spelling the device holds.
TEST_F(IdSpellingsInThePull, ANewerLocalCopyTakesThePlaceOfBothRemoteSpellings) {
  const std::string text = R"(")" + std::string(kStudentId) + R"(")";
  put_collection("school_students", "[" + pupil_at(text, company_, "Newer", 9) + "]");
  put_remote("school_students", pupil_at(R"(")" + upper_cased_id(kStudentId) + R"(")", company_, "Up", 1));
  put_remote("school_students", pupil_at(R"({"$oid":")" + std::string(kStudentId) + R"("})", company_, "Oid", 7));
  for (int round = 0; round < 2; ++round) {
    const json::value ran = run("database_sync_now_cmd");
    EXPECT_EQ(ran.at("failed"), 0) << round << " " << to_compact_json(ran);
    EXPECT_EQ(ran.at("pulled"), 0) << round << " " << to_compact_json(ran);
  }
  const json::array remote = remote_documents("school_students");
  ASSERT_EQ(remote.size(), 1u) << to_compact_json(json::value(remote));
  EXPECT_EQ(remote[0].at("_id"), json_of(text));
  EXPECT_EQ(remote[0].at("firstName"), "Newer");
  EXPECT_EQ(collection("school_students")[0].at("firstName"), "Newer");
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
