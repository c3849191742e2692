// The attendance register: the upsert identity with and without a class, the
// bulk upsert's partial outcome, and the day and term figures.
#include <fstream>

#include "school/attendance/attendance_stats.hpp"
#include "json/json_members.hpp"
#include "store/stored_forms.hpp"
#include "welfare/welfare_fixture.hpp"

namespace oak::testing {
namespace {

// Fixture for the register tests. Commands go in through the JSON helpers and the
// school_attendance collection is read back, so a test checks both what the command answers and
// what was stored.
class Attendance : public WelfareTest {
 protected:
  // The input is spliced in as raw JSON, so it must be a complete, well-formed value with its own
  // braces.
  json::value upsert(const std::string& input) { return data("attendance_upsert_cmd", R"({"input":)" + input + "}"); }
  // The bare word is reserved in C++, hence the underscore. The collection is fetched again on
  // every call, so an index such as register_()[1] refers to the rows at that moment.
  json::array register_() { return collection("school_attendance"); }
};

TEST_F(Attendance, UpsertBuildsTheRecordWithTheUserWithoutThePassword) {
  json::value record = upsert(R"({"studentId":"ada","date":"2025-03-03","status":5,"classId":"1A","subjectId":null,)"
                              R"("notes":"n","_id":"mine","orgId":"x","createdAt":"c"})");
  // Two vectors are compared, so the order of the keys counts as well as their presence. A
  // subjectId sent as null still has its key.
  EXPECT_EQ(keys_in(record), (std::vector<std::string>{"_id", "orgId", "studentId", "date", "status", "method",
                                                       "recordedBy", "createdAt", "classId", "subjectId", "notes"}));
  // A status that is not text, here 5, becomes "present". Text is not held to a fixed list: "sick"
  // is kept as given further down.
  EXPECT_EQ(text_of(record, "status"), "present");
  EXPECT_EQ(text_of(record, "method"), "manual");
  // The input asked for orgId "x", and the record still belongs to the caller's own school.
  EXPECT_EQ(text_of(record, "orgId"), company_);
  const json::value& who = record.at("recordedBy");
  EXPECT_EQ(text_of(who, "id"), owner_id_);
  EXPECT_FALSE(who.as_object().contains("passwordHash"));
  // An allow-list rather than a list of forbidden names: a new field copied from the user record
  // fails here until it is added on purpose, whatever it is called.
  for (const auto& [key, value] : who.as_object()) {
    EXPECT_TRUE(key == "id" || key == "username" || key == "email" || key == "firstName" || key == "lastName" ||
                key == "companyId" || key == "metadata" || key == "createdAt")
        << key;
  }
  EXPECT_EQ(upsert(R"({"studentId":"ada","date":"2025-03-03","status":"sick"})").at("status"), "sick");

  // An empty text counts as missing, and a date given as a number is "required" rather than badly
  // formed. A pupil of another school gets the same message as an unknown one, so the answer does
  // not tell that the pupil exists.
  const std::pair<std::string, std::string> refusals[] = {
      {R"("x")", "Invalid attendance payload"},
      {R"({"date":"2025-03-03"})", "studentId is required"},
      {R"({"studentId":"","date":"2025-03-03"})", "studentId is required"},
      {R"({"studentId":"ada","date":""})", "date is required"},
      {R"({"studentId":"ada","date":20250303})", "date is required"},
      {R"({"studentId":"nobody","date":"2025-03-03"})", "Student not found"},
      {R"({"studentId":"foreign","date":"2025-03-03"})", "Student not found"},  // another school's pupil
  };
  for (const auto& [input, message] : refusals) {
    EXPECT_EQ(error("attendance_upsert_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  // One record after nine calls: the "sick" save named no class and fell on the 1A mark of that
  // day, and none of the seven refusals wrote anything.
  EXPECT_EQ(register_().size(), 1u);
}

TEST_F(Attendance, TheIdentityWithAndWithoutAClass) {
  // Comes before the first write, because the checks below read the sync_queue entries which the
  // later writes leave.
  synchronise();
  // Ada has no class: her mark is of none.
  const std::string plain = text_of(upsert(R"({"studentId":"ada","date":"2025-03-05","notes":"first"})"), "_id");
  // With a class: the pupil's mark of the day becomes the class's, under its id.
  const json::value classed_mark = upsert(R"({"studentId":"ada","date":"2025-03-05","classId":"1A"})");
  const std::string classed = text_of(classed_mark, "_id");
  EXPECT_NE(classed, plain);
  // The second input had no notes, so this text can only have been carried over from the mark
  // without a class.
  EXPECT_EQ(text_of(classed_mark, "notes"), "first");
  EXPECT_EQ(register_().size(), 1u);
  // The id it had goes from the remote too.
  bool delete_queued = false;
  // The whole queue is searched, so the test does not depend on where the delete stands among the
  // other entries.
  for (const json::value& entry : collection("sync_queue")) {
    delete_queued = delete_queued || (text_of(entry, "operation") == "delete" && text_of(entry, "documentId") == plain);
  }
  EXPECT_TRUE(delete_queued);
  // Again with the class: that record; without a class: the first of the day.
  EXPECT_EQ(text_of(upsert(R"({"studentId":"ada","date":"2025-03-05","classId":"1A","status":"late"})"), "_id"), classed);
  json::value changed = upsert(R"({"studentId":"ada","date":"2025-03-05","status":"absent"})");
  EXPECT_EQ(text_of(changed, "_id"), classed);
  // A field left out of the input keeps its stored value, while an explicit null is stored:
  // "first" survives the change to "absent", and the next save replaces it with null.
  EXPECT_EQ(text_of(changed, "notes"), "first");
  EXPECT_TRUE(upsert(R"({"studentId":"ada","date":"2025-03-05","notes":null})").at("notes").is_null());
  // A blank class names none.
  EXPECT_EQ(text_of(upsert(R"({"studentId":"ada","date":"2025-03-05","classId":""})"), "_id"), classed);
  EXPECT_EQ(text_of(upsert(R"({"studentId":"ada","date":"2025-03-05","classId":" "})"), "_id"), classed);
  EXPECT_EQ(register_().size(), 1u);
  // Another school's record of the same student and day is never matched.
  put_collection("school_attendance", R"([{"_id":"theirs","orgId":"other-school","studentId":"bo","date":"2025-03-05"}])");
  EXPECT_NE(text_of(upsert(R"({"studentId":"bo","date":"2025-03-05"})"), "_id"), "theirs");
  // put_collection replaced the whole register, so Ada's mark is gone and the two rows are the
  // other school's at index 0 and Bo's new one at index 1.
  EXPECT_EQ(register_().size(), 2u);
  EXPECT_FALSE(register_()[0].as_object().contains("status"));
  // This save lands on the mark Bo already has, and the answer still carries no updatedAt.
  EXPECT_FALSE(upsert(R"({"studentId":"bo","date":"2025-03-05"})").as_object().contains("updatedAt"));

  // A bulk save naming the class twice takes the mark of no class over once.
  const std::string bos = text_of(register_()[1], "_id");
  // The first entry turns Bo's classless mark into one of 1A under a new id, which is why the old
  // id is read beforehand. The second entry finds that 1A mark and changes it, so two entries make
  // a count of 1.
  EXPECT_EQ(to_compact_json(data("attendance_bulk_upsert_cmd",
                                 R"({"entries":[{"studentId":"bo","date":"2025-03-05","classId":"1A"},)"
                                 R"({"studentId":"bo","date":"2025-03-05","classId":"1A","status":"late"}]})")),
            R"({"count":1})");
  ASSERT_EQ(register_().size(), 2u);
  EXPECT_EQ(text_of(register_()[1], "status"), "late");
  std::vector<std::string> deleted;
  for (const json::value& entry : collection("sync_queue")) {
    if (text_of(entry, "operation") == "delete") deleted.push_back(text_of(entry, "documentId"));
  }
  // Each replaced id is queued for deletion once, in the order of the saves. The 1A mark of Ada is
  // absent although put_collection dropped it: only the commands' own replacements show up here.
  EXPECT_EQ(deleted, (std::vector<std::string>{plain, bos}));
}

// A mark given no class is of the class the pupil was in that day.
TEST_F(Attendance, AMarkGivenNoClassIsOfThePupilsClassThatDay) {
  // The pupil's current classId is 2B while the history ends in no class. The two disagree on
  // purpose: the April date below comes out without a class, so it is the history that decides.
  put_collection("school_students", R"([{"_id":"cy","orgId":")" + company_ + R"(","classId":"2B","enrollmentHistory":[)"
                                    R"({"classId":"1A","status":"active","from":"2025-01-06T08:00:00.000Z"},)"
                                    R"({"classId":"2B","status":"active","from":"2025-03-04T10:00:00.000Z"},)"
                                    R"({"classId":null,"status":"active","from":"2025-04-01T08:00:00.000Z"}]}])");
  // The class is that of the last history entry begun by the end of the day. On 2025-03-04 the
  // move to 2B happens at 10:00, and the whole day counts as 2B; on 2025-03-03 the January entry
  // for 1A still holds.
  const std::pair<std::string_view, std::optional<std::string_view>> days[] = {
      {"2024-12-02", "1A"},  // before the history begins: its first class
      {"2025-03-03", "1A"},
      {"2025-03-04", "2B"},  // moved that day
      {"2025-03-31", "2B"},
      {"2025-04-02", std::nullopt},  // in no class
  };
  for (const auto& [date, klass] : days) {
    const json::value mark = upsert(R"({"studentId":"cy","date":")" + std::string(date) + R"("})");
    EXPECT_EQ(text_member(mark, "classId"), klass) << date;
    // The class named or taken, the same mark.
    if (klass) {
      // Naming the class outright must reach the same id, which shows that the class taken from
      // the history is part of the mark's identity and not just added to the answer.
      EXPECT_EQ(text_of(upsert(R"({"studentId":"cy","classId":")" + std::string(*klass) + R"(","date":")" +
                               std::string(date) + R"("})"),
                        "_id"),
                text_of(mark, "_id"))
          << date;
    }
  }
  // One record for each of the five days; the four repeat saves with the class named added none.
  EXPECT_EQ(register_().size(), 5u);
}

TEST_F(Attendance, OnePupilsMarkForADayAndClassIsOneRecordWhateverTheIdsSpelling) {
  // Both ids are 24 hexadecimal digits with letters among them, so changing the case really gives
  // a different text.
  constexpr std::string_view kPupil = "5f1e0a2b3c4d5e6f7a8b9c0d";
  constexpr std::string_view kClass = "6a1b2c3d4e5f60718293a4b5";
  put_collection("school_students", R"([{"_id":")" + std::string(kPupil) + R"(","orgId":")" + company_ + R"("}])");
  const std::string first = text_of(upsert(R"({"studentId":")" + std::string(kPupil) + R"(","classId":")" +
                                           std::string(kClass) + R"(","date":"2025-03-05"})"),
                                    "_id");
  // Upper case, stray spaces and the $oid object form, each applied to both ids. These are bare
  // members without braces, so the same fragment serves the single save and the bulk list.
  const std::string spellings[] = {
      R"("studentId":"5F1E0A2B3C4D5E6F7A8B9C0D","classId":"6A1B2C3D4E5F60718293A4B5")",
      R"("studentId":" 5f1e0a2b3c4d5e6f7a8b9c0d","classId":"6a1b2c3d4e5f60718293a4b5 ")",
      R"("studentId":{"$oid":"5f1e0a2b3c4d5e6f7a8b9c0d"},"classId":{"$oid":"6A1B2C3D4E5F60718293A4B5"})",
  };
  std::string bulk;
  for (const std::string& spelling : spellings) {
    EXPECT_EQ(text_of(upsert("{" + spelling + R"(,"date":"2025-03-05","status":"late"})"), "_id"), first) << spelling;
    // The brackets around the right-hand part are needed: without them the comma and the "{" would
    // be two character pointers, which C++ cannot add.
    bulk += (bulk.empty() ? "" : ",") + ("{" + spelling + R"(,"date":"2025-03-05"})");
  }
  // Three entries in three spellings are one record, so the count is 1.
  EXPECT_EQ(to_compact_json(data("attendance_bulk_upsert_cmd", R"({"entries":[)" + bulk + "]}")), R"({"count":1})");
  ASSERT_EQ(register_().size(), 1u);
  // The stored ids keep the plain lower-case form after saves in every other spelling, so a later
  // search by text still finds them.
  EXPECT_EQ(text_of(register_()[0], "studentId"), kPupil);
  EXPECT_EQ(text_of(register_()[0], "classId"), kClass);
  EXPECT_EQ(data("attendance_get_stats_cmd", R"({"date":"2025-03-05"})").at("total"), 1);
}

TEST_F(Attendance, BulkUpsertKeepsTheEntriesBeforeAFailure) {
  synchronise();
  std::string pupils;
  for (const char* id : {"a", "b", "c", "d", "e"}) {
    pupils += (pupils.empty() ? "" : ",") + (R"({"_id":")" + std::string(id) + R"(","orgId":")" + company_ + "\"}");
  }
  put_collection("school_students", "[" + pupils + "]");
  // The third entry has no date. The save stops there: a and b, which come before it, stay stored,
  // and d and e are never reached although they are valid.
  EXPECT_EQ(error("attendance_bulk_upsert_cmd",
                  R"({"entries":[{"studentId":"a","date":"2025-03-06"},{"studentId":"b","date":"2025-03-06"},{"studentId":"c"},)"
                  R"({"studentId":"d","date":"2025-03-06"},{"studentId":"e","date":"2025-03-06"}]})"),
            "date is required");
  std::vector<std::string> stored;
  for (const auto& record : register_()) stored.push_back(text_of(record, "studentId"));
  EXPECT_EQ(stored, (std::vector<std::string>{"a", "b"}));
  // Both kept marks are queued for the sync as well, even though the command as a whole answered
  // with an error.
  EXPECT_EQ(queued("school_attendance"), 2u);

  // Repeating an entry that a failed save had already stored is harmless: a is found by pupil and
  // day and changed, not added again.
  EXPECT_EQ(to_compact_json(data("attendance_bulk_upsert_cmd",
                                 R"({"entries":[{"studentId":"a","date":"2025-03-06","status":"absent"},)"
                                 R"({"studentId":"c","date":"2025-03-06"},{"studentId":"c","date":"2025-03-06","status":"late"}]})")),
            R"({"count":2})");  // the records stored: c given twice is one
  ASSERT_EQ(register_().size(), 3u);
  // A changed mark keeps its place and a new one goes to the end, so a is still at index 0 and c,
  // carrying its second entry's status, is at index 2.
  EXPECT_EQ(text_of(register_()[0], "status"), "absent");
  EXPECT_EQ(text_of(register_()[2], "status"), "late");
  // A stored record given twice is changed twice: the second change keeps what the first set.
  data("attendance_bulk_upsert_cmd", R"({"entries":[{"studentId":"a","date":"2025-03-06","notes":"n"},)"
                                     R"({"studentId":"a","date":"2025-03-06","status":"late"}]})");
  ASSERT_EQ(register_().size(), 3u);
  EXPECT_EQ(text_of(register_()[0], "notes"), "n");
  EXPECT_EQ(text_of(register_()[0], "status"), "late");
  // An entry that is no object gets the same message as a single save whose input is no object.
  EXPECT_EQ(error("attendance_bulk_upsert_cmd", R"({"entries":[7]})"), "Invalid attendance payload");
  EXPECT_EQ(error("attendance_bulk_upsert_cmd", R"({"entries":[{"studentId":"d","date":"2025-03-07"},)"
                                                R"({"studentId":"zz","date":"2025-03-07"}]})"),
            "Student not found");
  EXPECT_EQ(register_().size(), 4u);  // d, before the unknown pupil
  EXPECT_EQ(to_compact_json(data("attendance_bulk_upsert_cmd", R"({"entries":[]})")), R"({"count":0})");
  // A list is required, so an object is turned away. Only the presence of a rejection is checked,
  // not its wording.
  EXPECT_FALSE(rejection("attendance_bulk_upsert_cmd", R"({"entries":{}})").empty());

  // The access check runs for an empty list too.
  sign_in_as_member();
  // Kept last, because the sign-in above leaves a user without the attendance module for whatever
  // follows.
  EXPECT_EQ(error("attendance_bulk_upsert_cmd", R"({"entries":[]})"),
            "Access denied: you are not assigned the attendance module");
}

TEST_F(Attendance, ListDeleteAndTheOrganisationRule) {
  put_collection("school_attendance",
                 R"([{"_id":"a","orgId":")" + company_ + R"(","studentId":"ada","date":"2025-03-03","classId":"1A"},)"
                 R"({"_id":"b","orgId":")" + company_ + R"(","studentId":"bo","date":"2025-03-03T08:00:00Z"},)"
                 R"({"_id":"c","orgId":")" + company_ + R"(","studentId":"bo","date":"2025-03-04"},)"
                 R"({"_id":"d","orgId":")" + company_ + R"(","studentId":"bo","date":"2025-03-03"},)"
                 R"({"_id":"e","orgId":")" + company_ + R"(","studentId":"ada","date":""},)"
                 R"({"_id":"theirs","orgId":"other-school","studentId":"ada","date":"2025-03-03"}])");
  // Newest first, compared as text: the date with a time sorts after the bare 2025-03-03 and so is
  // listed before it, and the empty date comes last. Equal dates, a and d, stay in stored order.
  // The other school's record is left out.
  EXPECT_EQ(ids(data("attendance_get_cmd")), (std::vector<std::string>{"c", "b", "a", "d", "e"}));
  // The date filter wants the exact text, so b, stamped 08:00 on the same day, does not match.
  EXPECT_EQ(ids(data("attendance_get_cmd", R"({"filters":{"date":"2025-03-03"}})")), (std::vector<std::string>{"a", "d"}));
  // Filters may also come as a list by position, with the date second and the class third; a null
  // leaves that position unfiltered.
  EXPECT_EQ(ids(data("attendance_get_cmd", R"({"filters":[null,"2025-03-03","1A",null]})")),
            (std::vector<std::string>{"a"}));
  // An empty date is a real filter value that finds the record with an empty date. It does not
  // mean "no filter".
  EXPECT_EQ(ids(data("attendance_get_cmd", R"({"filters":{"date":""}})")), (std::vector<std::string>{"e"}));
  // Naming another school is refused outright instead of giving an empty list.
  EXPECT_EQ(error("attendance_get_cmd", R"({"filters":{"orgId":"other-school"}})"), "Cannot access another organization");
  EXPECT_FALSE(rejection("attendance_get_cmd", R"({"filters":{"date":3}})").empty());

  // Records a and d match the day exactly and b does not. Neither has a status, so both are in the
  // total and in none of the four counts.
  EXPECT_EQ(to_compact_json(data("attendance_get_stats_cmd", R"({"date":"2025-03-03"})")),
            R"({"total":2,"present":0,"absent":0,"late":0,"excused":0})");
  EXPECT_EQ(data("attendance_get_stats_cmd", R"({"date":"2025-03-03","classId":"1A"})").at("total"), 1);
  // The class is optional for these figures, but the date is not.
  EXPECT_FALSE(rejection("attendance_get_stats_cmd", R"({"classId":"1A"})").empty());

  // Another school's record is answered like one that does not exist, and like one already deleted
  // two lines on.
  EXPECT_EQ(error("attendance_delete_cmd", R"({"recordId":"theirs"})"), "Attendance record not found");
  EXPECT_EQ(call("attendance_delete_cmd", R"({"recordId":"a"})").text, R"({"success":true,"data":null})");
  EXPECT_EQ(error("attendance_delete_cmd", R"({"recordId":"a"})"), "Attendance record not found");
  // Six records were put and only a was removed, so the refused deletes changed nothing.
  EXPECT_EQ(register_().size(), 5u);
}

// Adds a school calendar and calls attendance_term_stats directly with a fixed time, so the
// figures do not depend on the day the tests run.
class AttendanceTerm : public Attendance {
 protected:
  // A school calendar with one term, 2025-01-06 to 2025-04-30, and "now" inside it.
  void SetUp() override {
    Attendance::SetUp();
    put_collection("school_settings", R"([{"_id":"s","orgId":")" + company_ +
                                          R"(","academicCalendar":[{"name":"Term 1","startDate":"2025-01-06",)"
                                          R"("endDate":"2025-04-30"}]}])");
    // The function takes its caller as an argument, so the tests hand it the owner and the school
    // directly.
    caller_ = Caller{{}, owner_id_, company_};
  }

  // Replaces the register with one mark per status, all in class 1A, and returns the term's
  // figures, narrowed to klass if one is given. Each call starts afresh, so a test may call it
  // repeatedly.
  json::object figures(const std::vector<std::string>& statuses, std::optional<std::string_view> klass = {}) {
    std::string records = "[";
    for (std::size_t i = 0; i < statuses.size(); ++i) {
      // The day runs from 1 to 9 and then starts again (i = 8 gives 09, i = 9 gives 01), which
      // keeps the date at two digits and inside the term for any number of statuses.
      records += (i ? "," : "") + std::string(R"({"_id":"r)") + std::to_string(i) + R"(","orgId":")" + company_ +
                 R"(","studentId":"s","classId":"1A","date":"2025-02-0)" + std::to_string(i % 9 + 1) +
                 R"(","status":")" + statuses[i] + R"("})";
    }
    put_collection("school_attendance", records + "]");
    auto stats = attendance_term_stats(app_, caller_, klass, kFebruary2025);
    EXPECT_TRUE(stats.ok());
    // EXPECT_TRUE does not stop the test, so a failed result must not be dereferenced here; an
    // empty object is returned instead.
    return stats.ok() ? *stats : json::object{};
  }

  // Milliseconds since the Unix epoch, at midnight UTC.
  static constexpr std::int64_t kFebruary2025 = 1738800000000;  // 2025-02-06
  Caller caller_;
};

TEST_F(AttendanceTerm, TheRateIsAWholePercentageRoundedAtAHalf) {
  // Only "present" counts towards the rate, over all records: 1 of 8 is 12.5 and gives 13, and 2
  // of 3 gives 67 because "late" adds nothing. With no records the rate is 0 rather than a
  // division by zero.
  const std::pair<std::vector<std::string>, double> cases[] = {
      {{"present", "absent", "absent", "absent", "absent", "absent", "absent", "absent"}, 13.0},  // 12.5
      {{"present", "present", "late"}, 67.0},
      {{"present", "excused", "absent"}, 33.0},
      {{"late", "sick"}, 0.0},
      {{}, 0.0},
  };
  for (const auto& [statuses, rate] : cases) {
    json::object stats = figures(statuses);
    EXPECT_DOUBLE_EQ(stats.at("attendanceRate").as_double(), rate) << statuses.size();
    EXPECT_EQ(stats.at("total"), static_cast<std::int64_t>(statuses.size()));
  }
  json::object stats = figures({"present", "sick"});
  // "sick" gets no key of its own. It still counts in the total, which makes the rate 1 of 2.
  EXPECT_EQ(keys_in(stats), (std::vector<std::string>{"total", "present", "absent", "late", "excused",
                                                      "attendanceRate", "term"}));
  EXPECT_EQ(to_compact_json(stats.at("total")), "2");
  // The rate is written as a floating-point number even when whole, while the total above is
  // written as an integer.
  EXPECT_EQ(to_compact_json(stats.at("attendanceRate")), "50.0");
  EXPECT_EQ(text_of(stats.at("term"), "startDate"), "2025-01-06");
  EXPECT_EQ(text_of(stats.at("term"), "endDate"), "2025-04-30");
  // The record made by figures is of 1A, so asking for 2B finds none.
  EXPECT_EQ(figures({"present"}, "2B").at("total"), 0);
}

TEST_F(AttendanceTerm, OnlyRecordsDatedWithinTheTermCount) {
  put_collection("school_attendance",
                 R"([{"_id":"1","orgId":")" + company_ + R"(","date":"2025-04-30","status":"present"},)"
                 R"({"_id":"2","orgId":")" + company_ + R"(","date":"2025-04-30T08:00:00Z","status":"present"},)"
                 R"({"_id":"3","orgId":")" + company_ + R"(","date":"2025-01-06","status":"absent"},)"
                 R"({"_id":"4","orgId":")" + company_ + R"(","date":"2025-01-05","status":"present"},)"
                 R"({"_id":"5","orgId":")" + company_ + R"(","date":"","status":"present"},)"
                 R"({"_id":"6","orgId":")" + company_ + R"(","status":"present"},)"
                 R"({"_id":"7","orgId":"other-school","date":"2025-02-01","status":"present"}])");
  auto stats = attendance_term_stats(app_, caller_, std::nullopt, kFebruary2025);
  ASSERT_TRUE(stats.ok());
  // Counted are 1 and 3, on the last and the first day of the term. Left out are 2, at 08:00 on
  // the last day, 4, a day early, 5 and 6, without a date, and 7, of another school.
  EXPECT_EQ(stats->at("total"), 2);
  EXPECT_EQ(stats->at("present"), 1);
  EXPECT_EQ(stats->at("absent"), 1);
  // The command answers the same shape at the current time.
  json::value now = data("attendance_get_term_stats_cmd", R"({"classId":null})");
  // No figures are checked, as they hang on the day the test runs. The term is expected to be an
  // object even when that day lies outside the calendar's one term.
  EXPECT_TRUE(now.at("term").is_object());
}

// Every command that takes a date takes a day alone; a stored date that names
// no day (old data, a sync) is left out of the term's figures.
TEST_F(AttendanceTerm, ADateThatIsNoDayIsRefusedAndLeftOutOfTheFigures) {
  constexpr std::string_view kRefusal = "date must be a date (YYYY-MM-DD)";
  // A day zero, trailing text, no date at all, 29 February in a common year and a full timestamp.
  // The leap-year 2024-02-29 is accepted further down.
  const char* refused[] = {"2025-02-00", "2025-02-17 x", "garbage", "2025-02-29", "2025-02-17T08:00:00Z"};
  for (std::string_view date : refused) {
    const std::string entry = R"({"studentId":"ada","date":")" + std::string(date) + R"("})";
    EXPECT_EQ(error("attendance_upsert_cmd", R"({"input":)" + entry + "}"), kRefusal) << date;
    EXPECT_EQ(error("attendance_bulk_upsert_cmd", R"({"entries":[)" + entry + "]}"), kRefusal) << date;
    EXPECT_EQ(error("attendance_get_stats_cmd", R"({"date":")" + std::string(date) + R"("})"), kRefusal) << date;
  }
  // The bulk save is refused on its only entry, so here nothing comes before the failure that
  // could be kept.
  EXPECT_TRUE(register_().empty());
  EXPECT_EQ(text_of(upsert(R"({"studentId":"ada","date":"2024-02-29"})"), "date"), "2024-02-29");

  std::string records = "[";
  for (std::string_view date :
       {"2025-02-00", "2025-02-17 x", "garbage", "2025-02-29", "2025-02-17T00:00:00+99:00", "2025-02-03"}) {
    // Each record ends in a comma, and the one appended after the loop closes the list.
    records += R"({"orgId":")" + company_ + R"(","studentId":"s","date":")" + std::string(date) + R"(","status":"present"},)";
  }
  records += R"({"orgId":")" + company_ + R"(","studentId":"s","date":"2025-02-04T08:00:00Z","status":"absent"}])";
  put_collection("school_attendance", records);
  auto stats = attendance_term_stats(app_, caller_, std::nullopt, kFebruary2025);
  ASSERT_TRUE(stats.ok());
  // Only 2025-02-03 and the timestamp of 2025-02-04 count. A date with a time is refused from a
  // command, yet read as its day when already stored; the one with the offset +99:00 is not.
  EXPECT_EQ(stats->at("total"), 2);
  EXPECT_EQ(stats->at("present"), 1);
  EXPECT_EQ(stats->at("absent"), 1);
}

// The figures read the register's stored text: escaped texts count as the
// texts they spell, a key given twice as its last value, and anything else
// (another school's, a number for a status, an entry that is no object) not.
TEST_F(AttendanceTerm, StoredFormsCountAsTheirValues) {
  const std::string mine = R"("orgId":")" + company_ + R"(")";
  const std::string plaintext =
      "[{" + mine + R"(,"classId":"1\u0041","date":"2025-02-03","status":"pr\u0065sent"},)" + "{" + mine +
      R"(,"classId":"1A","date":"2025\u002d02\u002d04","status":"present","status":"late"},)" + "{" + mine +
      R"(,"classId":"1A","date":"2025-02-05","status":7},)" + "{" + mine +
      R"(,"classId":"1B","date":"2025-02-05","status":"absent"},)" +
      R"({"orgId":"other-school","classId":"1A","date":"2025-02-05","status":"absent"},5,)" + "{" + mine +
      R"( , "classId" : "1A" , "date" : "2025-02-06" , "status" : "excused" }])";
  const std::string file_name = local_collection_file_name("school_attendance");
  // The file is written directly, so the escapes, the doubled key and the spacing are stored
  // exactly as typed. The stream is a temporary that closes at the end of this statement, before
  // the figures are read.
  std::ofstream(app_.db_dir() / file_name, std::ios::binary | std::ios::trunc) << sealed_envelope(plaintext, file_name);
  auto stats = attendance_term_stats(app_, caller_, "1A", kFebruary2025);
  ASSERT_TRUE(stats.ok());
  // The named counts add up to 3. The fourth record is the one with status 7, which is in the
  // class and the term but has no status that can be counted.
  EXPECT_EQ(stats->at("total"), 4);
  EXPECT_EQ(stats->at("present"), 1);
  EXPECT_EQ(stats->at("late"), 1);
  EXPECT_EQ(stats->at("excused"), 1);
  EXPECT_EQ(stats->at("absent"), 0);
}

}  // namespace
}  // namespace oak::testing
