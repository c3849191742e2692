// Exams and their results: the documents as built, the term only from stored
// settings, scores replaced per exam and student, grades by the school's
// scale (never by defaults standing in for settings that cannot be read), and
// the delete that takes the results with it.
#include "academics/academics_fixture.hpp"
#include "school/exams/grading.hpp"

namespace oak::testing {
namespace {

// Drives the exam and result commands through the shared fixture and checks the reply, the error
// text and what is left in the stored collections. A test first stores an exam, then sends results
// or patches against its id, and rewrites or damages the settings in between to change how the
// next call grades or finds a term. Collections are also written directly, to plant records that a
// create would refuse. The two helpers splice raw JSON text, so what they are given must fit the
// place where it lands.
class Exams : public AcademicsTest {
 protected:
  // The extra text lands after the last member, so it must begin with a comma, as in
  // ,"maxScore":50. The input is passed bare here, without the "input" wrapper that data() and
  // error() are given.
  std::string exam(const std::string& more = "") {
    return created_id("exams_create_cmd", R"({"title":"Mock","kind":"exam","examDate":"2026-03-01")" + more + "}");
  }
  // The extra text follows a comma already written, so unlike in exam() it must not be empty or
  // begin with one. The student is st1 throughout, so repeated calls for one exam meet the same
  // record.
  json::value score(const std::string& exam_id, const std::string& more) {
    return data("exams_upsert_result_cmd",
                R"({"input":{"examId":")" + exam_id + R"(","studentId":"st1",)" + more + "}}");
  }
};

TEST_F(Exams, CreateChecksInOrderAndBuildsTheDocument) {
  // Rows break several rules at once to fix the order. The third has a wrong kind and a bad date
  // and must report the kind, so title comes first, then kind, then date. The bogus status in the
  // fourth is not refused: the missing date is what gets reported.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"kind":"Exam"})", "title is required"},
      {R"({"title":"   ","kind":"exam"})", "title is required"},
      {R"({"title":"T","kind":"Exam","examDate":"x"})", "kind must be ca, test, assignment, midterm, final, or exam"},
      {R"({"title":"T","kind":"exam","status":"bogus"})", "examDate is required"},
      {R"({"title":"T","kind":"exam","examDate":""})", "examDate is required"},
  };
  for (const auto& [input, message] : cases) {
    EXPECT_EQ(error("exams_create_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  // A refused create must leave nothing behind, whichever check stopped it.
  EXPECT_TRUE(collection("school_exams").empty());

  // No stored settings: no term. A class that is not found keeps the given name.
  const json::value plain = data("exams_create_cmd",
                                 R"({"input":{"weight":2,"title":"  Mock ","kind":"exam","status":"Published",)"
                                 R"("examDate":"2026-03-01","maxScore":"80","classId":"gone","className":"Given",)"
                                 R"("subjectId":"","subjectName":null,"notes":"n","stray":1}})");
  // The title is trimmed. "Published" with a capital is not a known status, so it falls back to
  // "scheduled", and the text "80" is not read as a number, so the maximum becomes 100.
  EXPECT_EQ(to_compact_json(plain.at("title")) + to_compact_json(plain.at("status")) +
                to_compact_json(plain.at("maxScore")),
            R"("Mock""scheduled"100.0)");
  // Keys come in the document's own order, not the caller's: weight was sent first and ends last.
  // The empty subjectId, the null subjectName and the unknown member leave no key at all.
  EXPECT_EQ(keys_in(plain), (std::vector<std::string>{"_id", "orgId", "title", "kind", "status", "examDate",
                                                      "maxScore", "recordedBy", "createdAt", "updatedAt", "classId",
                                                      "className", "notes", "weight"}));
  EXPECT_EQ(plain.at("className"), "Given");

  // The term runs from 2000 to 2999, so the outcome does not depend on the day the test is run.
  put_collection("school_settings", R"([{"orgId":")" + company_ + R"(","academicCalendar":[{"_id":"t1",)"
                                    R"("name":"Term 1","startDate":"2000-01-01","endDate":"2999-12-31"}]}])");
  const json::value linked = data("exams_create_cmd", R"({"input":{"title":"T","kind":"ca","examDate":"2026-03-02",)"
                                                      R"("maxScore":50,"classId":"c1","className":"Mine",)"
                                                      R"("subjectId":"s1"}})");
  // With a term found, its two keys stand between updatedAt and the class keys. subjectName is
  // there although the input gave just the subject's id.
  EXPECT_EQ(keys_in(linked), (std::vector<std::string>{"_id", "orgId", "title", "kind", "status", "examDate",
                                                       "maxScore", "recordedBy", "createdAt", "updatedAt", "termId",
                                                       "termLabel", "classId", "className", "subjectId",
                                                       "subjectName"}));
  // The class exists this time, so its stored name replaces the given "Mine". The whole number 50
  // is stored as a floating-point 50.0.
  EXPECT_EQ(to_compact_json(linked.at("termId")) + to_compact_json(linked.at("termLabel")) +
                to_compact_json(linked.at("className")) + to_compact_json(linked.at("maxScore")),
            R"("t1""Term 1""Form 1A"50.0)");
}

TEST_F(Exams, UpdateChecksEnumerationsBeforeReadingAndRefreshesNames) {
  const std::string id = exam(R"(,"classId":"c1")");
  // The id "none" matches no exam, so an enumeration message here proves that the check ran before
  // the lookup.
  EXPECT_EQ(error("exams_update_cmd", R"({"examId":"none","input":{"status":"done"}})"), "Invalid exam status");
  EXPECT_EQ(error("exams_update_cmd", R"({"examId":"none","input":{"kind":"Test"}})"), "Invalid exam kind");
  // A kind that is not a text passes the enumeration check and is stored as it came. The className
  // sent along loses to the name of class c2.
  const json::value updated =
      data("exams_update_cmd", R"({"examId":")" + id + R"(","input":{"kind":5,"classId":"c2","className":"x"}})");
  EXPECT_EQ(to_compact_json(updated.at("kind")) + to_compact_json(updated.at("className")), R"(5"Form 2B")");
}

TEST_F(Exams, AScoreIsKeptOncePerExamAndStudentAndGraded) {
  const std::string id = exam(R"(,"maxScore":50)");
  // Each row gets past the checks of the rows above it. The score "40" counts as missing because
  // it is a text, and an exam id with a trailing blank is not trimmed, so it finds nothing. The
  // bounds have no tolerance: 50.001 and -0.001 are both refused against a maximum of 50.
  const std::pair<std::string, std::string> refusals[] = {
      {"[]", "Invalid result payload"},
      {R"({"studentId":"st1","score":1})", "examId is required"},
      {R"({"examId":")" + id + R"(","studentId":"","score":1})", "studentId is required"},
      {R"({"examId":")" + id + R"(","studentId":"st1","score":"40"})", "score is required"},
      {R"({"examId":")" + id + R"( ","studentId":"st1","score":1})", "Exam not found"},
      {R"({"examId":")" + id + R"(","studentId":"stx","score":1})", "Student not found"},
      {R"({"examId":")" + id + R"(","studentId":"st1","score":60})", std::string(kScoreNotWithinMaximumText)},
      {R"({"examId":")" + id + R"(","studentId":"st1","score":50.001})", std::string(kScoreNotWithinMaximumText)},
      {R"({"examId":")" + id + R"(","studentId":"st1","score":-5})", std::string(kScoreNotWithinMaximumText)},
      {R"({"examId":")" + id + R"(","studentId":"st1","score":-0.001})", std::string(kScoreNotWithinMaximumText)},
  };
  for (const auto& [input, message] : refusals) {
    EXPECT_EQ(error("exams_upsert_result_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  EXPECT_TRUE(collection("school_exam_results").empty());

  // A null remarks on the first save leaves the key out, which the key list below relies on.
  // classId is present although neither the exam nor this input carries one.
  const json::value first = score(id, R"("score":40,"remarks":null)");
  EXPECT_EQ(keys_in(first), (std::vector<std::string>{"_id", "orgId", "examId", "examTitle", "studentId",
                                                      "studentFirstName", "studentLastName", "studentNumber", "score",
                                                      "maxScore", "grade", "recordedBy", "createdAt", "updatedAt",
                                                      "classId"}));
  // 40 of 50 is 80 percent, the lowest percentage that earns an "A" on the letter scale used when
  // no settings are stored.
  EXPECT_EQ(to_compact_json(first.at("score")) + to_compact_json(first.at("maxScore")) +
                to_compact_json(first.at("grade")),
            R"(40.050.0"A")");
  // The bounds themselves are scores.
  EXPECT_EQ(to_compact_json(score(id, R"("score":50)").at("score")), "50.0");
  EXPECT_EQ(to_compact_json(score(id, R"("score":0)").at("score")), "0.0");
  score(id, R"("score":40)");

  // From here on the grade is a percentage text, so the next score shows that settings are read
  // again for each result: 21 of 50 gives "42%".
  put_collection("school_settings", R"([{"orgId":")" + company_ + R"(","gradingSystem":"percentage"}])");
  const json::value second = score(id, R"("score":21,"remarks":null)");
  // The same id and creation time show that the record was replaced in place and not deleted and
  // added anew.
  EXPECT_EQ(second.at("_id"), first.at("_id"));
  EXPECT_EQ(second.at("createdAt"), first.at("createdAt"));
  // On an existing record a null remarks is stored as null, whereas the first save dropped it.
  // Being a new key there, it goes to the end of the document.
  EXPECT_EQ(to_compact_json(second.at("grade")) + to_compact_json(second.at("remarks")), R"("42%"null)");
  EXPECT_EQ(keys_in(second).back(), "remarks");
  // An empty grade still counts as given, so nothing is computed in its place; otherwise this
  // would read "0%".
  const json::value given = score(id, R"("score":0,"grade":"")");
  EXPECT_EQ(given.at("grade"), "");
  EXPECT_TRUE(given.at("remarks").is_null());  // left alone without the key
  // Six accepted scores for the same exam and student have left one record.
  EXPECT_EQ(collection("school_exam_results").size(), 1u);
}

TEST_F(Exams, MaxScoreHasAFloorSoEveryPercentageIsFinite) {
  const struct {
    const char* max_score;
    const char* stored;  // null: refused
  } cases[] = {
      {"5e-324", nullptr}, {"-5e-324", nullptr}, {"0", nullptr}, {"-1", nullptr},
      {"0.009", nullptr},  {"0.01", "0.01"},     {"1e308", "1e+308"}, {R"("x")", "100.0"},
  };
  const std::string id = exam();
  // Each maximum is tried twice, in a create and in a patch of the exam made above, so that both
  // paths keep the same floor. 0.009 is refused and 0.01 accepted, which puts the floor between
  // them.
  for (const auto& c : cases) {
    const std::string input = R"({"title":"T","kind":"exam","examDate":"2026-03-02","maxScore":)" + std::string(c.max_score) + "}";
    const std::string patch = R"({"examId":")" + id + R"(","input":{"maxScore":)" + c.max_score + "}}";
    if (c.stored == nullptr) {
      EXPECT_EQ(error("exams_create_cmd", R"({"input":)" + input + "}"), kMaxScoreTooSmallText) << c.max_score;
      EXPECT_EQ(error("exams_update_cmd", patch), kMaxScoreTooSmallText) << c.max_score;
    } else {
      EXPECT_EQ(to_compact_json(data("exams_create_cmd", R"({"input":)" + input + "}").at("maxScore")), c.stored);
      // A text stands for 100 only on a create; a patch never stores one.
      if (c.max_score[0] == '"') {
        EXPECT_EQ(error("exams_update_cmd", patch), kMaxScoreNotANumberText);
      } else {
        data("exams_update_cmd", patch);
      }
    }
  }
  // The four are the exam made before the loop and the three accepted creates: 0.01, 1e308 and the
  // text. Patches add no records.
  EXPECT_EQ(collection("school_exams").size(), 4u);

  // A result whose percentage would not be finite is refused, stored exams of
  // an earlier maximum included; a maximum of 0 or below still grades "N/A".
  const std::string least = exam(R"(,"maxScore":0.01)");
  // Position 1 is just behind the opening bracket, so the two planted records go in front of the
  // stored ones. Each ends in a comma, which is valid JSON because the array already holds exams.
  put_collection("school_exams", to_compact_json(json::value(collection("school_exams"))).insert(
                                     1, R"({"_id":"tiny","orgId":")" + company_ + R"(","maxScore":5e-324},)"
                                        R"({"_id":"zero","orgId":")" + company_ + R"(","maxScore":0},)"));
  // 1e308 divided by 0.01 exceeds what a double can hold. The score is also far above the maximum,
  // so this text shows that the finite test is reported ahead of the range test.
  EXPECT_EQ(error("exams_upsert_result_cmd", R"({"input":{"examId":")" + least + R"(","studentId":"st1","score":1e308}})"),
            kScoreOutOfRangeText);
  EXPECT_EQ(error("exams_upsert_result_cmd", R"({"input":{"examId":"tiny","studentId":"st1","score":50}})"),
            kScoreOutOfRangeText);
  EXPECT_TRUE(collection("school_exam_results").empty());
  // With a maximum of 0 the score of 50 is not refused as too high; it is stored and marked as not
  // gradable.
  EXPECT_EQ(score("zero", R"("score":50)").at("grade"), "N/A");
  EXPECT_EQ(score(least, R"("score":0.01)").at("grade"), "A");
}

// What an update stores is held to the create's rules: a day alone for the
// date and a number above the floor for the maximum, which results are then
// graded out of.
TEST_F(Exams, AnUpdateHoldsTheDateAndTheMaximumToTheCreatesRules) {
  const std::string id = exam(R"(,"maxScore":50)");
  // Both prefixes stop right after the date's key, so each use appends a value and two closing
  // braces. The value must bring its own quotes if it is a text.
  const std::string create = R"({"input":{"title":"T","kind":"exam","examDate":)";
  const std::string patch = R"({"examId":")" + id + R"(","input":{"examDate":)";
  // The list covers day zero, text behind a valid date, plain text, and 29 February in a year that
  // is not a leap year. The last two are not texts and are tried on the update alone.
  for (const char* date : {R"("2026-12-00")", R"("2026-12-17 x")", R"("garbage")", R"("2026-02-29")", "null", "20261217"}) {
    // The comparison goes through string_view because != on two char pointers would compare
    // addresses, not characters.
    if (std::string_view(date) != "null" && std::string_view(date) != "20261217") {
      EXPECT_EQ(error("exams_create_cmd", create + date + "}}"), "examDate must be a date (YYYY-MM-DD)") << date;
    }
    EXPECT_EQ(error("exams_update_cmd", patch + date + "}}"), "examDate must be a date (YYYY-MM-DD)") << date;
  }
  // 2024 is a leap year, so the same day and month that failed for 2026 is accepted.
  EXPECT_EQ(text_of(data("exams_update_cmd", patch + R"("2024-02-29"}})"), "examDate"), "2024-02-29");

  const std::string max_patch = R"({"examId":")" + id + R"(","input":{"maxScore":)";
  // "80" is refused here, although a create answers a text maximum by storing 100.
  for (const char* max_score : {R"("abc")", R"("80")", "null", "true", "{}"}) {
    EXPECT_EQ(error("exams_update_cmd", max_patch + max_score + "}}"), kMaxScoreNotANumberText) << max_score;
  }
  EXPECT_EQ(collection("school_exams").size(), 1u);
  // The refused patches left the maximum at 50, and the next result is still measured against that
  // value.
  EXPECT_EQ(to_compact_json(collection("school_exams")[0].at("maxScore")), "50.0");
  EXPECT_EQ(to_compact_json(score(id, R"("score":40)").at("maxScore")), "50.0");

  // A stored maximum that is not a number grades no result; a missing one is the create's 100.
  put_collection("school_exams", R"([{"_id":"old","orgId":")" + company_ + R"(","maxScore":"abc"},)"
                                 R"({"_id":"bare","orgId":")" + company_ + R"("}])");
  EXPECT_EQ(error("exams_upsert_result_cmd", R"({"input":{"examId":"old","studentId":"st1","score":40}})"),
            kMaxScoreNotANumberText);
  EXPECT_EQ(to_compact_json(score("bare", R"("score":40)").at("maxScore")), "100.0");
  // One result comes from the first exam and one from "bare". The refused one for "old" stored
  // nothing, and replacing the exams did not touch the results.
  EXPECT_EQ(collection("school_exam_results").size(), 2u);
}

TEST_F(Exams, DeletingAnExamTakesItsResultsAndQueuesEachDelete) {
  // Sync is turned on before the first write, since the checks below read the queued deletes.
  enable_sync();
  const std::string id = exam();
  const std::string result = text_of(score(id, R"("score":40)"), "_id");
  const std::string other = exam();
  score(other, R"("score":10)");
  // Plants a result with the same exam id but another school's orgId, at the front of the array. A
  // delete that matched on the exam id alone would remove it.
  put_collection("school_exam_results",
                 to_compact_json(json::value(collection("school_exam_results"))).insert(
                     1, R"({"_id":"theirs","orgId":"elsewhere","examId":")" + id + R"("},)"));

  EXPECT_EQ(call("exams_delete_cmd", R"({"examId":")" + id + R"("})").text, R"({"success":true,"data":null})");
  std::vector<std::string> exam_ids;
  for (const auto& left : collection("school_exam_results")) exam_ids.push_back(text_of(left, "examId"));
  EXPECT_EQ(exam_ids, (std::vector<std::string>{id, other}));  // another school's result stays
  EXPECT_EQ(collection("school_exam_results")[0].at("orgId"), "elsewhere");
  // Both deletes must be queued under the ids of the removed records, the result's as well as the
  // exam's.
  EXPECT_EQ(queued("school_exam_results").back(), "delete " + result);
  EXPECT_EQ(queued("school_exams").back(), "delete " + id);
  EXPECT_EQ(error("exams_delete_cmd", R"({"examId":")" + id + R"("})"), "Exam not found");

  // An unreadable results file fails the delete whole: the exam stays.
  damage("school_exam_results");
  const auto stored = load_collection(app_.db_dir(), "school_exam_results");
  // Stops the test if the damaged file still loads, because error() below has a meaning only for a
  // failed load.
  ASSERT_FALSE(stored);
  EXPECT_EQ(error("exams_delete_cmd", R"({"examId":")" + other + R"("})"), stored.error());
  // Must be an ASSERT, since the next line reads element 0.
  ASSERT_EQ(collection("school_exams").size(), 1u);
  EXPECT_EQ(text_of(collection("school_exams")[0], "_id"), other);
  EXPECT_EQ(queued("school_exams").back(), "delete " + id);  // nothing queued for it
}

TEST_F(Exams, UnreadableSettingsFailTheGradeAndTheTermInsteadOfDefaults) {
  // A score of 75 falls in the band from 70 to 80 and gives "B (3.0)". The letter scale would give
  // a plain "B", so the points reveal which scale was used.
  const std::string gpa = R"([{"orgId":")" + company_ + R"(","gradingSystem":"gpa_4",)"
                          R"("gradingScale":[{"grade":"B","min":70,"max":80,"points":3}]}])";
  put_collection("school_settings", gpa);
  const std::string id = exam();
  damage("school_settings");
  // The settings command's own error serves as the expected text for the other commands. An empty
  // one would make those comparisons prove nothing, hence the ASSERT.
  const std::string unreadable = error("school_get_settings_cmd");
  ASSERT_FALSE(unreadable.empty());
  // Every reader of the school's settings answers the store's text.
  EXPECT_EQ(error("exams_upsert_result_cmd", R"({"input":{"examId":")" + id + R"(","studentId":"st1","score":75}})"),
            unreadable);
  EXPECT_EQ(error("exams_create_cmd", R"({"input":{"title":"T","kind":"exam","examDate":"2026-03-02"}})"), unreadable);
  EXPECT_EQ(error("school_get_current_academic_term_cmd"), unreadable);
  EXPECT_EQ(error("attendance_get_term_stats_cmd"), unreadable);
  EXPECT_TRUE(collection("school_exam_results").empty());
  // The one exam is the one created before the damage; the refused create added none.
  EXPECT_EQ(collection("school_exams").size(), 1u);

  // A grade given by the caller needs no settings; the school's own scale
  // grades once its settings read again.
  EXPECT_EQ(text_of(score(id, R"("score":75,"grade":"B+")"), "grade"), "B+");
  // Writing the collection afresh makes it readable again, and the result stored with "B+" is then
  // graded anew.
  put_collection("school_settings", gpa);
  EXPECT_EQ(text_of(score(id, R"("score":75)"), "grade"), "B (3.0)");
}

TEST_F(Exams, FiguresCountStatusesAndResults) {
  for (std::string status : {"scheduled", "in_progress", "grading", "published", "closed"}) {
    exam(R"(,"status":")" + status + R"(")");
  }
  // Adds a sixth exam that has no status and no maximum, which a create would not produce since it
  // fills in both.
  put_collection("school_exams", to_compact_json(json::value(collection("school_exams"))).insert(
                                     1, R"({"_id":"nostatus","orgId":")" + company_ + R"("},)"));
  score("nostatus", R"("score":1)");
  // Each status is stored once and one exam has none, so an upcoming count of 2 must take in more
  // than one of these groups. The single result belongs to the planted exam.
  EXPECT_EQ(to_compact_json(data("exams_get_stats_cmd")),
            R"({"exams":6,"upcoming":2,"pendingGrading":1,"published":1,"results":1})");
}

}  // namespace
}  // namespace oak::testing
