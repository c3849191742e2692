// Two copies of a school's settings meeting: their begun terms united, one
// entry a term, and the kept copy's calendar deciding as its save would
// have; the same whichever order the copies meet in.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "sync/engine/term_history_union.hpp"

namespace oak {
namespace {

// A copy of the settings: its calendar, its term history and when its last
// save decided the terms.
std::string settings_copy(std::string_view calendar, std::string_view history, std::string_view saved_at) {
  return R"({"_id":"s","orgId":"s1","version":4,"academicCalendar":[)" + std::string(calendar) +
         R"(],"termsSavedAt":")" + std::string(saved_at) + R"(","termHistory":[)" + std::string(history) + "]}";
}

// The united history, an entry a line: "<id> <start>..<end>[ out][ first:<start>][ merged:<ids>]".
std::vector<std::string> united_lines(const json::value& other, const json::value& kept, bool kept_first) {
  const std::array<const json::value*, 2> copies = kept_first ? std::array{&kept, &other} : std::array{&other, &kept};
  const std::optional<json::value> united = with_united_terms(copies, kept);
  const json::value& record = united ? *united : kept;
  std::vector<std::string> lines;
  for (const json::value& term : record.at("termHistory").as_array()) {
    std::string line = std::string(text_member(term, "_id").value_or("")) + " " +
                       std::string(text_member(term, "startDate").value_or("")) + ".." +
                       std::string(text_member(term, "endDate").value_or(""));
    if (flag_member(term.as_object(), "takenOut")) line += " out";
    if (const auto first = text_member(term, "firstStartDate")) line += " first:" + std::string(*first);
    if (const json::value* merged = member_of(term, kMergedTermIdsKey)) line += " merged:" + to_compact_json(*merged);
    lines.push_back(std::move(line));
  }
  return lines;
}

constexpr std::string_view kUnionTerm3Calendar = R"({"_id":"t3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-12-31"})";
constexpr std::string_view kUnionTerm3 =
    R"({"_id":"t3","label":"Term 3","startDate":"2026-09-07","endDate":"2026-12-31","begunAt":"2026-09-07T08:00:00.000Z"})";
// Exam entered on its first day on each device, under ids of its own.
std::string exam_calendar_entry(std::string_view id) {
  return R"({"_id":")" + std::string(id) + R"(","name":"Exam","startDate":"2026-12-18","endDate":"2026-12-19"})";
}
std::string exam_entry(std::string_view id, std::string_view begun, std::string_view extra = "") {
  return R"({"_id":")" + std::string(id) + R"(","label":"Exam","startDate":"2026-12-18","endDate":"2026-12-19","begunAt":")" +
         std::string(begun) + R"(","broughtIn":true)" + std::string(extra) + "}";
}
constexpr std::string_view kMorning = "2026-12-18T08:00:00.000Z";
constexpr std::string_view kNoon = "2026-12-18T12:00:00.000Z";

struct UnionCase {
  const char* name;
  std::string other;  // the copy that loses
  std::string kept;   // the copy the merge keeps
  std::vector<std::string> united;
};

class TermHistoryUnion : public ::testing::TestWithParam<UnionCase> {};

TEST_P(TermHistoryUnion, UnitesAlikeInEitherOrder) {
  const json::value other = json::parse(GetParam().other);
  const json::value kept = json::parse(GetParam().kept);
  EXPECT_EQ(united_lines(other, kept, true), GetParam().united);
  EXPECT_EQ(united_lines(other, kept, false), GetParam().united);
}

const std::string kUnionCalendarWithA = std::string(kUnionTerm3Calendar) + "," + exam_calendar_entry("ea");
const std::string kUnionCalendarWithB = std::string(kUnionTerm3Calendar) + "," + exam_calendar_entry("eb");

INSTANTIATE_TEST_SUITE_P(
    Table, TermHistoryUnion,
    ::testing::Values(
        // Each device began the same term under its own id: one term, the
        // one begun first kept, the other's id merged into it.
        UnionCase{"same term under two ids",
                  settings_copy(kUnionCalendarWithA, std::string(kUnionTerm3) + "," + exam_entry("ea", kMorning), kMorning),
                  settings_copy(kUnionCalendarWithB, std::string(kUnionTerm3) + "," + exam_entry("eb", kNoon), kNoon),
                  {"t3 2026-09-07..2026-12-31", R"(ea 2026-12-18..2026-12-19 merged:["eb"])"}},
        // An older copy bringing back an id merged away adds nothing.
        UnionCase{"an id merged away comes back",
                  settings_copy(kUnionCalendarWithB, exam_entry("eb", kNoon), kNoon),
                  settings_copy(kUnionCalendarWithA, exam_entry("ea", kMorning, R"(,"mergedIds":["eb"])"), kNoon),
                  {R"(ea 2026-12-18..2026-12-19 merged:["eb"])"}},
        // Copies of one entry, only one of which has the ids merged into it
        // (a third device's copy from before the merge): they stay merged.
        UnionCase{"one entry, the ids merged into it on one copy only",
                  settings_copy(kUnionCalendarWithA, exam_entry("ea", kMorning), kMorning),
                  settings_copy(kUnionCalendarWithA, exam_entry("ea", kMorning, R"(,"mergedIds":["eb","ec"])"), kNoon),
                  {R"(ea 2026-12-18..2026-12-19 merged:["eb","ec"])"}},
        UnionCase{"one entry, each copy with ids of its own merged into it",
                  settings_copy(kUnionCalendarWithA, exam_entry("ea", kMorning, R"(,"mergedIds":["ec"])"), kMorning),
                  settings_copy(kUnionCalendarWithA, exam_entry("ea", kMorning, R"(,"mergedIds":["eb"])"), kNoon),
                  {R"(ea 2026-12-18..2026-12-19 merged:["eb","ec"])"}},
        // Another device's taken-out copy, or a term of another name, stays apart.
        UnionCase{"a taken-out copy of the same dates",
                  settings_copy(kUnionTerm3Calendar, exam_entry("ea", kMorning, R"(,"takenOut":true)"), kMorning),
                  settings_copy(kUnionCalendarWithB, exam_entry("eb", kNoon), kNoon),
                  {"ea 2026-12-18..2026-12-19 out", "eb 2026-12-18..2026-12-19"}},
        UnionCase{"another name on the same dates",
                  settings_copy(kUnionCalendarWithA, exam_entry("ea", kMorning), kMorning),
                  settings_copy(std::string(kUnionTerm3Calendar) + R"(,{"_id":"eb","name":"Mocks","startDate":"2026-12-18","endDate":"2026-12-19"})",
                          R"({"_id":"eb","label":"Mocks","startDate":"2026-12-18","endDate":"2026-12-19","begunAt":"2026-12-18T12:00:00.000Z"})",
                          kNoon),
                  {"ea 2026-12-18..2026-12-19", "eb 2026-12-18..2026-12-19"}},
        // The kept copy's save did not know a term the other brought in, and
        // its calendar does not hold it: that save takes it out. Brought in
        // the day of the save, it is no term, and keeps no start it began with.
        UnionCase{"dropped the day it was brought in",
                  settings_copy(kUnionCalendarWithA,
                                std::string(kUnionTerm3) + "," +
                                    exam_entry("ea", kMorning, R"(,"firstStartDate":"2026-12-17")"),
                                kMorning),
                  settings_copy(kUnionTerm3Calendar, kUnionTerm3, kNoon),
                  {"t3 2026-09-07..2026-12-31", "ea 2026-12-18..2026-12-19 out"}},
        // Begun on an earlier day, it keeps its charge and ends the day before.
        UnionCase{"dropped a day later",
                  settings_copy(kUnionCalendarWithA, exam_entry("ea", kMorning), kMorning),
                  settings_copy(kUnionTerm3Calendar, kUnionTerm3, "2026-12-19T09:00:00.000Z"),
                  {"t3 2026-09-07..2026-12-31", "ea 2026-12-18..2026-12-18"}},
        // Ended before the save, it stays as it was charged.
        UnionCase{"ended before the save",
                  settings_copy(kUnionCalendarWithA, exam_entry("ea", kMorning), kMorning),
                  settings_copy(kUnionTerm3Calendar, kUnionTerm3, "2026-12-21T09:00:00.000Z"),
                  {"t3 2026-09-07..2026-12-31", "ea 2026-12-18..2026-12-19"}},
        // The kept calendar holds it under another id (entered anew), or it
        // was never a calendar's term (the structure's): it stays begun.
        UnionCase{"held by the kept calendar under another id",
                  settings_copy(kUnionCalendarWithA, exam_entry("ea", kMorning), kMorning),
                  settings_copy(kUnionCalendarWithB, kUnionTerm3, "2026-12-18T07:00:00.000Z"),
                  {"t3 2026-09-07..2026-12-31", "ea 2026-12-18..2026-12-19"}},
        UnionCase{"held by the kept calendar under its name, re-dated",
                  settings_copy(kUnionCalendarWithA, exam_entry("ea", kMorning), kMorning),
                  settings_copy(std::string(kUnionTerm3Calendar) +
                                    R"(,{"_id":"eb","name":"Exam","startDate":"2026-12-19","endDate":"2026-12-20"})",
                                kUnionTerm3, kNoon),
                  {"t3 2026-09-07..2026-12-31", "ea 2026-12-18..2026-12-19"}},
        UnionCase{"a term the structure began",
                  settings_copy("", R"({"_id":"2026-T3","label":"Term 3 · Sep–Dec 2026","startDate":"2026-09-01","endDate":"2026-12-31","begunAt":"2026-09-02T08:00:00.000Z"})", kMorning),
                  settings_copy(kUnionTerm3Calendar, kUnionTerm3, kNoon),
                  {"2026-T3 2026-09-01..2026-12-31", "t3 2026-09-07..2026-12-31"}}),
    [](const ::testing::TestParamInfo<UnionCase>& info) {
      std::string name;
      for (const char c : std::string_view(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace oak
