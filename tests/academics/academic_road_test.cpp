// The road every academic record kind shares, as one table over the six
// kinds: payload, patch and not-found messages, protected keys, null in a
// patch, ids in text and $oid form, another school's records, store failures,
// the filter records' array form and the module gate.
#include <map>

#include "academics/academics_fixture.hpp"
#include "lib/command_table.hpp"

namespace oak::testing {
namespace {

// The commands and expected texts of one record kind, so the tests can run the same steps over the
// whole table.
struct RecordKindCase {
  std::string collection;
  std::string list;
  std::string create;
  std::string update;  // empty: results are only upserted
  std::string remove;
  // The argument under which the delete command, and the update command if there is one, takes the
  // record's id.
  std::string id_key;
  std::string payload_message;
  std::string not_found_message;
  std::string valid_input;
  // The exams and results rows name the same command, so its figures must fail when either of the
  // two files is damaged.
  std::string stats;
};

// The inputs lean on stored records: the result names exam e1 from SetUp() and student st1 from
// the fixture, and the timetable slot names class c1. Changing those ids breaks the creates below.
const RecordKindCase kKinds[] = {
    {"school_exams", "exams_get_cmd", "exams_create_cmd", "exams_update_cmd", "exams_delete_cmd", "examId",
     "Invalid exam payload", "Exam not found", R"({"title":"Mid","kind":"test","examDate":"2026-03-01"})",
     "exams_get_stats_cmd"},
    {"school_exam_results", "exams_get_results_cmd", "exams_upsert_result_cmd", "", "exams_delete_result_cmd",
     "resultId", "Invalid result payload", "Result not found", R"({"examId":"e1","studentId":"st1","score":40})",
     "exams_get_stats_cmd"},
    {"school_subjects", "academics_get_subjects_cmd", "academics_create_subject_cmd", "academics_update_subject_cmd",
     "academics_delete_subject_cmd", "subjectId", "Invalid subject payload", "Subject not found",
     R"({"name":"Biology"})", "academics_get_stats_cmd"},
    {"school_programmes", "academics_get_programmes_cmd", "academics_create_programme_cmd",
     "academics_update_programme_cmd", "academics_delete_programme_cmd", "programmeId", "Invalid programme payload",
     "Programme not found", R"({"name":"Science","kind":"faculty"})", "academics_get_stats_cmd"},
    {"school_timetable", "timetable_get_cmd", "timetable_create_cmd", "timetable_update_cmd", "timetable_delete_cmd",
     "slotId", "Invalid timetable payload", "Timetable slot not found", R"({"day":"monday","period":1,"classId":"c1"})",
     "timetable_get_stats_cmd"},
    {"school_lms", "lms_get_cmd", "lms_create_cmd", "lms_update_cmd", "lms_delete_cmd", "itemId",
     "Invalid LMS payload", "LMS item not found", R"({"title":"Week 1","kind":"course"})", "lms_get_stats_cmd"},
};

class AcademicRoad : public AcademicsTest {
 protected:
  // Adds the exam that the results row refers to; its maxScore of 50 leaves room for that row's
  // score of 40.
  void SetUp() override {
    AcademicsTest::SetUp();
    put_collection("school_exams", R"([{"_id":"e1","orgId":")" + company_ + R"(","title":"Mock","maxScore":50}])");
  }
  // `more` is pasted in as it stands and must bring its own leading comma: for exams, "x" with
  // ,"input":[1] gives {"examId":"x","input":[1]}.
  std::string id_args(const RecordKindCase& kind, const std::string& id, const std::string& more = "") {
    return R"({")" + kind.id_key + R"(":")" + id + R"(")" + more + "}";
  }
};

TEST_F(AcademicRoad, EveryKindRefusesBadInputAndOtherSchoolsRecords) {
  for (const RecordKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.collection);
    // An array, null and a text are all valid JSON but not objects, so the command itself has to
    // answer with the kind's payload message.
    for (std::string input : {"[1]", "null", R"("text")"}) {
      EXPECT_EQ(error(kind.create, R"({"input":)" + input + "}"), kind.payload_message);
    }
    if (!kind.update.empty()) {
      // No record has the id "x", yet the expected text is about the patch: its shape is judged
      // before the record is looked up.
      EXPECT_EQ(error(kind.update, id_args(kind, "x", R"(,"input":[1])")), "Invalid patch");
    }

    // Replaces the whole collection, so the one record left belongs to another school.
    put_collection(kind.collection, R"([{"_id":"f1","orgId":"elsewhere","title":"theirs"}])");
    if (!kind.update.empty()) {
      EXPECT_EQ(error(kind.update, id_args(kind, "f1", R"(,"input":{"title":"mine"})")), kind.not_found_message);
    }
    // A foreign record and a missing one must give the same text, so the answer does not tell that
    // the id exists elsewhere.
    EXPECT_EQ(error(kind.remove, id_args(kind, "f1")), kind.not_found_message);
    EXPECT_EQ(error(kind.remove, id_args(kind, "nothing")), kind.not_found_message);
    // Comparing the full text shows that the refused calls changed nothing in the foreign record.
    EXPECT_EQ(to_compact_json(json::value(collection(kind.collection))),
              R"([{"_id":"f1","orgId":"elsewhere","title":"theirs"}])");

    // An id that is not a text never reaches the body.
    const std::string rejected = rejection(kind.remove, R"({")" + kind.id_key + R"(":5})");
    // The rejection must name the argument at fault, for example examId.
    EXPECT_NE(rejected.find(kind.id_key), std::string::npos) << rejected;
    EXPECT_NE(rejection(kind.remove, R"({")" + kind.id_key + R"(":null})"), "");
  }
}

TEST_F(AcademicRoad, APatchKeepsTheProtectedKeysAndStoresNull) {
  for (const RecordKindCase& kind : kKinds) {
    if (kind.update.empty()) continue;
    SCOPED_TRACE(kind.collection);
    // Creating through the command gives the record a real createdAt and recordedBy to compare
    // with after the patch.
    const json::value created = data(kind.create, R"({"input":)" + kind.valid_input + "}");
    const std::string id = text_of(created, "_id");
    // The patch mixes four keys that must not change with a null, which must be stored and not
    // read as a removal, and an unknown member, which must be kept.
    const json::value updated =
        data(kind.update, id_args(kind, id, R"(,"input":{"_id":"forged","orgId":"elsewhere","createdAt":"1999",)"
                                            R"("recordedBy":"someone","notes":null,"extra":[1]})"));
    EXPECT_EQ(text_of(updated, "_id"), id);
    EXPECT_EQ(text_of(updated, "orgId"), company_);
    EXPECT_EQ(updated.at("createdAt"), created.at("createdAt"));
    EXPECT_EQ(text_of(updated, "recordedBy"), owner_id_);
    EXPECT_TRUE(updated.at("notes").is_null());
    // A new member goes last, then the version the change raised.
    const std::vector<std::string> keys = keys_in(updated);
    // An assertion that stops the test, because size() - 2 on the next line would wrap around with
    // fewer than two keys.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[keys.size() - 2], "extra");
    EXPECT_EQ(keys.back(), "version");
    // The new record was appended last, so back() is the one patched; the file must hold exactly
    // what the update answered.
    EXPECT_EQ(to_compact_json(json::value(collection(kind.collection).back())), to_compact_json(updated));
  }
}

TEST_F(AcademicRoad, DeleteFindsTextAndOidIdsAndAnswersNullData) {
  for (const RecordKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.collection);
    // Two records share the id 0a1b, one as $oid and one as text, with an unrelated one between
    // them. A single delete must take both.
    put_collection(kind.collection, R"([{"_id":{"$oid":"0a1b"},"orgId":")" + company_ +
                                        R"("},{"_id":"keep","orgId":")" + company_ + R"("},{"_id":"0a1b","orgId":")" +
                                        company_ + R"("}])");
    CommandReply reply = call(kind.remove, id_args(kind, "0a1b"));
    // The raw text is compared so that `data` must be present as null, not left out.
    EXPECT_EQ(reply.text, R"({"success":true,"data":null})");
    EXPECT_EQ(to_compact_json(json::value(collection(kind.collection))), R"([{"_id":"keep","orgId":")" + company_ + R"("}])");
  }
}

TEST_F(AcademicRoad, AnUnreadableFileFailsListsWritesAndFiguresAlike) {
  for (const RecordKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.collection);
    // The exam a result needs, which the exams' round removed.
    put_collection("school_exams", R"([{"_id":"e1","orgId":")" + company_ + R"(","title":"Mock","maxScore":50}])");
    damage(kind.collection);
    // The list's own error is the reference for the create and the figures, which keeps the test
    // free of the store's wording.
    const std::string store_text = error(kind.list);
    EXPECT_FALSE(store_text.empty());
    EXPECT_EQ(error(kind.create, R"({"input":)" + kind.valid_input + "}"), store_text);
    EXPECT_EQ(error(kind.stats), store_text);

    // A file that does not exist is an empty collection.
    for (const auto& entry : fs::directory_iterator(app_.db_dir())) {
      // Matching up to the dot removes whatever files the collection has under its name, not just
      // one extension.
      if (entry.path().filename().string().starts_with(kind.collection + ".")) fs::remove(entry.path());
    }
    EXPECT_TRUE(data(kind.stats).is_object());
  }
  // The loop removed the timetable and LMS files, so these figures come from empty collections and
  // still name each count as 0.
  EXPECT_EQ(to_compact_json(data("timetable_get_stats_cmd")),
            R"({"slots":0,"classesScheduled":0,"teachersScheduled":0,"conflicts":0})");
  EXPECT_EQ(to_compact_json(data("lms_get_stats_cmd")),
            R"({"total":0,"course":0,"assignment":0,"quiz":0,"forum":0,"material":0,"published":0})");
}

TEST_F(AcademicRoad, FilterRecordsReadAsObjectsOrArraysInFieldOrder) {
  // One record per filter to be matched, two for programmes; the subject that the subjects cases
  // list comes from the fixture.
  data("exams_create_cmd", R"({"input":{"title":"A","kind":"exam","examDate":"2026-01-01","educationLevel":"primary"}})");
  data("academics_create_programme_cmd", R"({"input":{"name":"Maths 101","kind":"course"}})");
  data("academics_create_programme_cmd", R"({"input":{"name":"Arts","kind":"faculty"}})");
  data("lms_create_cmd", R"({"input":{"title":"Q","kind":"quiz","status":"published"}})");
  data("timetable_create_cmd", R"({"input":{"day":"monday","period":1,"classId":"c1"}})");
  struct FilterCase {
    std::string command;
    std::string filters;
    int listed;  // -1: the call is rejected
    // The record name the rejection must contain; empty when the case does not check it.
    std::string record;
  };
  // Arrays must have exactly as many places as the record has fields: ["exam"] is too short for
  // exams and a third entry is too many for LMS. null is accepted in a place, as in the second
  // case. "Monday" lists nothing because the stored day is "monday". Both programmes were created
  // without a level and are still found under "tertiary", so the last programmes object lists 2.
  const FilterCase cases[] = {
      {"exams_get_cmd", R"(["exam","all","primary"])", 1, ""},
      {"exams_get_cmd", R"(["exam",null,"high_school"])", 0, ""},
      {"exams_get_cmd", R"(["exam"])", -1, "ExamFilters"},
      {"exams_get_cmd", R"({"kind":5})", -1, ""},
      {"exams_get_results_cmd", R"(["all","all"])", 0, ""},
      {"exams_get_results_cmd", R"([1,2])", -1, ""},
      {"academics_get_subjects_cmd", R"(["all"])", 1, ""},
      {"academics_get_subjects_cmd", R"([])", -1, "SubjectFilters"},
      {"academics_get_programmes_cmd", R"(["course","tertiary"])", 1, ""},
      {"academics_get_programmes_cmd", R"({"kind":"all","educationLevel":"tertiary"})", 2, ""},
      {"academics_get_programmes_cmd", R"([])", -1, "ProgrammeFilters"},
      {"timetable_get_cmd", R"(["c1","monday"])", 1, ""},
      {"timetable_get_cmd", R"(["all","Monday"])", 0, ""},
      {"timetable_get_cmd", R"(["c1"])", -1, "TimetableFilters"},
      {"lms_get_cmd", R"(["all","published"])", 1, ""},
      {"lms_get_cmd", R"(["quiz","published","extra"])", -1, ""},
      {"lms_get_cmd", R"("quiz")", -1, ""},
  };
  for (const FilterCase& c : cases) {
    const std::string args = R"({"filters":)" + c.filters + "}";
    if (c.listed < 0) {
      const std::string text = rejection(c.command, args);
      EXPECT_NE(text.find("filters"), std::string::npos) << c.command << " " << text;
      // Finding an empty text succeeds at position 0, so cases without a record name pass here.
      EXPECT_NE(text.find(c.record), std::string::npos) << c.command << " " << text;
    } else {
      EXPECT_EQ(data(c.command, args).as_array().size(), static_cast<std::size_t>(c.listed)) << c.command << args;
    }
  }
}

TEST_F(AcademicRoad, EachCommandChecksItsModuleFirst) {
  std::map<std::string, int> per_module;
  std::vector<std::string> names;
  for (const auto& entry : command_table().entries()) {
    for (std::string prefix : {"exams_", "academics_", "timetable_", "lms_"}) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      if (entry->name.rfind(prefix, 0) != 0) continue;
      // Counted by the module the row declares, not by the prefix, so a command filed under
      // another module shifts these numbers.
      ++per_module[entry->access.module];
      names.push_back(entry->name);
    }
  }
  // A command added under one of the four prefixes needs its count raised here; the present total
  // is 27.
  EXPECT_EQ(per_module, (std::map<std::string, int>{{"academics", 9}, {"exams", 8}, {"lms", 5}, {"timetable", 5}}));

  sign_in_as_member();
  for (const std::string& name : names) {
    // One argument object carries the id key of all six kinds, so the same text serves each
    // command. e1 and s1 are real records, so a delete that got through would show in the counts
    // below.
    const std::string args = R"({"input":{},"examId":"e1","resultId":"r","subjectId":"s1","programmeId":"p",)"
                             R"("slotId":"t","itemId":"i"})";
    json::value reply = answer(name, args);
    EXPECT_EQ(reply.at("success"), false) << name;
  }
  // The exam from SetUp() and the fixture's subject are still the sole records: no create or
  // delete took effect for the member.
  EXPECT_EQ(collection("school_exams").size(), 1u);
  EXPECT_EQ(collection("school_subjects").size(), 1u);
}

}  // namespace
}  // namespace oak::testing
