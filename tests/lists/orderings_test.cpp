// The named orderings: key kinds, missing values, directions and stability.
#include "lists/orderings.hpp"

#include <gtest/gtest.h>

#include "json/json_reader.hpp"
#include "lists/iso_time.hpp"
#include "core/clock.hpp"
#include "platform/decimal_text.hpp"

namespace oak {
namespace {

// Each element carries a label `t`; the test compares the label sequence.
std::string labels_after(void (*sort)(json::array&), const char* list_json) {
  // The list is a local array that the sort rearranges in place, so each case starts from its own
  // parsed text.
  json::array list = parse_json(list_json).value().as_array();
  sort(list);
  std::string labels;
  for (const auto& element : list) {
    const json::object* object = element.if_object();
    const json::value* label = object ? object->if_contains("t") : nullptr;
    // An element without a text label still adds a "?", so the sequence has one entry per element
    // and a lost or doubled element shows up.
    labels += label && label->is_string() ? std::string(label->get_string()) : std::string("?");
    labels += ' ';
  }
  // An empty list leaves no text, and pop_back on an empty string is undefined, hence the check
  // before the last space is removed.
  if (!labels.empty()) labels.pop_back();
  return labels;
}

TEST(Orderings, KeyKindsMissingValuesAndStability) {
  // Each row lists the labels in input order and the order expected after sorting, so ties can be
  // checked by eye. In the first long row, 5, the missing name and the non-object tie at "" and
  // stay as n, m, ?. The rest follow by bytes: Zebra, Zoe, apple, and Émile last because its first
  // byte is above the ASCII letters.
  const struct {
    void (*sort)(json::array&);
    // Text keys and number keys differ on digits. Room "10" comes before "9" because rooms compare
    // as text, while period 2 comes before 10 because periods compare as integers. Period 2.5 and
    // the text "3" both count 0, so m2.5 and m3s tie and stand before m1.
    const char* list;
    // In the descending amount order, 3 and 3.0 tie and keep their input order. The four entries
    // that count 0 stand between them and -1, and "-Infinity" is read as a number and ends last.
    const char* order;
  } cases[] = {
      {sort_by_name_asc, "[]", ""},
      {sort_by_name_asc, R"([{"t":"a"}])", "a"},
      // Text is byte order, missing and non-text count as "".
      {sort_by_name_asc,
       R"([{"t":"z","name":"apple"},{"t":"Z","name":"Zebra"},{"t":"n","name":5},{"t":"e","name":"Émile"},
                            {"t":"o","name":"Zoe"},{"t":"m"},"not an object"])",
       "n m ? Z o z e"},
      {sort_by_hostel_room_asc,
       R"([{"t":"9","hostelName":"A","roomNumber":"9"},{"t":"b","hostelName":"B","roomNumber":"1"},
                                    {"t":"10","hostelName":"A","roomNumber":"10"}])",
       "10 9 b"},
      // Equal keys keep input order in descending orderings too.
      {sort_by_timestamp_desc,
       R"([{"t":"1","timestamp":"2024"},{"t":"2","timestamp":"2024"},{"t":"3","timestamp":"2025"},
                                   {"t":"4","timestamp":"2024"},{"t":"5"}])",
       "3 1 2 4 5"},
      // Lower-cased text: case-insensitive, accents kept, Final_Sigma applied.
      {sort_by_name_ci_asc, R"([{"t":"c","name":"cherry"},{"t":"A","name":"ALPHA"},{"t":"B","name":"Banana"},
                                {"t":"a","name":"alpha"},{"t":"e","name":"émile"},{"t":"z","name":"zoe"}])",
       "A a B c z e"},
      {sort_by_name_ci_asc, R"([{"t":"final","name":"ΟΔΟΣ"},{"t":"small","name":"οδος"},{"t":"medial","name":"οδοσ"}])",
       "final small medial"},  // ΟΔΟΣ lowers to a final sigma, which sorts before σ
      // Level defaults to "primary"; "" is a present value.
      {sort_by_level_then_name_asc, R"([{"t":"hb","educationLevel":"high_school","name":"b"},{"t":"pb","name":"b"},
                                        {"t":"pa","educationLevel":"primary","name":"a"},{"t":"e","educationLevel":"","name":"z"}])",
       "e hb pa pb"},
      // Integer key: floats, numeric text and missing count 0.
      {sort_by_day_then_period_asc, R"([{"t":"m10","day":"monday","period":10},{"t":"m2","day":"monday","period":2},
                                        {"t":"f1","day":"friday","period":1},{"t":"m2.5","day":"monday","period":2.5},
                                        {"t":"m3s","day":"monday","period":"3"},{"t":"m1","day":"monday","period":1}])",
       "f1 m2.5 m3s m1 m2 m10"},
      // Date-time key: unreadable counts 0, after 1970 but before earlier dates.
      {sort_by_requested_at_desc, R"([{"t":"old","requestedAt":"1969-12-31T23:59:59Z"},{"t":"none"},
                                      {"t":"new","requestedAt":"2024-05-01T10:00:00.000Z"},{"t":"date","requestedAt":"2024-05-01"},
                                      {"t":"mid","requestedAt":"2020-01-01 00:00:00"}])",
       "new mid none date old"},
      {sort_by_pay_period_then_created_desc, R"([{"t":"a","payPeriod":"2024-01","createdAt":"2024-01-02T00:00:00Z"},
                                                 {"t":"b","payPeriod":"2024-01"},{"t":"c","payPeriod":"2024-02"},
                                                 {"t":"d","payPeriod":"2024-01","createdAt":"2024-01-03T00:00:00Z"}])",
       "c d a b"},
      // Number key: JSON numbers and decimal text; unreadable text counts 0.
      {sort_by_amount_desc,
       R"([{"t":"12","amount":12},{"t":"12.5s","amount":"12.5"},{"t":"3","amount":3},{"t":"3.0","amount":3.0},
                                {"t":"neg","amount":-1},{"t":"none"},{"t":"sep","amount":"1,000"},{"t":"na","amount":"n/a"},
                                {"t":"inf","amount":"-Infinity"},{"t":"nan","amount":"nan"}])",
       "12.5s 12 3 3.0 none sep na nan neg inf"},
  };
  // The list text is printed on failure because the rows carry no name of their own.
  for (const auto& c : cases) EXPECT_EQ(labels_after(c.sort, c.list), c.order) << c.list;
}

// The sort moves positions and leaves the invoices where they are, so each position must be a
// valid index into the array.
TEST(Orderings, DueDateMissingLastSortsPositions) {
  // The plain dates come first, at positions 2 and 4. The missing date, the text "9999" and the
  // number 7 follow in input order as 1, 3, 5. The full date "9999-12-31" comes after them, being
  // a longer text with the same beginning as "9999".
  json::array invoices = parse_json(R"([{"dueDate":"9999-12-31"},{},{"dueDate":"2099-12-31"},{"dueDate":"9999"},
                                        {"dueDate":"9998-01-01"},{"dueDate":7}])")
                             .value()
                             .as_array();
  std::vector<std::size_t> positions{0, 1, 2, 3, 4, 5};
  sort_by_due_date_missing_last_asc(positions, invoices);
  // The outer parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(positions, (std::vector<std::size_t>{2, 4, 1, 3, 5, 0}));
}

TEST(Orderings, DecimalTextReading) {
  // The whole text must be a number, so spaces, separators and currency signs refuse it. A digit
  // on one side of the point is enough, but "." has none. Out of range is not a failure: 1e400
  // becomes infinity and 1e-400 becomes 0, which is distinct from nullopt.
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"5.", 5.0},          {".5", 0.5},           {"+5.25", 5.25},
      {"-1e3", -1000.0},    {"2E-2", 0.02},        {"1e400", INFINITY},
      {"1e-400", 0.0},      {"inf", INFINITY},     {"-INFINITY", -INFINITY},
      {"", std::nullopt},   {" 5", std::nullopt},  {"5 ", std::nullopt},
      {".", std::nullopt},  {"1e", std::nullopt},  {"1,000", std::nullopt},
      {"$5", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt},
  };
  // The comparison is exact, so "2E-2" has to give the same double as the literal 0.02.
  for (const auto& c : cases) EXPECT_EQ(read_decimal_text(c.text), c.value) << c.text;
}

TEST(IsoStringToMillis, ReadsFixedPositionsAndChecksEachFieldsRange) {
  // The characters between the fields are not compared with fixed separators: "/" and a space read
  // like "-" and "T". The row with +02:00 gives the same instant as the row with Z, so the offset
  // is not applied. A sign can take a year digit's place, which makes "+024" the year 24, but an
  // hour of "-1" is refused. The two bytes of é push the month off its position. That literal is
  // split because the digits 05 would otherwise extend the hex escape.
  const struct {
    const char* text;
    std::optional<std::int64_t> millis;
  } cases[] = {
      {"2024-05-01T10:00:00.000Z", 1714557600000},
      {"2024-05-01 10:00:00", 1714557600000},
      {"2024/05/01T10:00:00", 1714557600000},
      {"2024-05-01T10:00:00+02:00", 1714557600000},
      {"1969-12-31T23:59:59.000Z", -1000},
      {"2024-02-29T23:59:59Z", 1709251199000},
      {"2000-02-29T00:00:00Z", 951782400000},
      // A field outside its range is refused, never rolled into the next unit.
      {"2024-00-01T00:00:00Z", std::nullopt},
      {"2024-13-01T00:00:00Z", std::nullopt},
      {"2024-01-00T00:00:00Z", std::nullopt},
      {"2024-01-32T00:00:00Z", std::nullopt},
      {"2024-04-31T00:00:00Z", std::nullopt},
      {"2024-02-30T00:00:00Z", std::nullopt},
      {"2023-02-29T00:00:00Z", std::nullopt},
      {"1900-02-29T00:00:00Z", std::nullopt},
      {"2026-13-45T00:00:00Z", std::nullopt},
      {"2024-05-01T24:00:00Z", std::nullopt},
      {"2024-05-01T10:60:00Z", std::nullopt},
      {"2024-05-01T10:00:60Z", std::nullopt},
      {"2024-05-01T-1:00:00Z", std::nullopt},
      {"+024-01-01T00:00:00Z", -61409836800000},
      {"2024-05-01", std::nullopt},
      {"", std::nullopt},
      {" 2024-05-01T10:00:00Z", std::nullopt},
      {"2024-05-01T10:00:0xZ", std::nullopt},
      {"2024\xC3\xA9"
       "05-01T10:00:00",
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(iso_string_to_millis(c.text), c.millis) << c.text;
  // The four values are whole seconds, one of them before 1970, and must survive the trip to text
  // and back. The LL suffix on each keeps the braced list to a single type, which its deduction
  // needs.
  for (std::int64_t millis : {0LL, 951782400000LL, 1797249600000LL, -86400000LL}) {
    EXPECT_EQ(iso_string_to_millis(millis_to_iso_string(millis)), millis);
  }
}

}  // namespace
}  // namespace oak
