/*
 * Reads the system clock, shifts it by one process-wide offset and turns the result into UTC text.
 * The current-time texts are built on now_millis(), so the offset and the floor at zero reach them
 * too. Conversion splits the time into a day number and a second of that day, then finds the
 * calendar date by integer arithmetic alone.
 */
#include "core/clock.hpp"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace oak {
namespace {

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Days since 1970-01-01 to a proleptic Gregorian date, by 400-year eras of
// 146097 days so that every 64-bit day number converts exactly.
CivilDate civil_from_days(std::int64_t days) {
  // Counts from 0000-03-01 instead, so that a leap day falls at the end of its year. Day 0 becomes
  // 719468: era 4, day_of_era 135080, year_of_era 369, day_of_year 306, mp 10, which gives
  // 1970-01-01.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t mp = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<unsigned>(day_of_year - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next calendar year.
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t quotient = a / b;
  // -1 / 86400 truncates to 0; stepping down to -1 keeps second_of_day within 0 to 86399, here
  // 23:59:59.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --quotient;
  return quotient;
}

std::atomic<std::int64_t> clock_offset{0};

}  // namespace

void set_clock_offset_millis(std::int64_t offset) { clock_offset.store(offset, std::memory_order_relaxed); }

std::int64_t clock_offset_millis() { return clock_offset.load(std::memory_order_relaxed); }

std::int64_t now_millis() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() + clock_offset_millis();
  return millis < 0 ? 0 : millis;
}

std::string millis_to_iso_string(std::int64_t millis) {
  const std::int64_t seconds = millis / 1000;  // truncates toward zero
  const std::int64_t days = floor_div(seconds, 86400);
  const std::int64_t second_of_day = seconds - days * 86400;
  const CivilDate date = civil_from_days(days);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.000Z", static_cast<long long>(date.year),
                date.month, date.day, static_cast<long long>(second_of_day / 3600),
                static_cast<long long>(second_of_day % 3600 / 60), static_cast<long long>(second_of_day % 60));
  return buffer;
}

std::string now_iso_string() { return millis_to_iso_string(now_millis()); }

std::string today_date_text() { return now_iso_string().substr(0, 10); }

}  // namespace oak
