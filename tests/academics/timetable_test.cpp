// The timetable: its create checks, the clash test on create and update, the
// patched period, and the conflict count over slots that arrived unchecked.
#include <numeric>
#include <vector>

#include "academics/academics_fixture.hpp"
#include "json/array_index.hpp"
#include "json/json_reader.hpp"
#include "json/member_readers.hpp"
#include "school/timetable/timetable_clashes.hpp"

namespace oak::testing {
namespace {

// Checks the timetable at two levels: through the commands, which refuse a slot that shares a
// class, teacher or room with a stored one, and through the clash functions called directly on
// parsed JSON. Command tests store a slot on Tuesday in period 2 and then try others against it.
// The direct tests can use slots with missing or odd members, and run the conflict count on parsed
// documents and on an index over the raw text, which must agree.
class Timetable : public AcademicsTest {
 protected:
  // The day and period are written first, so the caller's text must hold at least one member. A
  // "period" repeated in it replaces the 2, which is how a slot in another period is made.
  json::value slot(const std::string& fields) {
    return data("timetable_create_cmd", R"({"input":{"day":"tuesday","period":2,)" + fields + "}}");
  }
};

TEST_F(Timetable, CreateChecksInOrderAndWritesNothingOnFailure) {
  // The order is day, then period, then class. Days must match exactly, without capitals or
  // blanks. A period must be a JSON integer, so 3.0 and "3" fail like 0 and 13. A classId of two
  // blanks counts as given and fails at the lookup instead.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"day":"Monday","period":1,"classId":"c1"})", "day is required (monday\u2013sunday)"},
      {R"({"day":" monday","period":1,"classId":"c1"})", "day is required (monday\u2013sunday)"},
      {R"({"period":1,"classId":"c1"})", "day is required (monday\u2013sunday)"},
      {R"({"day":"sunday","period":0,"classId":"c1"})", "period must be between 1 and 12"},
      {R"({"day":"sunday","period":13,"classId":"c1"})", "period must be between 1 and 12"},
      {R"({"day":"sunday","period":"3","classId":"c1"})", "period must be between 1 and 12"},
      {R"({"day":"sunday","period":3.0,"classId":"c1"})", "period must be between 1 and 12"},
      {R"({"day":"sunday","period":12,"classId":""})", "classId is required"},
      {R"({"day":"sunday","period":12,"classId":"  "})", "Class not found"},
      {R"({"day":"sunday","period":12,"classId":"cx"})", "Class not found"},  // another school's class
  };
  for (const auto& [input, message] : cases) {
    EXPECT_EQ(error("timetable_create_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  EXPECT_TRUE(collection("school_timetable").empty());

  const json::value created = data(
      "timetable_create_cmd",
      R"({"input":{"notes":"n","room":"R1","day":"sunday","period":12,"classId":"c1","className":"ignored",)"
      R"("subjectId":"s1","subjectName":"ignored too","teacherName":"Mr Dube","other":1}})");
  // Optional members follow the fixed ones in the document's own order, whatever order the caller
  // used, and the unknown "other" is dropped.
  EXPECT_EQ(keys_in(created), (std::vector<std::string>{"_id", "orgId", "day", "period", "classId", "className",
                                                        "recordedBy", "createdAt", "updatedAt", "subjectId",
                                                        "subjectName", "teacherName", "room", "notes"}));
  // The names stored with the class and the subject win over those the caller sent.
  EXPECT_EQ(created.at("className"), "Form 1A");
  EXPECT_EQ(created.at("subjectName"), "Maths");
}

TEST_F(Timetable, TheClashTestNamesEachSharedClassTeacherAndRoom) {
  // This is the slot that each case below is measured against.
  slot(R"("classId":"c1","teacherName":"Mr Dube","room":"Lab")");
  struct ClashCase {
    std::string fields;
    std::string error;  // empty: no clash
  };
  // In the first case all three are shared, and the messages are joined with "; " in the order
  // class, teacher, room. Class c2 is free in this period, so the cases that use it isolate the
  // teacher and the room.
  const ClashCase cases[] = {
      {R"("classId":"c1","teacherName":"Mr Dube","room":"Lab")",
       "Class already has a lesson in this period; Teacher Mr Dube is already scheduled in this period; "
       "Room Lab is already booked in this period"},
      {R"("classId":"c2","teacherName":"Mr Dube")", "Teacher Mr Dube is already scheduled in this period"},
      {R"("classId":"c2","room":"Lab")", "Room Lab is already booked in this period"},
      {R"("classId":"c2","teacherName":"mr dube","room":"Lab ")", ""},  // case and blanks count
      {R"("classId":"c2","teacherName":"","room":"")", ""},
      {R"("classId":"c2","teacherName":7)", ""},  // stored, never compared
      {R"("classId":"c1","period":3)", ""},        // another period
  };
  for (const ClashCase& c : cases) {
    const std::string args = R"({"input":{"day":"tuesday","period":2,)" + c.fields + "}}";
    // Uses answer() because a case may succeed or fail, and the whole reply is needed to tell
    // which.
    json::value reply = answer("timetable_create_cmd", args);
    if (c.error.empty()) {
      EXPECT_EQ(reply.at("success"), true) << c.fields;
      // An accepted slot is removed at once. Otherwise the next case with class c2 would clash
      // with it and not just with the first slot.
      data("timetable_delete_cmd", R"({"slotId":")" + text_of(reply.at("data"), "_id") + R"("})");
    } else {
      EXPECT_EQ(to_compact_json(reply.at("error")), "\"" + c.error + "\"") << c.fields;
    }
  }
  EXPECT_EQ(collection("school_timetable").size(), 1u);
}

TEST_F(Timetable, UpdateDoesNotClashWithItselfButWithOthers) {
  const std::string first = text_of(slot(R"("classId":"c1","teacherName":"Mr Dube")"), "_id");
  const std::string second = text_of(slot(R"("classId":"c2","period":3,"teacherName":"Mrs Ncube")"), "_id");
  auto update = [&](const std::string& id, const std::string& patch) {
    return answer("timetable_update_cmd", R"({"slotId":")" + id + R"(","input":)" + patch + "}");
  };
  // An empty patch leaves the slot in its own place, so this would fail if the clash test did not
  // skip the slot being updated.
  EXPECT_EQ(update(first, "{}").at("success"), true);
  EXPECT_EQ(update(second, R"({"period":2})").at("success"), true);  // another class and teacher
  // Taken after the accepted move to period 2. The refused updates that follow must leave the
  // stored text exactly as it is here.
  const std::string stored = to_compact_json(json::value(collection("school_timetable")));
  EXPECT_EQ(update(second, R"({"period":2,"teacherName":"Mr Dube"})").at("error"),
            "Teacher Mr Dube is already scheduled in this period");
  EXPECT_EQ(update(second, R"({"day":"Friday"})").at("error"), "Invalid day");
  // A patched period is held to the create's rule, so none escapes the clash test.
  for (std::string period : {"2.0", "0", "40", R"("2")", "null"}) {
    EXPECT_EQ(update(second, R"({"period":)" + period + "}").at("error"), "period must be between 1 and 12") << period;
  }
  EXPECT_EQ(to_compact_json(json::value(collection("school_timetable"))), stored);

  // An unknown class is accepted on update and keeps the stored name; a known one renames.
  const json::value unknown = update(second, R"({"classId":"nope","className":"Kept"})");
  EXPECT_EQ(unknown.at("data").at("className"), "Kept");
  // The period has to change in the same patch: the first slot already holds class c1 in period 2,
  // so staying there would be refused.
  const json::value known = update(second, R"({"classId":"c1","className":"Lost","period":4})");
  EXPECT_EQ(known.at("data").at("className"), "Form 1A");
}

TEST(TimetableConflicts, CountsEachClashingPairOnce) {
  struct CountCase {
    const char* slots;
    std::int64_t conflicts;
  };
  // The count is of pairs, not of shared things. Three equal slots make three pairs, while two
  // slots that share both class and room make one. In the third case each pair shares something
  // different: the teacher, the class or the room. Empty teacher names never meet, but two empty
  // class ids do.
  const CountCase cases[] = {
      {R"([{"day":"friday","period":1,"classId":"a"},{"day":"friday","period":1,"classId":"a"},
           {"day":"friday","period":1,"classId":"a"}])",
       3},
      {R"([{"day":"friday","period":1,"classId":"a","room":"R"},{"day":"friday","period":1,"classId":"a","room":"R"}])",
       1},
      {R"([{"day":"friday","period":1,"classId":"a","teacherName":"T"},
           {"day":"friday","period":1,"classId":"b","teacherName":"T","room":"R"},
           {"day":"friday","period":1,"classId":"a","room":"R"}])",
       3},
      {R"([{"day":"friday","period":1,"classId":"a"},{"day":"friday","period":2,"classId":"a"},
           {"day":"monday","period":1,"classId":"a"}])",
       0},
      {R"([{"day":"friday","period":1,"teacherName":"T"},{"day":"friday","period":1,"teacherName":"t"},
           {"day":"friday","period":1,"teacherName":""},{"day":"friday","period":1,"teacherName":""}])",
       0},
      // a fractional period never meets another
      {R"([{"day":"friday","period":1.0,"classId":"a"},{"day":"friday","period":1,"classId":"a"}])", 0},
      // the earlier slot of a pair reads a missing day as "" and a missing period as 0; the later one must hold them
      {R"([{"classId":"a"},{"day":"","period":0,"classId":"a"}])", 1},
      {R"([{"day":"","period":0,"classId":"a"},{"classId":"a"}])", 0},
      {R"([{"day":"friday","period":1,"classId":""},{"day":"friday","period":1,"classId":""}])", 1},
      // escaped texts meet their plain spelling; a slot that is no object counts nowhere
      {R"([{"day":"fri\u0064ay","period":1,"teacherName":"T\u00e9"},7,{"day":"friday","period":1,"teacherName":"Té"}])",
       1},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(count_timetable_conflicts(parse_json(c.slots)->as_array()), c.conflicts) << c.slots;
    // The same count on a read's index, as the timetable figures take it.
    std::string text = c.slots;
    // The true length is noted before the padding goes on, so that the index covers the JSON alone
    // while the spaces still lie behind it in memory.
    const std::size_t size = text.size();
    text.append(kArrayIndexPadding, ' ');
    // The view is taken after the append, which may move the string's buffer. The text must not
    // change from here on, since the count below reads the index together with the same
    // characters.
    const std::optional<ArrayIndex> index = index_json_array(std::string_view(text.data(), size), kSlotClashFields);
    // The index is dereferenced below, so a failed one has to end the test here.
    ASSERT_TRUE(index) << c.slots;
    std::vector<std::size_t> positions(index->elements.size());
    // Fills in 0, 1, 2 and so on, which selects the whole array, including an element that is not
    // an object.
    std::iota(positions.begin(), positions.end(), 0);
    EXPECT_EQ(count_timetable_conflicts(IndexedDocuments{&*index, std::string_view(text.data(), size), positions}),
              c.conflicts)
        << c.slots;
  }
}

// Slots "a" and "b" belong to school "o" and both share the candidate's teacher, so the same
// message comes back twice. Slot "c" matches too but belongs to school "x" and adds none.
TEST(TimetableConflicts, TheClashTestRepeatsAMessagePerClashingSlot) {
  const json::array stored = parse_json(R"([{"_id":"a","orgId":"o","day":"friday","period":1,"teacherName":"T"},
      {"_id":"b","orgId":"o","day":"friday","period":1,"teacherName":"T"},
      {"_id":"c","orgId":"x","day":"friday","period":1,"teacherName":"T"}])")->as_array();
  const json::object candidate = parse_json(R"({"day":"friday","period":1,"teacherName":"T"})")->as_object();
  EXPECT_EQ(check_timetable_clashes(stored, "o", candidate, std::nullopt).size(), 2u);
  // The last argument names a slot to leave out, as an update does with its own. Without "a", the
  // message for "b" remains.
  EXPECT_EQ(check_timetable_clashes(stored, "o", candidate, "a").size(), 1u);
}

}  // namespace
}  // namespace oak::testing
