/*
 * Pins how the current school term is chosen from a school's settings and a given instant, and how
 * that term is written out and looked up. Without a usable calendar the term follows from the
 * structure name and the UTC month; with one, its entries are tried first and the structure fills
 * in after them. The later tests add the recorded terms of termHistory, which stand in for
 * calendar entries of the same period. Settings are JSON objects passed by address, so each test
 * keeps them in a local while it calls. The instant is an argument too, so results do not depend
 * on the clock.
 */
#include "school/school_term/academic_term.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "json/json_reader.hpp"
#include "school/school_term/calendar_math.hpp"

namespace oak {
namespace {

constexpr std::int64_t kDec14_2026 = 1797242400000;  // 2026-12-14T10:00:00Z

// Returns a copy of the parsed object, so the result outlives the local parse result and its
// address can be handed to the term functions. The text must hold an object at its top level.
json::object settings_with(const char* json_text) {
  auto parsed = parse_json(json_text);
  EXPECT_TRUE(parsed && parsed->is_object());
  return parsed->get_object();
}

// A row gives the structure text and the instant, then the whole term expected. Both bounds are
// inclusive: Term 1 of 2026 ends at 1777593599999 and Term 2 starts at 1777593600000, one
// millisecond later, so no instant falls between two terms.
struct DerivedCase {
  const char* structure;
  std::int64_t now;
  const char* id;
  const char* label;
  const char* short_label;
  std::int64_t start_ms;
  std::int64_t end_ms;
};

// The plain TEST below can reuse this suite name because googletest registers the parameterised
// suite under its instantiation prefix, as Table/DerivedTerms.
class DerivedTerms : public ::testing::TestWithParam<DerivedCase> {};

TEST_P(DerivedTerms, FollowTheStructureAndTheMonth) {
  const DerivedCase& c = GetParam();
  const AcademicTerm term = default_term_for_structure(c.structure, c.now);
  EXPECT_EQ(term.id, c.id);
  EXPECT_EQ(term.label, c.label);
  EXPECT_EQ(term.short_label, c.short_label);
  EXPECT_EQ(term.start_ms, c.start_ms);
  EXPECT_EQ(term.end_ms, c.end_ms);
}

// Several rows sit on the edge of a term: 1782863999999 is the last millisecond of June and gives
// S1, the next one gives S2. The structure text is matched by exact case, so "Semesters" falls
// back to three terms and the same July instant becomes 2026-T2. Trimesters share the months of
// terms but have their own ids and labels. The instant -1 is the last millisecond of 1969, so its
// term starts 122 days before 1970, at -10540800000, and a negative instant must not round up into
// 1970.
INSTANTIATE_TEST_SUITE_P(
    Table, DerivedTerms,
    ::testing::Values(DerivedCase{"terms", kDec14_2026, "2026-T3", "Term 3 \u00b7 Sep\u2013Dec 2026", "T3 2026",
                                  1788220800000, 1798761599999},
                      DerivedCase{"terms", 1767225600000, "2026-T1", "Term 1 \u00b7 Jan\u2013Apr 2026", "T1 2026",
                                  1767225600000, 1777593599999},
                      DerivedCase{"terms", 1777593600000, "2026-T2", "Term 2 \u00b7 May\u2013Aug 2026", "T2 2026",
                                  1777593600000, 1788220799999},
                      DerivedCase{"semesters", 1782863999999, "2026-S1", "Semester 1 \u00b7 Jan\u2013Jun 2026",
                                  "S1 2026", 1767225600000, 1782863999999},
                      DerivedCase{"semesters", 1782864000000, "2026-S2", "Semester 2 \u00b7 Jul\u2013Dec 2026",
                                  "S2 2026", 1782864000000, 1798761599999},
                      DerivedCase{"Semesters", 1782864000000, "2026-T2", "Term 2 \u00b7 May\u2013Aug 2026", "T2 2026",
                                  1777593600000, 1788220799999},
                      DerivedCase{"trimesters", 1778000000000, "2026-TRI2", "Trimester 2 \u00b7 May\u2013Aug 2026",
                                  "Tri2 2026", 1777593600000, 1788220799999},
                      DerivedCase{"terms", -1, "1969-T3", "Term 3 \u00b7 Sep\u2013Dec 1969", "T3 1969", -10540800000,
                                  -1}));

// A term's natural bound can lie outside 64 bits. The greatest instant falls on 17 August
// 292278994, inside Term 2, whose last day would be 31 August, so the end is cut to the greatest
// instant.
TEST(DerivedTerms, AtTheEndsOfTheInstantRangeAreCutNotWrapped) {
  const auto max = std::numeric_limits<std::int64_t>::max();
  const auto min = std::numeric_limits<std::int64_t>::min();
  const AcademicTerm late = default_term_for_structure("terms", max);
  EXPECT_LE(late.start_ms, max);
  EXPECT_EQ(late.end_ms, max);
  // The first semester here would begin on a 1 January before the least instant there is; the
  // start must stay at that least value, as a wrapped one would turn into a large positive number.
  const AcademicTerm early = default_term_for_structure("semesters", min);
  EXPECT_EQ(early.start_ms, min);
  EXPECT_GE(early.end_ms, min);
}

// The name states the rule a row tests and is printed when it fails. An expected id such as "a"
// shows that a calendar entry was chosen, one such as 2026-T3 that the structure answered instead.
// Settings without termStructure use the three-term year.
struct CalendarCase {
  const char* name;
  // A named entry with an unreadable date drops the whole calendar, not just itself: with month 13
  // in entry b, entry a is passed over although it covers the instant, and 2026-T3 comes out.
  // Entries with a missing or blank name are skipped whatever their dates hold, and an end before
  // its start also costs just that one entry.
  const char* settings;
  std::int64_t now;
  // An entry without _id gets an id made from its place in the array and its start. The place
  // counts skipped elements as well: after the number 1 and an entry with an empty name, the third
  // element becomes cal-2-1767225600000.
  const char* expected_id;
};

class CalendarTerms : public ::testing::TestWithParam<CalendarCase> {};

// The choice runs in this order: the first entry holding the instant, the first marked isCurrent
// that has not ended, the earliest one still to start, and last the structure. A structure term
// must then begin after the latest entry's end. On 11 April 2026, after an entry that ended on 10
// April, Term 1 still covers the day but began in January, so the answer is 2026-T2. Where the
// latest end is long past, as in June 2025, the structure term holding the instant is given.
TEST_P(CalendarTerms, ChooseByTheRules) {
  const CalendarCase& c = GetParam();
  const json::object settings = settings_with(c.settings);
  EXPECT_EQ(current_academic_term(&settings, c.now).id, c.expected_id) << c.name;
}

// Term 1 2026-01-12..2026-04-10 is 1768176000000..1775865599999.
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarTerms,
    ::testing::Values(
        CalendarCase{
            "start bound",
            R"({"academicCalendar":[{"_id":"a","name":"Term 1","startDate":"2026-01-12","endDate":"2026-04-10"}]})",
            1768176000000, "a"},
        CalendarCase{
            "end bound",
            R"({"academicCalendar":[{"_id":"a","name":"Term 1","startDate":"2026-01-12","endDate":"2026-04-10"}]})",
            1775865599999, "a"},
        CalendarCase{
            "after the last entry: the structure's first term after it, never an ended one",
            R"({"academicCalendar":[{"_id":"a","name":"Term 1","startDate":"2026-01-12","endDate":"2026-04-10"}]})",
            1775865600000, "2026-T2"},
        CalendarCase{
            "two containing: first wins",
            R"({"academicCalendar":[{"_id":"a","name":"A","startDate":"2026-01-01","endDate":"2026-12-31"},{"_id":"b","name":"B","startDate":"2026-01-01","endDate":"2026-12-31"}]})",
            1768176000000, "a"},
        CalendarCase{
            "none containing: first marked current that has not ended",
            R"({"academicCalendar":[{"_id":"a","name":"A","startDate":"2025-01-01","endDate":"2025-02-01"},{"_id":"b","name":"B","startDate":"2024-01-01","endDate":"2024-02-01","isCurrent":true},{"_id":"c","name":"C","startDate":"2027-01-01","endDate":"2027-02-01","isCurrent":true}]})",
            kDec14_2026, "c"},
        CalendarCase{
            "future only: earliest start, earlier on ties",
            R"({"academicCalendar":[{"_id":"a","name":"A","startDate":"2027-03-01","endDate":"2027-04-01"},{"_id":"b","name":"B","startDate":"2027-01-01","endDate":"2027-02-01"},{"_id":"c","name":"C","startDate":"2027-01-01","endDate":"2027-03-01"}]})",
            kDec14_2026, "b"},
        CalendarCase{
            "past only: the structure's term after the latest end",
            R"({"academicCalendar":[{"_id":"a","name":"A","startDate":"2025-01-01","endDate":"2025-06-01"},{"_id":"b","name":"B","startDate":"2025-02-01","endDate":"2025-06-01"},{"_id":"c","name":"C","startDate":"2024-01-01","endDate":"2024-02-01"}]})",
            kDec14_2026, "2026-T3"},
        CalendarCase{
            "past only, the next term after it still to come",
            R"({"termStructure":"semesters","academicCalendar":[{"_id":"a","name":"A","startDate":"2026-01-01","endDate":"2026-12-10"}]})",
            kDec14_2026, "2027-S1"},
        CalendarCase{
            "month 13 voids the calendar",
            R"({"academicCalendar":[{"_id":"a","name":"A","startDate":"2026-01-01","endDate":"2026-12-31"},{"_id":"b","name":"B","startDate":"2026-13-01","endDate":"2026-12-31"}]})",
            kDec14_2026, "2026-T3"},
        CalendarCase{
            "slashes void the calendar",
            R"({"termStructure":"semesters","academicCalendar":[{"_id":"a","name":"A","startDate":"2026/01/12","endDate":"2026-12-31"}]})",
            kDec14_2026, "2026-S2"},
        CalendarCase{
            "a year beyond the instant range voids the calendar",
            R"({"academicCalendar":[{"_id":"a","name":"A","startDate":"2026-01-01","endDate":"2026-12-31"},{"_id":"b","name":"B","startDate":"9223372036854775807-01-01","endDate":"9223372036854775807-12-31"}]})",
            kDec14_2026, "2026-T3"},
        CalendarCase{
            "a year too long to read voids the calendar",
            R"({"academicCalendar":[{"_id":"b","name":"B","startDate":"99999999999999999999","endDate":"2026-12-31"}]})",
            kDec14_2026, "2026-T3"},
        CalendarCase{
            "nameless bad entry is only skipped",
            R"({"academicCalendar":[{"name":"  ","startDate":"junk","endDate":"junk"},{"_id":"a","name":"A","startDate":"2026-01-01","endDate":"2026-12-31"}]})",
            kDec14_2026, "a"},
        CalendarCase{
            "end before start is skipped",
            R"({"academicCalendar":[{"_id":"x","name":"X","startDate":"2026-12-31","endDate":"2026-01-01"},{"_id":"a","name":"A","startDate":"2026-01-01","endDate":"2026-12-31"}]})",
            kDec14_2026, "a"},
        CalendarCase{
            "generated id numbers every element",
            R"({"academicCalendar":[1,{"name":""},{"name":"C","startDate":"2026-01-01","endDate":"2026-12-31"}]})",
            kDec14_2026, "cal-2-1767225600000"},
        CalendarCase{
            "only nameless entries: derived from the structure",
            R"({"termStructure":"trimesters","academicCalendar":[{"startDate":"2026-01-01","endDate":"2026-12-31"}]})",
            kDec14_2026, "2026-TRI3"},
        CalendarCase{"empty calendar", R"({"academicCalendar":[]})", kDec14_2026, "2026-T3"},
        CalendarCase{
            "a begun term moved far ahead: the structure's term after it, found without walking there",
            R"({"termsSavedAt":"2026-12-14T00:00:00.000Z","termHistory":[{"_id":"far","startDate":"9999-01-01","endDate":"9999-12-31"}]})",
            kDec14_2026, "10000-T1"}));

TEST(CalendarTerms, DatesAndLabelsOfACalendarEntry) {
  const json::object settings = settings_with(
      R"({"academicCalendar":[{"name":"  First Term  ","startDate":" 2026-03-03 ","endDate":"2026-1-5T08:00:00Z"}]})");
  // The end precedes the start: skipped, so the term is derived.
  EXPECT_EQ(current_academic_term(&settings, kDec14_2026).id, "2026-T3");
  // A stored day its month does not have (an earlier release saved them)
  // runs on into the next month rather than making the calendar unreadable.
  const json::object impossible = settings_with(
      R"({"academicCalendar":[{"name":"First Term","startDate":"2026-02-31","endDate":"2026-12-31"}]})");
  // February 2026 has 28 days, so day 31 becomes 3 March, which is the 1772496000000 in the
  // generated id. This reading is looser than parse_calendar_date, which refuses the same text.
  EXPECT_EQ(current_academic_term(&impossible, kDec14_2026).id, "cal-0-1772496000000");

  const json::object ok = settings_with(
      R"({"academicCalendar":[{"name":"  First Term  ","startDate":"2026-03-03","endDate":"2026-12-31T08:00:00Z"}]})");
  const AcademicTerm term = current_academic_term(&ok, kDec14_2026);
  // The blanks around the name are gone from both labels. At ten characters the name is below the
  // twelve at which a short label is cut, so the two are equal.
  EXPECT_EQ(term.label, "First Term");
  EXPECT_EQ(term.short_label, "First Term");
  EXPECT_EQ(term.start_ms, 1772496000000);
  EXPECT_EQ(term.id, "cal-0-1772496000000");

  const json::object json_term = academic_term_json(term);
  // Dates are written as plain days: the time part of the stored end is dropped, and endDate names
  // the last day of the term itself, not the day after it.
  EXPECT_EQ(json_term.at("startDate").as_string(), "2026-03-03");
  EXPECT_EQ(json_term.at("endDate").as_string(), "2026-12-31");
}

TEST(CalendarTerms, ShortLabels) {
  // The entry covers all of 2026, so it is the current one at kDec14_2026 and the short label
  // comes from the given name and not from the structure.
  const auto short_label_of = [](const char* name) {
    json::object settings;
    settings["academicCalendar"] =
        json::array{json::object{{"name", name}, {"startDate", "2026-01-01"}, {"endDate", "2026-12-31"}}};
    return current_academic_term(&settings, kDec14_2026).short_label;
  };
  // The year goes even though the name has eleven characters and would fit, so this is not the
  // length cut.
  EXPECT_EQ(short_label_of("Term 1 2026"), "Term 1");
  // Sixteen characters without a blank are cut to the first twelve.
  EXPECT_EQ(short_label_of("Supercalifragili"), "Supercalifra");
  EXPECT_EQ(short_label_of("Autumn"), "Autumn");
  // No-break and em spaces count as blanks too, and a run of them becomes one plain space.
  EXPECT_EQ(short_label_of("Term\u00a0\u00a01\u20032026"), "Term 1");
  // The cut counts characters, not bytes: the accented letters take two bytes each in UTF-8, and
  // twelve whole characters out of fifteen remain. A cut at twelve bytes would leave far less and
  // could split a letter.
  EXPECT_EQ(short_label_of("\u00c9t\u00e9\u00c9t\u00e9\u00c9t\u00e9\u00c9t\u00e9\u00c9t\u00e9"),
            "\u00c9t\u00e9\u00c9t\u00e9\u00c9t\u00e9\u00c9t\u00e9");
}

// Key order is part of the check. The keys are gathered by walking the object and compared as a
// list, so moving one in academic_term_json fails here even when the values stay the same.
TEST(AcademicTermJson, KeysInOrder) {
  const json::object out = academic_term_json(default_term_for_structure("terms", kDec14_2026));
  std::vector<std::string> keys;
  for (const auto& member : out) keys.emplace_back(member.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "label", "shortLabel", "startMs", "endMs", "startDate", "endDate"}));
  EXPECT_EQ(out.at("startDate").as_string(), "2026-09-01");
  EXPECT_EQ(out.at("endMs").as_int64(), 1798761599999);
}

}  // namespace
// The terms a school has had: a recorded term stands for the calendar entry
// it follows and for one of its very period; a calendar term begins by the
// clock only after the last save (a past period entered then never began),
// even where it partly overlaps a begun term; a recorded term holding the
// day is the current one; oldest first, the current one last.
TEST(SchoolTerms, RecordedTermsAndTheTermsBegunSinceTheSave) {
  // The recorded 2026-T1 stands for entry t1 through its calendarId although the dates differ, and
  // 2026-T3 stands for "same" through equal dates. Entry "back" started before the save of 20
  // April without being recorded, so it never counts. Entry "mid" started on 25 April, after the
  // save, and counts despite sharing days with 2026-T1. Entry "next" has not begun by December,
  // and the recorded "bad" does not appear either.
  const json::object settings = settings_with(R"({"termsSavedAt":"2026-04-20T10:00:00.000Z",
      "termHistory":[{"_id":"2026-T1","label":"Term 1","shortLabel":"T1","startDate":"2026-01-01","endDate":"2026-04-30","calendarId":"t1"},
                     {"_id":"2026-T3","label":"Term 3","shortLabel":"T3","startDate":"2026-09-01","endDate":"2026-12-31"},
                     {"_id":"bad","startDate":"2026-02-31","endDate":"2026-03-01"}],
      "academicCalendar":[{"_id":"t1","name":"Term 1 renamed","startDate":"2026-01-10","endDate":"2026-04-10"},
                          {"_id":"back","name":"Entered late","startDate":"2026-02-01","endDate":"2026-03-01"},
                          {"_id":"mid","name":"Middle","startDate":"2026-04-25","endDate":"2026-08-20"},
                          {"_id":"same","name":"Term 3 again","startDate":"2026-09-01","endDate":"2026-12-31"},
                          {"_id":"next","name":"Next","startDate":"2027-01-10","endDate":"2027-04-10"}]})");
  // Both the recorded term and the calendar entry "same" hold this day; the id and the label must
  // both come from the recorded one.
  EXPECT_EQ(current_academic_term(&settings, kDec14_2026).id, "2026-T3");
  EXPECT_EQ(current_academic_term(&settings, kDec14_2026).label, "Term 3");
  std::vector<std::string> ids;
  for (const AcademicTerm& term : school_terms(&settings, 0, kDec14_2026)) ids.push_back(term.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"2026-T1", "mid", "2026-T3"}));
  // From a day in the middle term, the first term is no longer among them.
  const std::int64_t june = *first_millisecond_of({2026, 6, 1});
  // The second argument is the instant from which terms are wanted. 2026-T1 ended on 30 April and
  // drops out, while "mid" is already running on 1 June and stays because it ends later.
  ids.clear();
  for (const AcademicTerm& term : school_terms(&settings, june, kDec14_2026)) ids.push_back(term.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"mid", "2026-T3"}));
  // Between the recorded terms, the calendar's own term is current.
  EXPECT_EQ(current_academic_term(&settings, june).id, "mid");
  // The earliest start is that of the recorded term, 1 January, not the 10 January of the calendar
  // entry it stands for.
  EXPECT_EQ(earliest_term_start(&settings, kDec14_2026), *first_millisecond_of({2026, 1, 1}));
}

// The term a record given a term id files under: a recorded term; the
// recorded term standing for a calendar entry's period; a calendar term,
// begun or to come; without a calendar, a term of the structure in the
// years a school's dates fall in. Anything else names no term.
TEST(SchoolTerms, ATermIdFilesUnderTheTermItNames) {
  // Both "again", by calendarId, and "same", by equal dates, lead to 2026-T1. Entry "touch" shares
  // just the day of 30 April with it, which is not the same period, so it files under itself.
  const json::object calendar = settings_with(R"({
      "termHistory":[{"_id":"2026-T1","label":"Term 1","startDate":"2026-01-01","endDate":"2026-04-30","calendarId":"again"}],
      "academicCalendar":[{"_id":"again","name":"Term 1 again","startDate":"2026-01-10","endDate":"2026-04-10"},
                          {"_id":"same","name":"Term 1 same","startDate":"2026-01-01","endDate":"2026-04-30"},
                          {"_id":"touch","name":"Touching","startDate":"2026-04-30","endDate":"2026-08-01"},
                          {"_id":"next","name":"Next","startDate":"2027-01-10","endDate":"2027-04-10"}]})");
  const json::object structure = settings_with(R"({"termStructure":"terms"})");
  // A structure id can also be filed beside a calendar: 2027-T2 starts in May, after the last
  // entry ended on 10 April 2027, and is accepted, while 2027-T1 overlaps "next" and names no
  // term. Ids are compared exactly, so "Next" and " next" find nothing. Without a calendar the
  // year is bounded, with 2199 accepted and 1899 and 2200 refused, and the id must belong to the
  // school's own structure, which rules out 2026-S1 under terms.
  const struct {
    const json::object* settings;
    const char* id;
    const char* filed;  // "" when none
  } cases[] = {
      {&calendar, "2026-T1", "2026-T1"}, {&calendar, "again", "2026-T1"}, {&calendar, "next", "next"},
      {&calendar, "same", "2026-T1"},    {&calendar, "touch", "touch"},   {&calendar, "2027-T2", "2027-T2"},
      {&calendar, "2027-T1", ""},        {&calendar, "Next", ""},         {&calendar, " next", ""},
      {&structure, "2031-T2", "2031-T2"}, {&structure, "2199-T3", "2199-T3"}, {&structure, "1899-T3", ""},
      {&structure, "2200-T1", ""},       {&structure, "2026-T4", ""},     {&structure, "2026-S1", ""},
  };
  for (const auto& c : cases) {
    const std::optional<AcademicTerm> term = filed_term(c.settings, c.id);
    // An empty result is turned into "" so that one comparison covers both outcomes, and the id
    // asked for is printed on failure.
    EXPECT_EQ(term ? term->id : "", c.filed) << c.id;
  }
}

}  // namespace oak
