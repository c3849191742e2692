// The list filters: exact text tests, the "all" wildcard only where marked,
// and removals that take every match.
#include "lists/filters.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"

namespace oak {
namespace {

json::array docs(const char* text) { return parse_json(text).value().as_array(); }
json::value doc(const char* text) { return parse_json(text).value(); }

// Joins the `t` texts in list order, each followed by a space, so one comparison checks both which
// documents stayed and their order. An empty list gives "".
std::string labels(const json::array& list) {
  std::string out;
  for (const auto& document : list) out += std::string(document.at("t").as_string()) + " ";
  return out;
}

// A filter that was not set, which lets everything through. v("") is a set filter and matches only
// empty text.
const FilterValue none;
FilterValue v(const char* text) { return std::string(text); }

TEST(Filters, MatchersTestExactTextAndTheWildcardOnlyWhereMarked) {
  const json::value application = doc(R"({"status":"open","educationLevel":"primary"})");
  const json::value attendance = doc(R"({"date":"","classId":"c1","studentId":"12"})");
  // `type` and `recordType` disagree on purpose, so the two recordType cases show which of the
  // fields the filter reads.
  const json::value incident = doc(R"({"studentId":"s","type":"warning","recordType":"other","status":"open"})");
  const json::value alumnus = doc(R"({"educationLevel":"tertiary"})");
  const json::value odd_alumnus = doc(R"({"kind":5})");
  const json::value numeric = doc(R"({"studentId":12})");
  // The matchers run while this array is being filled; the loop below only compares. `what` names
  // the failing row, as the values alone are just true or false.
  const struct {
    bool got;
    bool expected;
    const char* what;
  } cases[] = {
      {match_admissions_filters(v("all"), none, application), true, "status all is any"},
      {match_admissions_filters(none, v("all"), application), false, "level has no wildcard"},
      {match_admissions_filters(v("Open"), none, application), false, "case matters"},
      {match_attendance_filters(none, v("all"), none, attendance), false, "classId has no wildcard"},
      {match_attendance_filters(v(""), none, none, attendance), true, "empty value matches empty text"},
      {match_attendance_filters(none, none, v("12"), numeric), false, "number is not text"},
      {match_discipline_filters(none, v("warning"), none, incident), true, "recordType reads type"},
      {match_discipline_filters(none, v("other"), none, incident), false, "recordType ignores recordType"},
      {match_alumni_filters(v("profile"), none, alumnus), true, "missing kind is profile"},
      {match_alumni_filters(v("event"), none, alumnus), false, "missing kind is not event"},
      {match_alumni_filters(v("profile"), none, odd_alumnus), true, "non-text kind is profile"},
      {match_kind_status_filters(v("all"), v("all"), doc("5")), true, "wildcards pass even a non-object"},
      {match_kind_status_filters(v("x"), none, doc("5")), false, "a non-object has no fields"},
      {match_security_filters(none, v("all"), doc(R"({"studentId":"s"})")), false, "security studentId exact"},
      {match_timetable_filters(v("all"), v("monday"), doc(R"({"day":"monday"})")), true, "timetable"},
      {match_invoice_filters(v("paid"), v("all"), doc(R"({"status":"paid"})")), true, "invoice"},
      {match_exam_filters(none, none, v("all"), doc("{}")), true, "exam level wildcard"},
      {match_health_filters(none, v("all"), doc("{}")), true, "health"},
      {match_graduation_filters(v("all"), v("all"), doc("{}")), true, "graduation"},
      {match_programme_filters(v("all"), none, doc("{}")), true, "programme"},
      {match_exam_result_filters(v("e1"), none, doc(R"({"examId":"e1"})")), true, "exam result"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(Filters, FieldFiltersKeepOrderAndExactMatches) {
  // Document 2 differs only in case and 3 has no status, so both go.
  json::array loans =
      docs(R"([{"t":"1","status":"active"},{"t":"2","status":"Active"},{"t":"3"},{"t":"4","status":"active"}])");
  filter_by_status(loans, "active");
  EXPECT_EQ(labels(loans), "1 4 ");

  // An id wrapped as {"$oid":"u"} counts as the plain text "u"; a document without userId matches
  // no user.
  json::array requests =
      docs(R"([{"t":"a","userId":"u"},{"t":"b","userId":{"$oid":"u"}},{"t":"c","userId":"v"},{"t":"d"}])");
  filter_by_user_id(requests, "u");
  EXPECT_EQ(labels(requests), "a b ");

  // Failed entries stay beside pending ones, while those being processed or completed are dropped.
  json::array queue = docs(R"([{"t":"p","status":"pending"},{"t":"x","status":"processing"},{"t":"f","status":"failed"},
                               {"t":"c","status":"completed"}])");
  filter_queue_by_status(queue);
  EXPECT_EQ(labels(queue), "p f ");

  // A null, missing or numeric orgId counts as unowned and is kept. The empty string is text,
  // though, and since it is not "o" it is dropped just like "p".
  json::array push = docs(R"([{"t":"null","orgId":null},{"t":"mine","orgId":"o"},{"t":"empty","orgId":""},
                              {"t":"none"},{"t":"num","orgId":5},{"t":"other","orgId":"p"}])");
  keep_org_or_unowned(push, "o");
  EXPECT_EQ(labels(push), "null mine none num ");
}

// The filter record handed to the list functions; member pointers tell them which of its fields to
// use.
struct ShelfFilters {
  FilterValue kind;
  FilterValue status;
};

// Stands in for a list's sort. The input runs from 1 to 5, so a descending result proves that the
// ordering step ran on what was kept.
void reverse_order(json::array& list) { std::reverse(list.begin(), list.end()); }

TEST(Filters, FilteredListsKeepWhatTheFilterRecordNamesThenOrder) {
  // Document 2 differs in the case of its kind, 3 has a number there, 4 lacks a status and 5 lacks
  // both fields.
  const char* shelf = R"([{"t":"1","kind":"maths","status":"open"},{"t":"2","kind":"Maths"},
                          {"t":"3","kind":5,"status":"open"},{"t":"4","kind":"maths"},{"t":"5"}])";
  // No record, an empty record and "all" keep everything. With maths and open, the test on `kind`
  // alone keeps 1 and 4, reversed to "4 1 ", while the one using both fields also drops 4 for its
  // missing status, leaving "1 ". An empty kind matches nothing, since no document holds empty
  // text there.
  const struct {
    std::optional<ShelfFilters> filters;
    const char* on_kind;      // filtered_on_field_in_order: `kind` alone, a wildcard field
    const char* kind_status;  // filtered_in_order forwarding both fields to match_kind_status_filters
  } cases[] = {
      {std::nullopt, "5 4 3 2 1 ", "5 4 3 2 1 "},
      {ShelfFilters{}, "5 4 3 2 1 ", "5 4 3 2 1 "},
      {ShelfFilters{v("all"), v("all")}, "5 4 3 2 1 ", "5 4 3 2 1 "},
      {ShelfFilters{v("maths"), none}, "4 1 ", "4 1 "},
      {ShelfFilters{v("maths"), v("open")}, "4 1 ", "1 "},
      {ShelfFilters{none, v("open")}, "5 4 3 2 1 ", "3 1 "},
      {ShelfFilters{v(""), none}, "", ""},
  };
  for (const auto& c : cases) {
    // The shelf is parsed again for each call, so neither function sees a list the other has
    // filtered or reversed.
    auto on_kind = filtered_on_field_in_order(docs(shelf), c.filters, reverse_order, "kind", &ShelfFilters::kind);
    ASSERT_TRUE(on_kind);
    EXPECT_EQ(labels(*on_kind), c.on_kind) << c.on_kind;
    auto kind_status = filtered_in_order(docs(shelf), c.filters, reverse_order, match_kind_status_filters,
                                         &ShelfFilters::kind, &ShelfFilters::status);
    ASSERT_TRUE(kind_status);
    EXPECT_EQ(labels(*kind_status), c.kind_status) << c.kind_status;
  }
  // The documents' failure is the list's.
  auto failed = filtered_on_field_in_order(Result<json::array>(fail("unreadable")), std::optional<ShelfFilters>(),
                                           reverse_order, "kind", &ShelfFilters::kind);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "unreadable");
}

TEST(Filters, RemovalsTakeEveryMatch) {
  // Organisation and id must both match. Document 2 has the id under B and stays; 3 goes although
  // it names its organisation in companyId and wraps its id.
  json::array students = docs(R"([{"t":"1","_id":"x","orgId":"A"},{"t":"2","_id":"x","orgId":"B"},
                                  {"t":"3","_id":{"$oid":"x"},"companyId":"A"},{"t":"4","_id":"y","orgId":"A"}])");
  remove_org_document_by_id(students, "A", "x");
  EXPECT_EQ(labels(students), "2 4 ");

  // clerkId counts for document 2, which has no id. Document 3 has one, and even though it is a
  // number, it keeps the matching clerkId from being used.
  json::array users =
      docs(R"([{"t":"1","id":"u"},{"t":"2","clerkId":"u"},{"t":"3","id":5,"clerkId":"u"},{"t":"4","id":"v"}])");
  remove_local_user(users, "u");
  EXPECT_EQ(labels(users), "3 4 ");

  const std::int64_t cutoff = 1714557600000;  // 2024-05-01T10:00:00Z
  // Only entries of A from before the cutoff go. The one at exactly 10:00:00.000 stays, so the
  // comparison is strict, and an entry without a timestamp is kept. The bare date "2024-05-01"
  // goes, although the same day at ten o'clock stays.
  json::array logs = docs(R"([{"t":"none","orgId":"A"},{"t":"short","orgId":"A","timestamp":"2024-05-01"},
                              {"t":"epoch","orgId":"A","timestamp":"1970-01-01T00:00:00Z"},
                              {"t":"old","orgId":"A","timestamp":"2024-04-30T00:00:00Z"},
                              {"t":"cut","orgId":"A","timestamp":"2024-05-01T10:00:00.000Z"},
                              {"t":"other","orgId":"B"},{"t":"new","companyId":"A","timestamp":"2025-01-01T00:00:00Z"}])");
  remove_audit_logs_before(logs, "A", cutoff);
  EXPECT_EQ(labels(logs), "none cut other new ");

  // Company and project are equal in both, so the path alone decides.
  json::array files = docs(R"([{"t":"1","companyId":"c","projectId":"p","path":"ui/theme.json"},
                               {"t":"2","companyId":"c","projectId":"p","path":"ui/other.json"}])");
  remove_override_file(files, "c", "p", "ui/theme.json");
  EXPECT_EQ(labels(files), "2 ");

  // This removal works on a vector of structs, not on JSON, and needs no more of the element type
  // than an `id`.
  struct User {
    std::string id;
  };
  // The two matches stand on either side of the one to keep, so stopping after the first would
  // leave two users.
  std::vector<User> offline{{"a"}, {"b"}, {"a"}};
  remove_offline_user_by_id(offline, "a");
  // Must hold before element 0 is read, hence ASSERT and not EXPECT.
  ASSERT_EQ(offline.size(), 1u);
  EXPECT_EQ(offline[0].id, "b");
}

}  // namespace
}  // namespace oak
