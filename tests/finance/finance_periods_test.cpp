// The time rules every finance list and report shares.
#include <cstdint>
#include <optional>

#include "core/clock.hpp"
#include "finance/finance_periods.hpp"
#include "finance/finance_fixture.hpp"
#include "lists/iso_time.hpp"

namespace oak::testing {
namespace {

// Checks the rules that turn dates into periods and decide whether a record falls inside one.
// Texts become UTC milliseconds, a Period holds an optional start and end, and each filter
// compares a record's time with both. A record without a usable time has no place in the period,
// so the caller's Undated choice settles it: lists keep it, sums leave it out. This helper
// dereferences the parse result unchecked, so give it only well-formed times.
std::int64_t at(std::string_view text) { return *iso_string_to_millis(text); }

TEST(FinancePeriods, MonthBoundsCoverTheWholeUtcMonth) {
  struct Case {
    std::int64_t year, month, start, end;
  };
  // The end is the month's last millisecond, not the next month's first: February 2024 ends at
  // 1'709'251'199'999, one below 1 March.
  const Case cases[] = {
      {2024, 2, 1'706'745'600'000, 1'709'251'199'999},
      {2023, 12, 1'701'388'800'000, 1'704'067'199'999},
      {2000, 2, at("2000-02-01T00:00:00"), at("2000-03-01T00:00:00") - 1},  // a 400-year leap year
      {1900, 2, at("1900-02-01T00:00:00"), at("1900-03-01T00:00:00") - 1},  // before the epoch
  };
  for (const Case& c : cases) {
    MonthBounds bounds = compute_month_bounds(c.year, c.month);
    EXPECT_EQ(bounds.start, c.start) << c.year << "-" << c.month;
    EXPECT_EQ(bounds.end, c.end) << c.year << "-" << c.month;
  }
  // The end is inclusive, so the length needs the + 1. 1900 divides by 100 but not by 400, so its
  // February has 28 days.
  EXPECT_EQ(compute_month_bounds(1900, 2).end - compute_month_bounds(1900, 2).start + 1, 28 * std::int64_t{86'400'000});
}

TEST(FinancePeriods, RangeArgumentsReadBareDatesAsWholeUtcDays) {
  struct Case {
    std::optional<std::string_view> start, end;
    std::optional<std::int64_t> want_start, want_end;
  };
  // A start with a time keeps that time, but an end is widened to the last millisecond of its UTC
  // day: 21:59:59.999Z on 31 March becomes 23:59:59.999. Likewise 08:00 on 1969-12-31 becomes -1,
  // a real bound and not a marker for none.
  const Case cases[] = {
      {"2024-03-01", "2024-03-31", at("2024-03-01T00:00:00"), at("2024-03-31T23:59:59") + 999},
      {"2024-03-01T10:00:00.000Z", "2024-03-31T21:59:59.999Z", at("2024-03-01T10:00:00"),
       at("2024-03-31T23:59:59") + 999},
      {"soon", std::nullopt, std::nullopt, std::nullopt},
      {"2024-02-30", "2024-13-01T00:00:00Z", std::nullopt, std::nullopt},  // out of range: no bound
      {std::nullopt, "1969-12-31T08:00:00Z", std::nullopt, -1},
  };
  for (const Case& c : cases) {
    Period period = date_range_period(c.start, c.end);
    EXPECT_EQ(period.start, c.want_start) << c.start.value_or("-");
    EXPECT_EQ(period.end, c.want_end) << c.end.value_or("-");
  }
}

TEST(FinancePeriods, UndatedDocumentsStayInListsAndLeaveSums) {
  const Period march{at("2024-03-01T00:00:00"), at("2024-03-31T23:59:59")};
  struct Case {
    const char* document;
    bool listed, summed;
  };
  // In the second case the bare `date` is passed over and `createdAt` decides; it lies in April,
  // so the document is dated and outside for both modes. A time of exactly 1970-01-01T00:00:00Z
  // counts as undated.
  const Case cases[] = {
      {R"({"date":"2024-03-05T10:00:00.000Z"})", true, true},
      {R"({"date":"2024-03-05","createdAt":"2024-04-02T00:00:00Z"})", false, false},  // a bare date is no time
      {R"({"createdAt":"2024-03-31T23:59:59Z"})", true, true},
      {R"({"date":"2024-02-29T23:59:59Z"})", false, false},
      {R"({})", true, false},
      {R"({"date":"1970-01-01T00:00:00Z"})", true, false},
      {R"({"date":"later"})", true, false},
  };
  for (const Case& c : cases) {
    json::value document = parse(c.document);
    EXPECT_EQ(document_in_period(document, march, Undated::kept), c.listed) << c.document;
    EXPECT_EQ(document_in_period(document, march, Undated::excluded), c.summed) << c.document;
  }
}

TEST(FinancePeriods, DateWindowPassesUndatedValuesOnlyWhenKept) {
  const Period march{at("2024-03-01T00:00:00"), at("2024-03-31T23:59:59")};
  // The bare "2024-05-01" passes when undated values are kept, although May is outside the window,
  // because it is not read as a time at all.
  const std::pair<const char*, bool> cases[] = {
      {R"("2024-02-29T23:59:59Z")", false}, {R"("2024-03-01T00:00:00Z")", true},
      {R"("1970-01-01T00:00:00Z")", true},  {R"("2024-05-01")", true},
      {R"(12)", true},
  };
  for (const auto& [text, kept] : cases) {
    json::value date = parse(text);
    EXPECT_EQ(passes_date_window(&date, march, Undated::kept), kept) << text;
    EXPECT_EQ(passes_date_window(&date, march, Undated::excluded), std::string_view(text) == R"("2024-03-01T00:00:00Z")")
        << text;
  }
  // A null pointer stands for a missing member and follows the same undated rule.
  EXPECT_TRUE(passes_date_window(nullptr, march, Undated::kept));
  EXPECT_FALSE(passes_date_window(nullptr, march, Undated::excluded));
}

TEST(FinancePeriods, DatesBeforeTheYear2000AreReadAsNow) {
  json::value slip = parse(R"({"date":"1999-12-31T23:59:59Z"})");
  const std::int64_t now = now_millis();
  // The minute on either side leaves room for the clock to move between this reading and the one
  // made inside the call.
  EXPECT_TRUE(document_in_period(slip, {now - 60'000, now + 60'000}, Undated::excluded));
  // The slip counts as dated now, so even Undated::kept does not let it into December 1999.
  EXPECT_FALSE(document_in_period(slip, {at("1999-12-01T00:00:00"), at("1999-12-31T23:59:59")}, Undated::kept));
}

TEST(FinancePeriods, PointOfSaleOrdersUseTheirFirstUsableTime) {
  const Period march{at("2024-03-01T00:00:00"), at("2024-03-31T23:59:59")};
  const std::pair<const char*, bool> cases[] = {
      {R"({"status":"completed","completedAt":"2024-03-02T00:00:00Z","createdAt":"2024-02-01T00:00:00Z"})", true},
      {R"({"status":"completed","completedAt":"x","createdAt":"2024-03-09T00:00:00Z"})", true},
      {R"({"status":"completed","date":"2024-04-01T00:00:00Z"})", false},
      {R"({"status":"completed"})", false},
      {R"({"status":"pending","completedAt":"2024-03-02T00:00:00Z"})", false},
  };
  for (const auto& [order, inside] : cases) EXPECT_EQ(pos_order_in_period(parse(order), march), inside) << order;
  // The period 0 to 10 contains the epoch, so this would pass if a missing time were read as 0.
  EXPECT_FALSE(pos_order_in_period(parse(R"({"status":"completed"})"), Period{0, 10}));
}

TEST(FinancePeriods, CashierFilterKeepsUnassignedAndUndatedTransactions) {
  json::value transactions = parse(R"([
    {"n":1,"cashierId":"c1","createdAt":"2024-05-01T08:00:00Z"},
    {"n":2,"cashierId":{"$oid":"c1"},"createdAt":"2024-05-02T08:00:00Z"},
    {"n":3,"cashierId":"C1","createdAt":"2024-05-01T08:00:00Z"},
    {"n":4,"createdAt":"2024-05-01"},
    {"n":5,"cashierId":7,"createdAt":"2024-06-01T00:00:00Z"}
  ])");
  auto numbers = [](const json::array& kept) {
    std::vector<std::int64_t> out;
    for (const auto& t : kept) out.push_back(t.at("n").as_int64());
    return out;
  };
  // Ids match by exact text, plain or wrapped in `$oid`, so "C1" is dropped. The numeric id 7 is
  // no text and is kept like a missing one.
  EXPECT_EQ(numbers(filter_cashier_transactions(transactions.as_array(), "c1", {})),
            (std::vector<std::int64_t>{1, 2, 4, 5}));
  // Without a cashier only the window filters: 2 and 5 fall on later days, while 4 has a bare date
  // and stays as undated.
  EXPECT_EQ(numbers(filter_cashier_transactions(transactions.as_array(), std::nullopt,
                                                {at("2024-05-01T00:00:00"), at("2024-05-01T23:59:59")})),
            (std::vector<std::int64_t>{1, 3, 4}));
}

}  // namespace
}  // namespace oak::testing
