// The five periods at fixed clocks: each window, the months of its trend and
// their labels.
#include <string>
#include <vector>

#include "analytics/analytics_test_support.hpp"
#include "analytics/report_window.hpp"

namespace oak::testing {
namespace {

// Fixes the clock to check where each report period begins and ends and into which months it is
// split. A range name, an instant and a term go into report_window, its window goes into
// window_months, and this helper keeps the bucket labels in order. Times are in milliseconds, and
// an end is the last millisecond inside the window, hence the 999 added to a last second. A window
// whose start lies after its end is a valid answer and has no buckets.
std::vector<std::string> labels(const ReportWindow& window) {
  std::vector<std::string> out;
  for (const MonthBucket& bucket : window_months(window)) out.push_back(bucket.label);
  return out;
}

// Day periods count today: 7d on 15 June starts on the 9th, and 30d on 1 March starts on 31
// January (1 + 28 + 1 days). The longer ones go back three or twelve months and start on the first
// of that month, so 90d touches four months and 12m thirteen.
TEST(ReportWindow, EachPeriodAtFixedClocksWithTheMonthsItTouches) {
  const AcademicTerm no_term;
  const struct {
    const char* range;
    const char* now;
    const char* start;
    const char* end;
    std::size_t months;
    const char* first;
    const char* last;
  } cases[] = {
      {"7d", "2025-06-15T12:00:00", "2025-06-09T00:00:00", "2025-06-15T23:59:59", 1, "Jun 25", "Jun 25"},
      {"7d", "2025-06-03T12:00:00", "2025-05-28T00:00:00", "2025-06-03T23:59:59", 2, "May 25", "Jun 25"},
      {"30d", "2025-06-15T12:00:00", "2025-05-17T00:00:00", "2025-06-15T23:59:59", 2, "May 25", "Jun 25"},
      {"30d", "2025-03-01T12:00:00", "2025-01-31T00:00:00", "2025-03-01T23:59:59", 3, "Jan 25", "Mar 25"},
      {"90d", "2025-06-15T12:00:00", "2025-03-01T00:00:00", "2025-06-15T23:59:59", 4, "Mar 25", "Jun 25"},
      {"12m", "2025-06-15T12:00:00", "2024-06-01T00:00:00", "2025-06-15T23:59:59", 13, "Jun 24", "Jun 25"},
      {"12m", "2026-01-31T08:00:00", "2025-01-01T00:00:00", "2026-01-31T23:59:59", 13, "Jan 25", "Jan 26"},
      {"90d", "2026-01-31T08:00:00", "2025-10-01T00:00:00", "2026-01-31T23:59:59", 4, "Oct 25", "Jan 26"},
      // Values are compared exactly: anything else is the 30-day window.
      {"1y", "2025-06-15T12:00:00", "2025-05-17T00:00:00", "2025-06-15T23:59:59", 2, "May 25", "Jun 25"},
      {"7D", "2025-06-15T12:00:00", "2025-05-17T00:00:00", "2025-06-15T23:59:59", 2, "May 25", "Jun 25"},
  };
  for (const auto& c : cases) {
    const ReportWindow window = report_window(c.range, utc(c.now), no_term);
    EXPECT_EQ(window.start, utc(c.start)) << c.range << " at " << c.now;
    EXPECT_EQ(window.end, utc(c.end) + 999) << c.range << " at " << c.now;
    const std::vector<std::string> months = labels(window);
    // A wrong count ends the test here, because front() and back() on an empty list are undefined.
    ASSERT_EQ(months.size(), c.months) << c.range << " at " << c.now;
    EXPECT_EQ(months.front(), c.first) << c.range << " at " << c.now;
    EXPECT_EQ(months.back(), c.last) << c.range << " at " << c.now;
  }
}

TEST(ReportWindow, TermKeepsItsStartAndEndsAtTheEarlierOfTodayAndTheTerm) {
  const std::int64_t now = utc("2025-06-15T12:00:00");
  AcademicTerm ended;
  ended.start_ms = utc("2025-01-13T08:30:00");  // not moved to a day boundary
  ended.end_ms = utc("2025-04-04T23:59:59") + 999;
  // 4 April comes before the end of 15 June, so the term's own end stands.
  ReportWindow window = report_window("term", now, ended);
  EXPECT_EQ(window.start, ended.start_ms);
  EXPECT_EQ(window.end, ended.end_ms);
  EXPECT_EQ(labels(window), (std::vector<std::string>{"Jan 25", "Feb 25", "Mar 25", "Apr 25"}));

  AcademicTerm running{.start_ms = utc("2025-05-05T00:00:00"), .end_ms = utc("2025-08-01T00:00:00")};
  // 1 August is still ahead, so the window stops at the end of today.
  EXPECT_EQ(report_window("term", now, running).end, utc("2025-06-15T23:59:59") + 999);

  AcademicTerm upcoming{.start_ms = utc("2025-09-01T00:00:00"), .end_ms = utc("2025-12-01T00:00:00")};
  window = report_window("term", now, upcoming);
  EXPECT_GT(window.start, window.end);  // empty: nothing lies in it, and it has no months
  EXPECT_FALSE(window.contains(now));
  EXPECT_TRUE(window_months(window).empty());
}

// Thirty days up to and including 10 March 2024 are 20 in February and 10 in March, so the first
// bucket starts on the 10th and not on the 1st.
TEST(WindowMonths, TheFirstAndLastMonthsAreCutToTheWindow) {
  const ReportWindow thirty = report_window("30d", utc("2024-03-10T12:00:00"), AcademicTerm{});
  const std::vector<MonthBucket> months = window_months(thirty);
  ASSERT_EQ(months.size(), 2u);
  EXPECT_EQ(months[0].label, "Feb 24");
  EXPECT_EQ(months[0].start, utc("2024-02-10T00:00:00"));
  EXPECT_EQ(months[0].end, utc("2024-02-29T23:59:59") + 999);  // leap year
  EXPECT_EQ(months[1].start, utc("2024-03-01T00:00:00"));
  EXPECT_EQ(months[1].end, thirty.end);

  // Built directly, without report_window, to cross a year end. December ends one millisecond
  // before January starts, which leaves neither gap nor overlap, and the two-digit year keeps its
  // leading zero.
  const std::vector<MonthBucket> year_end = window_months({utc("2004-12-20T00:00:00"), utc("2005-01-10T00:00:00")});
  ASSERT_EQ(year_end.size(), 2u);
  EXPECT_EQ(year_end[0].label, "Dec 04");
  EXPECT_EQ(year_end[0].end, utc("2005-01-01T00:00:00") - 1);
  EXPECT_EQ(year_end[1].label, "Jan 05");
}

}  // namespace
}  // namespace oak::testing
