/*
 * Checks the date arithmetic that the term code rests on: reading dates and date-times from text,
 * and turning days and instants into each other. Text that does not name a real day or time must
 * give an empty optional, not a corrected value. Instants before 1970 and years too large for
 * 64-bit milliseconds are covered as well.
 */
#include "school/school_term/calendar_math.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace oak {
namespace {

struct DateCase {
  const char* text;
  std::optional<CalendarDate> expected;
};

class CalendarDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(CalendarDates, ReadAsYearMonthDay) {
  EXPECT_EQ(parse_calendar_date(GetParam().text), GetParam().expected) << GetParam().text;
}

// Outer blanks, single digits and a time part are accepted, but the day must exist in its month,
// so 29 February passes for 2024 and not for 2023. A plus sign passes in "+2" but not in the three
// characters of "+01". A year of twenty digits exceeds 64 bits and is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarDates,
    ::testing::Values(DateCase{"2026-01-12", CalendarDate{2026, 1, 12}},
                      DateCase{"  2026-1-5 ", CalendarDate{2026, 1, 5}},
                      DateCase{"2026-01-12T08:00:00Z", CalendarDate{2026, 1, 12}},
                      DateCase{"+2026-1-+2", CalendarDate{2026, 1, 2}}, DateCase{"+2026-+01-+02", std::nullopt},
                      DateCase{"2026-02-31", std::nullopt}, DateCase{"2024-02-29", CalendarDate{2024, 2, 29}},
                      DateCase{"2023-02-29", std::nullopt}, DateCase{"2026-13-01", std::nullopt},
                      DateCase{"2026-00-01", std::nullopt}, DateCase{"2026-01-32", std::nullopt},
                      DateCase{"2026-01-00", std::nullopt}, DateCase{"2026/01/12", std::nullopt},
                      DateCase{"2026-01", std::nullopt}, DateCase{"2026--01", std::nullopt},
                      DateCase{"-2026-01-01", std::nullopt}, DateCase{"2026-01-1\xc3\xa9", std::nullopt},
                      DateCase{"99999999999999999999-01-01", std::nullopt}, DateCase{"", std::nullopt}));

struct DateTimeCase {
  const char* text;
  std::optional<std::int64_t> expected;
};

class DateTimes : public ::testing::TestWithParam<DateTimeCase> {};

TEST_P(DateTimes, ReadFromFixedPositions) {
  EXPECT_EQ(datetime_text_to_millis(GetParam().text), GetParam().expected) << GetParam().text;
}

// At least 19 characters are needed. Hours stop at 23, so 24:00:00 is refused and not taken as the
// next midnight.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimes,
    ::testing::Values(DateTimeCase{"1970-01-01T00:00:00.000Z", 0}, DateTimeCase{"2026-12-14T10:00:00Z", 1797242400000},
                      DateTimeCase{"2026/12/14 10:00:00", 1797242400000},  // separators are not read
                      DateTimeCase{"2026-12-14T10:00:0", std::nullopt},    // 18 characters
                      DateTimeCase{"2026-12-14Tab:00:00", std::nullopt},
                      DateTimeCase{"2026-13-14T10:00:00", std::nullopt},  // month out of range
                      DateTimeCase{"2026-00-14T10:00:00", std::nullopt},
                      DateTimeCase{"2026-12-32T10:00:00", std::nullopt},   // day out of range
                      DateTimeCase{"2026-02-30T00:00:00", std::nullopt},  // never runs on into March
                      DateTimeCase{"1969-12-31T23:59:59", -1000}, DateTimeCase{"2026-12-14T24:00:00", std::nullopt},
                      DateTimeCase{"2026-12-14T99:99:99", std::nullopt}));

TEST(DayArithmetic, RoundTripsAndFloorsNegativeInstants) {
  for (std::int64_t days : {-719468LL, -1LL, 0LL, 20436LL, 2932896LL}) {
    EXPECT_EQ(days_from_civil(civil_from_days(days)), days);
  }
  // Division must round down: -1 / 86400000 truncates to 0, which would put the last millisecond
  // of 1969 on 1 January 1970.
  EXPECT_EQ(day_number_of(-1), -1);
  EXPECT_EQ(utc_date_text(-1), "1969-12-31");
  EXPECT_EQ(utc_date_text(0), "1970-01-01");
  EXPECT_EQ(utc_date_text(-62135596800000 - kMillisPerDay), "0000-12-31");
  const auto max = std::numeric_limits<std::int64_t>::max();
  // Such years would overflow once turned into milliseconds, so the result is empty. The last
  // check shows the limit, in the year 292278994.
  EXPECT_FALSE(first_millisecond_of({max, 12, 31}));
  EXPECT_FALSE(last_millisecond_of({std::numeric_limits<std::int64_t>::min(), 1, 1}));
  EXPECT_FALSE(days_from_civil({2026, 13, 1}));
  EXPECT_EQ(utc_date_text(max), "292278994-08-17");
}

}  // namespace
}  // namespace oak
