// Reading filter and input records: accepted forms and the exact messages.
#include "admin/admin_panel.hpp"
#include "finance/finance_inputs.hpp"
#include "lists/shared_filters.hpp"
#include "overrides/override_files.hpp"
#include "school/academics/subjects_and_programmes.hpp"
#include "school/alumni/alumni_records.hpp"
#include "school/communications/communications_records.hpp"
#include "school/fees/fee_filters.hpp"
#include "school/library/library_filters.hpp"
#include "school/lms/learning_items.hpp"
#include "users/users_inputs.hpp"

#include <gtest/gtest.h>

#include "json/json_reader.hpp"

namespace oak {
namespace {

// The parse result is unwrapped without a check, so a text passed here has to be valid JSON. The
// tables below then test the reading of records and not JSON syntax.
json::value parsed(const char* text) { return parse_json(text).value(); }

// Folds both outcomes into one string, so a table row can expect either a message or, with
// "(read)", a success. Record and N are deduced from the shape argument.
template <class Record, std::size_t N>
std::string error_of(const char* text, const RecordShape<Record, N>& shape) {
  auto read = read_record(parsed(text), shape);
  return read ? "(read)" : read.error();
}

// A value of the wrong JSON type is an "invalid type", while one of the right type outside the
// range is an "invalid value": for months, "6" and 6.0 fail by type, although 6.0 is whole, and -1
// fails by value. When both fields are missing, the first is named, so an empty object reports
// path and not content. A record can also come as an array of its members in order, and both too
// few and too many elements are refused: ScholarshipFilters, with one element, rejects lengths 0
// and 2.
TEST(InputRecords, MessagesForMalformedValues) {
  const struct {
    // The messages are computed while the array is built, so the reads are done before the first
    // comparison.
    std::string got;
    const char* expected;
  } cases[] = {
      {error_of(R"("all")", kLmsFiltersShape), R"(invalid type: string "all", expected struct LmsFilters)"},
      {error_of("null", kCreateJoinRequestInputShape), "invalid type: null, expected struct CreateJoinRequestInput"},
      {error_of(R"({"status":5})", kLoanFiltersShape), "invalid type: integer `5`, expected a string"},
      {error_of(R"({"months":"6"})", kMonthlyTrendsInputShape), R"(invalid type: string "6", expected u64)"},
      {error_of(R"({"months":6.0})", kMonthlyTrendsInputShape), "invalid type: floating point `6.0`, expected u64"},
      {error_of(R"({"months":-1})", kMonthlyTrendsInputShape), "invalid value: integer `-1`, expected u64"},
      {error_of(R"({"path":"a"})", kUpsertOverrideFileInputShape), "missing field `content`"},
      {error_of(R"({})", kUpsertOverrideFileInputShape), "missing field `path`"},
      {error_of(R"({"userId":"u","allowedModules":null})", kUpdateUserModulesInputShape),
       "invalid type: null, expected a sequence"},
      {error_of(R"({"userId":"u","allowedModules":["a",1]})", kUpdateUserAllowedModulesInputShape),
       "invalid type: integer `1`, expected a string"},
      {error_of("[]", kScholarshipFiltersShape), "invalid length 0, expected struct ScholarshipFilters with 1 element"},
      {error_of(R"(["a"])", kDateRangeInputShape), "invalid length 1, expected struct DateRangeInput with 2 elements"},
      {error_of(R"(["open","x"])", kScholarshipFiltersShape), "invalid length 2, expected fewer elements in array"},
      {error_of(R"({"kind":true})", kAlumniFiltersShape), "invalid type: boolean `true`, expected a string"},
      {error_of(R"({"kind":[]})", kProgrammeFiltersShape), "invalid type: sequence, expected a string"},
      {error_of(R"({"kind":{}})", kCommunicationsFiltersShape), "invalid type: map, expected a string"},
      {error_of(R"({"kind":"a\"b"})", kCommunicationsFiltersShape), "(read)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(InputRecords, AcceptedForms) {
  // The result has two layers: the outer one says whether reading succeeded, the inner one whether
  // there is a record. A null pointer succeeds with no record.
  auto absent = read_optional_record(nullptr, kLmsFiltersShape);
  ASSERT_TRUE(absent);
  EXPECT_FALSE(absent->has_value());
  // This is a JSON null, a value that exists, unlike the null pointer above. It also reads as no
  // record here, while read_record refuses a null.
  const json::value null_value = nullptr;
  EXPECT_FALSE(read_optional_record(&null_value, kLmsFiltersShape)->has_value());

  // The unknown key "other" does not fail the read, although its value is a number.
  auto loan = read_record(parsed(R"({"status":null,"Status":"x","other":5})"), kLoanFiltersShape);
  ASSERT_TRUE(loan);
  EXPECT_FALSE(loan->status.has_value());  // null, and keys differing in case are ignored
  // An empty text is a present value and stays distinct from null, which left the member empty
  // above.
  EXPECT_EQ(read_record(parsed(R"({"status":""})"), kLoanFiltersShape)->status, "");

  // In the array form the position decides the member, so the first element becomes the status.
  EXPECT_EQ(read_record(parsed(R"(["open"])"), kScholarshipFiltersShape)->status, "open");
  EXPECT_EQ(read_record(parsed(R"({"months":0})"), kMonthlyTrendsInputShape)->months, 0u);

  // An empty list satisfies the member, while null in the same place is an error in the table
  // above.
  auto modules = read_record(parsed(R"({"userId":"u","allowedModules":[]})"), kUpdateUserModulesInputShape);
  ASSERT_TRUE(modules);
  EXPECT_TRUE(modules->allowed_modules.empty());

  auto file = read_record(parsed(R"({"path":"ui/theme.json","content":"{}","contentType":null})"),
                          kUpsertOverrideFileInputShape);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->path, "ui/theme.json");
  EXPECT_FALSE(file->content_type.has_value());

  // Date members are read as plain text, so a successful read says nothing about their format.
  auto range = read_record(parsed(R"({"startDate":"not a date","endDate":"x"})"), kDateRangeInputShape);
  EXPECT_EQ(range->start_date, "not a date");

  // Wraps the shape in a callable that reports success or the message for a given JSON value.
  auto check = record_check(kCashierTransactionFiltersInputShape);
  EXPECT_TRUE(check(json::object{{"limit", 10}}));
  EXPECT_EQ(check(json::object{{"limit", -3}}).error(), "invalid value: integer `-3`, expected u64");
}

// A record of every member type a field can read, so each member meets the
// reader its type calls for.
struct EveryMemberType {
  std::optional<std::string> note;
  std::string name;
  std::optional<std::uint64_t> count;
  std::vector<std::string> tags;
  std::optional<bool> active;
  // Optional does not mean that null is accepted: a null share is refused with "expected f64",
  // while a null note reads as no value.
  std::optional<double> share;
  // The initializer gives the member a defined value even when the array form ends before reaching
  // it.
  std::int64_t at = 0;
  double amount = 0;
};
// The order of the fields is the order of the array form, so note is element 0 and name element 1.
// With two elements needed, [null] is refused and [null,"x"] is read, although an object without
// amount is an error. The message still counts all 8 fields.
constexpr auto kEveryMemberTypeShape =
    record_shape("EveryMemberType", field("note", &EveryMemberType::note), field("name", &EveryMemberType::name),
                 field("count", &EveryMemberType::count), field("tags", &EveryMemberType::tags),
                 field("active", &EveryMemberType::active), field("share", &EveryMemberType::share),
                 field("at", &EveryMemberType::at), field("amount", &EveryMemberType::amount))
        .needing_in_array(2);

TEST(InputRecords, FieldsReadByTheirMemberTypes) {
  auto read = read_record(parsed(R"({"note":"n","name":"x","count":3,"tags":["a"],"active":true,"share":0.5,)"
                                 R"("at":1700000000000,"amount":12.25})"),
                          kEveryMemberTypeShape);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->note, "n");
  EXPECT_EQ(read->name, "x");
  EXPECT_EQ(read->count, 3u);
  EXPECT_EQ(read->tags, std::vector<std::string>{"a"});
  EXPECT_EQ(read->active, true);
  // A missing share becomes 0 here and fails the comparison, so an empty optional is not
  // dereferenced.
  EXPECT_NEAR(read->share.value_or(0), 0.5, 1e-9);
  // The value does not fit in 32 bits, so a narrowing on the way would show.
  EXPECT_EQ(read->at, 1700000000000);
  EXPECT_NEAR(read->amount, 12.25, 1e-9);

  // The first row leaves out note, count, active and share, yet the message names only amount,
  // because optional members may be absent. The last row shows that renaming a shape changes the
  // name in its messages and keeps the element count.
  const struct {
    std::string got;
    const char* expected;
  } cases[] = {
      {error_of(R"({"name":"x","tags":[],"at":1})", kEveryMemberTypeShape), "missing field `amount`"},
      {error_of(R"({"name":"x","tags":[],"at":1.5,"amount":1})", kEveryMemberTypeShape),
       "invalid type: floating point `1.5`, expected i64"},
      {error_of(R"({"name":"x","tags":[],"at":1,"amount":1,"active":"yes"})", kEveryMemberTypeShape),
       R"(invalid type: string "yes", expected a boolean)"},
      {error_of(R"({"name":"x","tags":[],"at":1,"amount":1,"share":null})", kEveryMemberTypeShape),
       "invalid type: null, expected f64"},
      {error_of(R"([null])", kEveryMemberTypeShape),
       "invalid length 1, expected struct EveryMemberType with 8 elements"},
      {error_of(R"([null,"x"])", kEveryMemberTypeShape), "(read)"},
      {error_of(R"([])", kEveryMemberTypeShape.named("Renamed")),
       "invalid length 0, expected struct Renamed with 8 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
}  // namespace oak
