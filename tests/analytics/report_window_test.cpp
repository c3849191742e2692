// The five periods at fixed clocks: each window, its month buckets and their
// labels.
#include <string>
#include <vector>

#include "analytics/analytics_test_support.hpp"
#include "analytics/report_window.hpp"

namespace oak::testing {
namespace {

std::vector<std::string> labels(int count, std::int64_t now) {
  std::vector<std::string> out;
  for (const MonthBucket& bucket : month_buckets(count, now)) out.push_back(bucket.label);
  return out;
}

TEST(ReportWindow, EachPeriodAtFixedClocks) {
  const AcademicTerm no_term;
  const struct {
    const char* range;
    const char* now;
    const char* start;
    const char* end;
    int buckets;
  } cases[] = {
      {"7d", "2025-06-15T12:00:00", "2025-06-09T00:00:00", "2025-06-15T23:59:59", 6},
      {"30d", "2025-06-15T12:00:00", "2025-05-17T00:00:00", "2025-06-15T23:59:59", 6},
      {"90d", "2025-06-15T12:00:00", "2025-03-01T00:00:00", "2025-06-15T23:59:59", 3},
      {"12m", "2025-06-15T12:00:00", "2024-06-01T00:00:00", "2025-06-15T23:59:59", 12},
      {"12m", "2026-01-31T08:00:00", "2025-01-01T00:00:00", "2026-01-31T23:59:59", 12},
      {"90d", "2026-01-31T08:00:00", "2025-10-01T00:00:00", "2026-01-31T23:59:59", 3},
      // Values are compared exactly: anything else is the 30-day window.
      {"1y", "2025-06-15T12:00:00", "2025-05-17T00:00:00", "2025-06-15T23:59:59", 6},
      {"7D", "2025-06-15T12:00:00", "2025-05-17T00:00:00", "2025-06-15T23:59:59", 6},
  };
  for (const auto& c : cases) {
    const ReportWindow window = report_window(c.range, utc(c.now), no_term);
    EXPECT_EQ(window.start, utc(c.start)) << c.range << " at " << c.now;
    EXPECT_EQ(window.end, utc(c.end) + 999) << c.range << " at " << c.now;
    EXPECT_EQ(window.bucket_count, c.buckets) << c.range;
  }
}

TEST(ReportWindow, TermKeepsItsStartAndEndsAtTheEarlierOfTodayAndTheTerm) {
  const std::int64_t now = utc("2025-06-15T12:00:00");
  AcademicTerm ended;
  ended.start_ms = utc("2025-01-13T08:30:00");  // not moved to a day boundary
  ended.end_ms = utc("2025-04-04T23:59:59") + 999;
  ReportWindow window = report_window("term", now, ended);
  EXPECT_EQ(window.start, ended.start_ms);
  EXPECT_EQ(window.end, ended.end_ms);
  EXPECT_EQ(window.bucket_count, 3);

  AcademicTerm running{.start_ms = utc("2025-05-05T00:00:00"), .end_ms = utc("2025-08-01T00:00:00")};
  EXPECT_EQ(report_window("term", now, running).end, utc("2025-06-15T23:59:59") + 999);

  AcademicTerm upcoming{.start_ms = utc("2025-09-01T00:00:00"), .end_ms = utc("2025-12-01T00:00:00")};
  window = report_window("term", now, upcoming);
  EXPECT_GT(window.start, window.end);  // empty: nothing lies in it
  EXPECT_FALSE(window.contains(now));
}

TEST(MonthBuckets, WholeMonthsEndingWithTheCurrentOne) {
  const std::int64_t june = utc("2025-06-15T12:00:00");
  EXPECT_EQ(labels(3, june), (std::vector<std::string>{"Apr 25", "May 25", "Jun 25"}));
  EXPECT_EQ(labels(6, june), (std::vector<std::string>{"Jan 25", "Feb 25", "Mar 25", "Apr 25", "May 25", "Jun 25"}));
  const std::vector<std::string> year = labels(12, june);
  EXPECT_EQ(year.front(), "Jul 24");
  EXPECT_EQ(year.back(), "Jun 25");
  const std::vector<std::string> across = labels(12, utc("2026-01-31T08:00:00"));
  EXPECT_EQ(across.front(), "Feb 25");
  EXPECT_EQ(across.back(), "Jan 26");
  EXPECT_EQ(labels(1, utc("2005-01-10T00:00:00")), std::vector<std::string>{"Jan 05"});

  const std::vector<MonthBucket> feb = month_buckets(1, utc("2024-02-10T00:00:00"));
  EXPECT_EQ(feb[0].start, utc("2024-02-01T00:00:00"));
  EXPECT_EQ(feb[0].end, utc("2024-02-29T23:59:59") + 999);  // leap year
  const std::vector<MonthBucket> dec = month_buckets(1, utc("2025-12-31T23:00:00"));
  EXPECT_EQ(dec[0].end, utc("2026-01-01T00:00:00") - 1);
}

}  // namespace
}  // namespace oak::testing
