// Enrolment: the student it writes, its refusals, and what a failed write of
// either collection leaves behind (nothing), with a retry making one student.
#include <algorithm>

#include "school/admissions/application_number.hpp"
#include "school/admissions/enrolment.hpp"
#include "welfare/welfare_fixture.hpp"

namespace oak::testing {
namespace {

// Fixture with one accepted application of the caller's school and one of another school. The
// tests enrol through the command, or through the function itself with a modifier that fails on a
// chosen collection.
class Enrolment : public WelfareTest {
 protected:
  void SetUp() override {
    WelfareTest::SetUp();
    // The record is uneven on purpose: gender is null, lastName is missing, and notes,
    // programApplied and the decision are there to show what the student does not take over.
    put_collection("school_admissions",
                   R"([{"_id":"acc","orgId":")" + company_ +
                       R"(","applicationNumber":"APP261234K","firstName":"Tumi","status":"accepted","gender":null,)"
                       R"("educationLevel":"primary","guardianName":"Mo","programApplied":"P1","notes":"n",)"
                       R"("decision":"accepted","decidedAt":"2026-01-01T00:00:00.000Z","updatedAt":"old"},)"
                       R"({"_id":"theirs","orgId":"other-school","firstName":"X","status":"accepted"}])");
    caller_ = Caller{{}, owner_id_, company_};
  }

  std::size_t students() { return collection("school_students").size(); }

  // A modifier that fails the write of `failing` without changing it.
  CollectionModifier failing_write_of(std::string failing) {
    // The name is captured by value because the returned function outlives this call's parameter.
    // It also holds the fixture pointer, so it must not be used after the test ends.
    return [this, failing](std::string_view name, const CollectionChange& change, const ModifyOptions& options) -> Status {
      if (name != failing) return modify_collection(app_.db_dir(), name, change, options);
      // The real change runs on the documents first and the error comes after it, so the edits
      // already exist in memory when the write fails. The tests then check that none of them was
      // stored.
      return modify_collection(app_.db_dir(), name, [&](json::array& documents) -> Result<WriteBack> {
        OAK_TRY(change(documents));
        return fail("disk full");
      }, options);
    };
  }

  Caller caller_;
};

TEST_F(Enrolment, MakesTheStudentAndMarksTheApplication) {
  json::value enrolled = data("admissions_enroll_cmd", R"({"admissionId":"acc"})");
  EXPECT_EQ(keys_in(enrolled), (std::vector<std::string>{"admission", "studentId"}));
  const json::value& admission = enrolled.at("admission");
  // Only the status and updatedAt move on; the time of the decision stays as it was.
  EXPECT_EQ(text_of(admission, "status"), "enrolled");
  EXPECT_NE(text_of(admission, "updatedAt"), "old");
  EXPECT_EQ(text_of(admission, "decidedAt"), "2026-01-01T00:00:00.000Z");
  const std::string id = text_of(enrolled, "studentId");

  // A new student is added at the end of the collection, so back() is the one just made.
  const json::value student = collection("school_students").back();
  // Gender is copied even as null and lastName is filled with an empty text, while the
  // application's notes, programme and decision are not carried over.
  EXPECT_EQ(keys_in(student), (std::vector<std::string>{"_id", "orgId", "studentNumber", "firstName", "lastName",
                                                        "status", "createdAt", "educationLevel", "gender",
                                                        "guardianName"}));
  EXPECT_EQ(text_of(student, "_id"), id);
  // The school core's number: "ST", the year, four digits, a capital letter
  // (never a piece of the hex id), and none the school already holds.
  const std::string number = text_of(student, "studentNumber");
  // An ASSERT, because the checks below read up to number[8] and would run past the end of a
  // shorter text.
  ASSERT_EQ(number.size(), 9u) << number;
  EXPECT_EQ(number.substr(0, 4), "ST" + current_year_suffix());
  EXPECT_TRUE(std::all_of(number.begin() + 4, number.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }))
      << number;
  EXPECT_TRUE(number[8] >= 'A' && number[8] <= 'Z' && number[8] != 'I' && number[8] != 'O') << number;
  const json::array all = collection("school_students");
  // The bound leaves out the last student, the new one, which would otherwise be compared with
  // itself. Students without a number are skipped.
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    const json::value* other = all[i].as_object().if_contains("studentNumber");
    if (other != nullptr) EXPECT_NE(*other, json::value(number));
  }
  EXPECT_EQ(text_of(student, "lastName"), "");
  EXPECT_TRUE(student.at("gender").is_null());
  EXPECT_EQ(text_of(student, "status"), "active");
  // The admission in the answer is the record as stored, not a separate summary.
  EXPECT_EQ(collection("school_admissions")[0], admission);

  // A second enrolment is refused and writes no second student.
  EXPECT_EQ(error("admissions_enroll_cmd", R"({"admissionId":"acc"})"), "Application already enrolled");
  EXPECT_EQ(students(), 4u);
  // The application moves from one count to the other and is never in both.
  EXPECT_EQ(to_compact_json(data("admissions_get_stats_cmd").at("enrolled")), "1");
  EXPECT_EQ(to_compact_json(data("admissions_get_stats_cmd").at("accepted")), "0");
  // The school core lists the new student.
  EXPECT_EQ(text_of(data("school_get_student_cmd", R"({"studentId":")" + id + R"("})"), "firstName"), "Tumi");
}

TEST_F(Enrolment, RefusalsWriteNothing) {
  put_collection("school_admissions", R"([{"_id":"p","orgId":")" + company_ + R"(","status":"pending"},)"
                                      R"({"_id":"r","orgId":")" + company_ + R"(","status":"rejected"},)"
                                      R"({"_id":"none","orgId":")" + company_ + R"("},)"
                                      R"({"_id":"theirs","orgId":"other-school","status":"accepted"}])");
  const auto before = collection("school_admissions");
  // An application with no status at all is refused like a pending or rejected one.
  for (const char* id : {"p", "r", "none"}) {
    EXPECT_EQ(error("admissions_enroll_cmd", R"({"admissionId":")" + std::string(id) + R"("})"),
              "Application must be accepted before enrolment");
  }
  // "theirs" is accepted, but by another school, so it is answered as if it did not exist.
  for (const char* id : {"theirs", "unknown"}) {
    EXPECT_EQ(error("admissions_enroll_cmd", R"({"admissionId":")" + std::string(id) + R"("})"), "Application not found");
  }
  EXPECT_EQ(collection("school_admissions"), before);
  EXPECT_EQ(students(), 3u);
}

TEST_F(Enrolment, AFailedWriteLeavesNoStudentAndTheApplicationAsItWas) {
  synchronise();
  const auto applications = collection("school_admissions");
  // Each of the two writes fails in turn. Whichever collection is written first, a failure of the
  // other must also undo it, so both are compared with their state before the attempt.
  for (const char* failing : {"school_admissions", "school_students"}) {
    Result<json::object> outcome = enroll_admission_with(app_, caller_, "acc", failing_write_of(failing));
    ASSERT_FALSE(outcome.ok()) << failing;
    EXPECT_EQ(outcome.error(), "disk full");
    EXPECT_EQ(students(), 3u) << failing;
    EXPECT_EQ(collection("school_admissions"), applications) << failing;
  }
  // The sync queue must hold no trace of the failed attempts either, or a student that does not
  // exist here would be sent on.
  EXPECT_EQ(queued("school_students"), 0u);

  // The same application can be enrolled after the failures, this time with the ordinary writes.
  // The one student and one queue entry that follow show that the earlier attempts left nothing to
  // be counted twice.
  Result<json::object> retried = enroll_admission(app_, caller_, "acc");
  ASSERT_TRUE(retried.ok()) << retried.error();
  EXPECT_EQ(students(), 4u);
  EXPECT_EQ(queued("school_students"), 1u);
  EXPECT_EQ(enroll_admission(app_, caller_, "acc").error(), "Application already enrolled");
  EXPECT_EQ(students(), 4u);
}

}  // namespace
}  // namespace oak::testing
