// The shared reading rules of the figures: each as a table of documents and
// the value they give.
#include <cmath>
#include <limits>

#include "analytics/reading_rules.hpp"
#include "analytics/analytics_test_support.hpp"

namespace oak::testing {
namespace {

// Checks the reading rules on their own, without a page or a command: each test walks a table of
// inputs and compares one function's result row by row. The rules that read a document answer with
// a plain value, 0 or false, when the field is missing or unreadable, so no row expects an error.
// Rows share no state, and the text streamed after a check names the failing one. progress_percent
// takes two numbers: 99,500 of 100,000 is 99.5 and gives 100, 250 of 200 is held at 100, and 0 of
// 0 gives 0.
TEST(ProgressPercent, RoundsHalfAwayFromZeroThenHoldsWithinZeroToHundred) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value, target;
    std::int64_t percent;
  } cases[] = {
      {99'500, 100'000, 100}, {-300, 50'000, 0}, {250, 200, 100}, {1, 3, 33},   {2, 3, 67},
      {12'500, 100'000, 13},  {1, 200, 1},       {0, 100, 0},     {inf, 3000, 100}, {std::nan(""), 1000, 0},
      {-inf, 3000, 0},        {0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(progress_percent(c.value, c.target), c.percent) << c.value << " of " << c.target;
  }
}

// The whole text has to be a number for it to count: a space on either side, a comma, a unit or a
// doubled sign makes it 0, the same as a missing field. The largest row is 2^64 - 1, which a
// double cannot hold exactly; both sides round to 2^64 and compare equal.
TEST(NumberFieldValue, ReadsNumbersAndWholeNumericTextsOnly) {
  const struct {
    const char* document;
    double value;
  } cases[] = {
      {R"({"v":12})", 12},          {R"({"v":-2.5})", -2.5},       {R"({"v":"12.50"})", 12.5},
      {R"({"v":"1e3"})", 1000},     {R"({"v":"+7"})", 7},          {R"({"v":"-0.25"})", -0.25},
      {R"({"v":" 12"})", 0},        {R"({"v":"12 "})", 0},         {R"({"v":"1,200.50"})", 0},
      {R"({"v":"12,5"})", 0},       {R"({"v":"3 units"})", 0},     {R"({"v":""})", 0},
      {R"({"v":"+-1"})", 0},        {R"({"v":true})", 0},          {R"({"v":null})", 0},
      {R"({"v":[1]})", 0},          {R"({"v":{"a":1}})", 0},       {R"({})", 0},
      {R"({"v":18446744073709551615})", 18446744073709551615.0},
  };
  for (const auto& c : cases) EXPECT_EQ(number_field_value(object_of(c.document), "v"), c.value) << c.document;

  // Texts for infinity and NaN do read as numbers, so callers have to expect values that are not
  // finite. NaN is unequal even to itself, so it needs isnan and cannot sit in the table above.
  EXPECT_TRUE(std::isinf(number_field_value(object_of(R"({"v":"inf"})"), "v")));
  EXPECT_TRUE(std::isinf(number_field_value(object_of(R"({"v":"Infinity"})"), "v")));
  EXPECT_TRUE(std::isnan(number_field_value(object_of(R"({"v":"NaN"})"), "v")));
}

// The tie rows use amounts that binary holds exactly, so they are true ties: 0.125 goes down to
// 0.12 and 0.375 up to 0.38, each to the even last digit.
TEST(MoneyText, WritesTheNearestTwoDecimalsWithTiesToEven) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double amount;
    const char* text;
  } cases[] = {
      {0.125, "0.12"},  {2.375, "2.38"},     {0.375, "0.38"},      {1234.5, "1234.50"}, {1500, "1500.00"},
      {0, "0.00"},      {-250.5, "-250.50"}, {-12, "-12.00"},      {1e20, "100000000000000000000.00"},
      {inf, "inf"},     {-inf, "-inf"},      {std::nan(""), "NaN"}, {-std::nan(""), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(money_text(c.amount), c.text) << c.amount;
}

// A field that is present but unreadable is passed over: a number in completedAt and a null
// createdAt still lead on to date. A date without a time does not read, so that document gives 0,
// as an empty one does.
TEST(DocumentActivityTime, TakesTheFirstReadableOfCompletedCreatedAndDate) {
  const std::int64_t jan5 = utc("2025-01-05T10:00:00");
  const struct {
    const char* document;
    std::int64_t time;
  } cases[] = {
      {R"({"completedAt":"not a date","createdAt":"2025-01-05T10:00:00.000Z"})", jan5},
      {R"({"createdAt":"2025-01-05T10:00:00+02:00"})", jan5},  // the offset is not applied
      {R"({"completedAt":"2025-01-05T10:00:00Z","createdAt":"2020-01-01T00:00:00Z"})", jan5},
      {R"({"completedAt":5,"createdAt":null,"date":"2025-01-05T10:00:00"})", jan5},
      {R"({"date":"2025-01-05"})", 0},
      {R"({})", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(document_activity_time(object_of(c.document)), c.time) << c.document;
}

// The field must hold the whole word, not the other way round: "Advert" does not match
// "advertising". É and é differ in their UTF-8 bytes and stay different.
TEST(FieldContainsText, IgnoresAsciiCaseOnlyAndNeedsAText) {
  const struct {
    const char* document;
    const char* word;
    bool contains;
  } cases[] = {
      {R"({"f":"INTERVIEWS"})", "interview", true}, {R"({"f":"Inter view"})", "interview", false},
      {R"({"f":"Social Media Marketing"})", "marketing", true}, {R"({"f":"Advert"})", "advertising", false},
      {R"({"f":""})", "x", false},                  {R"({"f":7})", "7", false},
      {R"({})", "x", false},                        {R"({"f":"ÉCOLE"})", "école", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(field_contains_text(object_of(c.document), "f", c.word), c.contains) << c.document << " " << c.word;
  }
}

// One sign is enough, so a false flag does not undo "Tuition Fees". The flag itself counts as a
// JSON true, not as the text "true".
TEST(IsSchoolPayment, FollowsTheFlagAndThePaymentTypeWords) {
  const struct {
    const char* transaction;
    bool school;
  } cases[] = {
      {R"({"paymentType":"Tuition Fees","isSchoolPayment":false})", true},
      {R"({"paymentTypeId":"tuition-fees"})", true},
      {R"({"paymentTypeId":"uniform-fee"})", true},
      {R"({"paymentTypeId":"transport"})", true},
      {R"({"paymentTypeId":"general-sale","paymentType":"SCHOOL trip"})", true},
      {R"({"isSchoolPayment":true})", true},
      {R"({"isSchoolPayment":"true"})", false},
      {R"({"paymentType":"Transport"})", false},  // only the id names transport
      {R"({"paymentTypeId":"general-sale","type":"sale"})", false},
      {R"({})", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_school_payment(object_of(c.transaction)), c.school) << c.transaction;
}

// The written sign is dropped and the type then sets it: a withdrawal of "-40" has size 40 and
// counts -40, while a sale of -40 counts 40.
TEST(SignedFeeAmount, RefundsAndWithdrawalsLowerTheSum) {
  const struct {
    const char* transaction;
    double amount;
  } cases[] = {
      {R"({"amount":-40,"type":"sale"})", 40},      {R"({"amount":40,"type":"refund"})", -40},
      {R"({"amount":"-40","type":"withdrawal"})", -40}, {R"({"amount":"abc","type":"refund"})", 0},
      {R"({"amount":25})", 25},
  };
  for (const auto& c : cases) EXPECT_EQ(signed_fee_amount(object_of(c.transaction)), c.amount) << c.transaction;
}

}  // namespace
}  // namespace oak::testing
