/*
 * Converts a fixed-layout date text to epoch milliseconds with plain integer arithmetic, using no
 * time zone or C library calendar.
 */
#include "auth/iso_millis.hpp"

#include <charconv>

namespace oak {
namespace {

// A leading plus is dropped because from_chars does not accept one. The whole field must be
// consumed, so "1a" gives none.
std::optional<std::int64_t> field(std::string_view text, std::size_t start, std::size_t length) {
  std::string_view digits = text.substr(start, length);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Rounds down where "/" rounds toward zero: -1 by 12 gives -1, which lets month 0 become December
// of the year before.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to the first of the month, proleptic Gregorian.
std::int64_t days_from_civil(std::int64_t year, std::int64_t month) {
  year += floor_div(month - 1, 12);
  month = month - 1 - floor_div(month - 1, 12) * 12 + 1;
  // Counts years from March, so a leap day falls at the end of its year. For March 2024: era 5,
  // year of era 24, day of year 0, giving 730485 + 8766 - 719468 = 19783.
  year -= month <= 2;
  const std::int64_t era = floor_div(year, 400);
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

}  // namespace

std::optional<std::int64_t> parse_iso_millis(std::string_view text) {
  // Keeps every substr() start below within the text.
  if (text.size() < 19) return std::nullopt;
  auto year = field(text, 0, 4);
  auto month = field(text, 5, 2);
  auto day = field(text, 8, 2);
  auto hour = field(text, 11, 2);
  auto minute = field(text, 14, 2);
  auto second = field(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const std::int64_t days = days_from_civil(*year, *month) + *day - 1;
  return (days * 86'400 + *hour * 3'600 + *minute * 60 + *second) * 1'000;
}

}  // namespace oak
