// A pupil's marks of one day, one naming a class and one naming none, are
// one mark: the later change is kept under the class's id, the other's id is
// given back, and until then the reads count the class's mark alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/json_members.hpp"
#include "json/json_reader.hpp"
#include "json/member_readers.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/marks_of_one_day.hpp"
#include "sync/engine/natural_splits.hpp"

namespace oak {
namespace {

json::array marks_from(std::string_view text) {
  auto value = parse_json(text);
  EXPECT_TRUE(value && value->is_array()) << text;
  return value && value->is_array() ? json::value(*value, json::storage_ptr()).as_array() : json::array();
}

const json::value* mark_by_id(const json::array& documents, std::string_view id) {
  for (const json::value& document : documents) {
    if (id_member(document, "_id") == id) return &document;
  }
  return nullptr;
}

TEST(MarksOfOneDay, TheLaterChangeStaysUnderTheClassesIdAndTheOtherGoes) {
  struct Case {
    std::string_view name;
    std::string_view of_no_class;  // the mark "n", beside the class's mark "k" (late, version 2, 09:00)
    std::string_view status;       // the status kept under "k"
    bool rewritten;
  };
  const Case cases[] = {
      {"later change of no class", R"("status":"absent","version":1,"changedAt":"2026-03-02T10:00:00.000Z")", "absent",
       true},
      {"made later, never changed", R"("status":"absent","createdAt":"2026-03-02T09:30:00.000Z")", "absent", true},
      {"earlier change of no class", R"("status":"absent","version":7,"changedAt":"2026-03-02T08:00:00.000Z")", "late",
       false},
      // At one time the sync rule decides: the greater version.
      {"same time, greater version", R"("status":"absent","version":3,"changedAt":"2026-03-02T09:00:00.000Z")",
       "absent", true},
      {"same time, smaller version", R"("status":"absent","version":1,"changedAt":"2026-03-02T09:00:00.000Z")", "late",
       false},
      {"blank class", R"("classId":"  ","status":"absent","changedAt":"2026-03-02T10:00:00.000Z")", "absent", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json::array documents = marks_from(
        R"([{"_id":"k","orgId":"s1","studentId":"p1","date":"2026-03-02","classId":"c1","status":"late","version":2,
             "createdAt":"2026-03-02T07:00:00.000Z","changedAt":"2026-03-02T09:00:00.000Z"},
            {"_id":"n","orgId":"s1","studentId":" p1 ","date":"2026-03-02",)" +
        std::string(c.of_no_class) + R"(},
            {"_id":"o","orgId":"s1","studentId":"p1","date":"2026-03-03","status":"present"},
            {"_id":"b","orgId":"s2","studentId":"p1","date":"2026-03-02","status":"present"}])");
    // The reads count one mark of the day before the merge (each read is of one school).
    const DaysWithClassMarks days = DaysWithClassMarks::of([&](const auto& use) {
      for (std::size_t i = 0; i < 3; ++i) use(ValueMembers(documents[i]));
    });
    std::vector<std::string> counted;
    for (std::size_t i = 0; i < 3; ++i) {
      if (days.counted(ValueMembers(documents[i]))) counted.push_back(id_member(documents[i], "_id").value_or(""));
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"k", "o"}));
    const std::int64_t above = std::max<std::int64_t>(2, documents[1].as_object().contains("version")
                                                             ? documents[1].at("version").to_number<std::int64_t>()
                                                             : 0);

    const MergedSplits merged = merge_natural_splits(kSchoolAttendance, documents, "s1");
    EXPECT_TRUE(merged.changed);
    EXPECT_EQ(merged.gone, std::vector<std::string>{"n"});
    EXPECT_EQ(merged.rewritten.empty(), !c.rewritten);
    ASSERT_EQ(documents.size(), 3u);  // the other day and the other school's mark stay
    EXPECT_NE(mark_by_id(documents, "o"), nullptr);
    EXPECT_NE(mark_by_id(documents, "b"), nullptr);
    const json::value* kept = mark_by_id(documents, "k");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(text_member(*kept, "status"), c.status);
    EXPECT_EQ(text_member(*kept, "classId"), "c1");
    EXPECT_EQ(text_member(*kept, "studentId"), "p1");
    // The content of the other mark is an edit above both copies.
    if (c.rewritten) EXPECT_GT(kept->at("version").to_number<std::int64_t>(), above);
    EXPECT_FALSE(merge_natural_splits(kSchoolAttendance, documents, "s1").changed);
  }
}

// Marks of two classes of which at most one had its class named by a user
// (the others' taken from a device's copy of the pupil's history) are one
// mark: under the named class's id, else the latest change's, with the
// content of the latest change.
TEST(MarksOfOneDay, MarksOfTakenClassesAreOneMark) {
  struct Case {
    std::string_view name;
    std::string_view marks;  // beside "t1": class c1 taken, "present", version 2, 09:00
    std::string_view kept_id;
    std::string_view status;
    std::vector<std::string> gone;
    bool taken;  // whether the kept mark's class is still a taken one
  };
  const Case cases[] = {
      {"later taken class", R"({"_id":"t2","classId":"c2","classTaken":true,"status":"absent","changedAt":"10"})",
       "t2", "absent", {"t1"}, true},
      {"earlier taken class", R"({"_id":"t2","classId":"c2","classTaken":true,"status":"absent","changedAt":"08"})",
       "t1", "present", {"t2"}, true},
      {"named class changed earlier", R"({"_id":"u","classId":"c2","status":"absent","changedAt":"08"})", "u",
       "present", {"t1"}, false},
      {"taken classes and no class",
       R"({"_id":"t2","classId":"c2","classTaken":true,"status":"absent","changedAt":"10"},
          {"_id":"n","status":"late","changedAt":"11"})",
       "t2", "late", {"t1", "n"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = R"([{"_id":"t1","classId":"c1","classTaken":true,"status":"present","version":2,"changedAt":"09"},)";
    text += std::string(c.marks) + "]";
    json::array documents = marks_from(text);
    for (json::value& mark : documents) {
      json::object& object = mark.as_object();
      object["orgId"] = "s1";
      object["studentId"] = "p1";
      object["date"] = "2026-03-02";
    }
    // The reads count the mark that stays, alone, before the merge.
    const DaysWithClassMarks days = DaysWithClassMarks::of([&](const auto& use) {
      for (const json::value& mark : documents) use(ValueMembers(mark));
    });
    std::vector<std::string> counted;
    for (const json::value& mark : documents) {
      if (days.counted(ValueMembers(mark))) counted.push_back(id_member(mark, "_id").value_or(""));
    }
    EXPECT_EQ(counted, std::vector<std::string>{std::string(c.kept_id)});

    const MergedSplits merged = merge_natural_splits(kSchoolAttendance, documents, "s1");
    EXPECT_TRUE(merged.changed);
    EXPECT_EQ(merged.gone, c.gone);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(id_member(documents[0], "_id"), c.kept_id);
    EXPECT_EQ(text_member(documents[0], "status"), c.status);
    EXPECT_EQ(ValueMembers(documents[0]).flag(kClassTakenKey), c.taken);
    EXPECT_FALSE(merge_natural_splits(kSchoolAttendance, documents, "s1").changed);
  }
}

TEST(MarksOfOneDay, ADayOfTwoClassesOrOfNoClassAloneIsLeftAsItIs) {
  for (std::string_view marks : {
           R"([{"_id":"k1","orgId":"s1","studentId":"p1","date":"2026-03-02","classId":"c1"},
               {"_id":"k2","orgId":"s1","studentId":"p1","date":"2026-03-02","classId":"c2"},
               {"_id":"n","orgId":"s1","studentId":"p1","date":"2026-03-02","changedAt":"2027"}])",
           R"([{"_id":"k1","orgId":"s1","studentId":"p1","date":"2026-03-02","classId":"c1"},
               {"_id":"k2","orgId":"s1","studentId":"p1","date":"2026-03-02","classId":"c2"},
               {"_id":"t","orgId":"s1","studentId":"p1","date":"2026-03-02","classId":"c3","classTaken":true}])",
           R"([{"_id":"n","orgId":"s1","studentId":"p1","date":"2026-03-02"},
               {"_id":"k","orgId":"s1","studentId":"p2","date":"2026-03-02","classId":"c1"}])"}) {
    json::array documents = marks_from(marks);
    const std::size_t before = documents.size();
    EXPECT_FALSE(merge_natural_splits(kSchoolAttendance, documents, "s1").changed) << marks;
    EXPECT_EQ(documents.size(), before);
  }
}

}  // namespace
}  // namespace oak
