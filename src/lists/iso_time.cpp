/*
 * Reads date and date-time texts at fixed byte positions and counts them in days and milliseconds
 * from 1970 by integer arithmetic, with no shared state. Two levels of strictness sit on one field
 * reader. iso_string_to_millis accepts signed fields and ASCII separators of whatever kind, while
 * day_of_stored_date first demands plain digits and exact separators, then leans on
 * iso_string_to_millis for the ranges of the time of day. stored_time_millis passes through the
 * strict check before it converts.
 */
#include "lists/iso_time.hpp"

#include <initializer_list>
#include <utility>

namespace oak {
namespace {

// A field over its whole width: digits only, or a sign and digits only.
std::optional<std::int64_t> read_field(std::string_view text, std::size_t start, std::size_t width) {
  // The caller must have checked the length: `width` is at least 1 and the field lies inside
  // `text`, otherwise front() would read an empty view. A sign uses up one place of the width, so
  // "-5" gives -5 and "+" alone gives nothing.
  std::string_view field = text.substr(start, width);
  bool negative = false;
  if (field.front() == '+' || field.front() == '-') {
    negative = field.front() == '-';
    field.remove_prefix(1);
    if (field.empty()) return std::nullopt;
  }
  std::int64_t value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// Days since 1970-01-01 in the proleptic Gregorian calendar.
std::int64_t days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t y = month <= 2 ? year - 1 : year;
  // Counting months from March puts the leap day at the end of the counted year, so no later month
  // shifts. For 1970-01-01, y is 1969, mp 10, day_of_year 306 and day_of_era 135080; with era 4
  // that is 584388 + 135080 - 719468 = 0.
  const std::int64_t mp = month <= 2 ? month + 9 : month - 3;
  // Division truncates toward zero, so negative years are moved down first: y = -1 gives era -1
  // and year_of_era 399, not a negative year_of_era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t day_of_year = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

bool is_leap_year(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr std::int64_t kHoursPerDay = 24;
constexpr std::int64_t kMinutesPerHour = 60;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kMillisPerSecond = 1000;

bool in_range(std::int64_t value, std::int64_t below) { return value >= 0 && value < below; }

constexpr std::size_t kDayLength = 10;       // YYYY-MM-DD
constexpr std::size_t kDateTimeLength = 19;  // YYYY-MM-DDTHH:MM:SS

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits at every position of `text` but the given separators, which must
// stand where they are.
bool digits_around(std::string_view text, std::initializer_list<std::pair<std::size_t, char>> separators) {
  // Only positions inside `text` are visited, so a separator beyond its end goes unnoticed and an
  // empty text passes. Callers therefore fix the length first.
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool separator = false;
    for (const auto& [at, c] : separators) {
      if (at != i) continue;
      if (text[i] != c) return false;
      separator = true;
    }
    if (!separator && !is_digit(text[i])) return false;
  }
  return true;
}

// What may follow the seconds of a stored date-time: ".digits", then "Z" or
// "+HH:MM" / "-HH:MM", each optional.
bool is_time_tail(std::string_view tail) {
  if (!tail.empty() && tail.front() == '.') {
    // Counting starts after the dot, so a count still at 1 means a dot with no digits. ".123Z"
    // stops at 4 and leaves "Z".
    std::size_t digits = 1;
    while (digits < tail.size() && is_digit(tail[digits])) ++digits;
    if (digits == 1) return false;
    tail.remove_prefix(digits);
  }
  if (tail.empty() || tail == "Z") return true;
  // Positions count from after the sign: "+05:30" is checked as "05:30", colon at 2. This must
  // precede the reads below, which dereference their results unchecked.
  if (tail.size() != 6 || (tail[0] != '+' && tail[0] != '-') || !digits_around(tail.substr(1), {{2, ':'}})) {
    return false;
  }
  // A zone that exists: hours 00..23, minutes 00..59.
  return in_range(*read_field(tail, 1, 2), kHoursPerDay) && in_range(*read_field(tail, 4, 2), kMinutesPerHour);
}


}  // namespace

bool is_calendar_day(std::int64_t year, std::int64_t month, std::int64_t day) {
  static constexpr std::int64_t kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month test also keeps the table index below within 0..11.
  if (month < 1 || month > 12 || day < 1) return false;
  const std::int64_t last = month == 2 && is_leap_year(year) ? 29 : kDaysInMonth[month - 1];
  return day <= last;
}

std::optional<std::string_view> day_of_stored_date(std::string_view text) {
  if (text.size() < kDayLength) return std::nullopt;
  const std::string_view day = text.substr(0, kDayLength);
  if (!digits_around(day, {{4, '-'}, {7, '-'}})) return std::nullopt;
  // Dereferencing holds because digits_around has already refused signs and other non-digits.
  const auto field = [&](std::size_t start, std::size_t width) { return *read_field(day, start, width); };
  if (!is_calendar_day(field(0, 4), field(5, 2), field(8, 2))) return std::nullopt;
  if (text.size() == kDayLength) return day;
  // Lengths 11 to 18 are refused here, which also keeps both substr calls below in bounds.
  if (text.size() < kDateTimeLength || text[kDayLength] != 'T') return std::nullopt;
  if (!digits_around(text.substr(kDayLength + 1, kDateTimeLength - kDayLength - 1), {{2, ':'}, {5, ':'}})) {
    return std::nullopt;
  }
  if (!iso_string_to_millis(text) || !is_time_tail(text.substr(kDateTimeLength))) return std::nullopt;
  return day;
}

bool is_date_text(std::string_view text) { return text.size() == kDayLength && day_of_stored_date(text); }

std::optional<std::int64_t> stored_time_millis(std::string_view text) {
  if (!day_of_stored_date(text)) return std::nullopt;
  // A day alone is too short for iso_string_to_millis, so its midnight is computed below.
  if (text.size() > kDayLength) return iso_string_to_millis(text);
  const std::int64_t days = days_from_civil(*read_field(text, 0, 4), *read_field(text, 5, 2), *read_field(text, 8, 2));
  return days * kHoursPerDay * kMinutesPerHour * kSecondsPerMinute * kMillisPerSecond;
}

std::optional<std::int64_t> iso_string_to_millis(std::string_view text) {
  if (text.size() < 19) return std::nullopt;
  // Other ASCII characters pass as separators, so "2026/01/02 03-04-05" is read; a byte of a
  // multi-byte UTF-8 character is not.
  for (std::size_t separator : {4, 7, 10, 13, 16}) {
    if (static_cast<unsigned char>(text[separator]) >= 0x80) return std::nullopt;
  }
  const auto year = read_field(text, 0, 4);
  const auto month = read_field(text, 5, 2);
  const auto day = read_field(text, 8, 2);
  const auto hour = read_field(text, 11, 2);
  const auto minute = read_field(text, 14, 2);
  const auto second = read_field(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (!is_calendar_day(*year, *month, *day)) return std::nullopt;
  if (!in_range(*hour, kHoursPerDay) || !in_range(*minute, kMinutesPerHour) || !in_range(*second, kSecondsPerMinute)) {
    return std::nullopt;
  }
  const std::int64_t days = days_from_civil(*year, *month, *day);
  // Works for days before 1970 too: 1969-12-31T23:59:59 has days = -1, then -1 hour, -1 minute, -1
  // second, giving -1000.
  return (((days * kHoursPerDay + *hour) * kMinutesPerHour + *minute) * kSecondsPerMinute + *second) *
         kMillisPerSecond;
}

}  // namespace oak
