// Reading a date-time text at fixed positions: YYYY-MM-DDTHH:MM:SS (at least
// 19 bytes). Separators, fractions and zone designators are not examined; the
// time is taken as UTC as written. Every field is checked against its range
// (month 1..12, the day within its month, leap years included, hour 0..23,
// minute and second 0..59), so a text never rolls over into a later day or
// month. This is the one reader of date and date-time texts; the calendar
// rules build on it. Thread-safe: pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace oak {

// Milliseconds since 1970-01-01T00:00:00 UTC, or nothing when the text is
// shorter than 19 bytes, a field is not a (signed) decimal integer, or a
// field is outside its range.
std::optional<std::int64_t> iso_string_to_millis(std::string_view text);

// Whether `day` is a day of `month` (1..12) of `year` in the proleptic
// Gregorian calendar (29 February only in a leap year).
bool is_calendar_day(std::int64_t year, std::int64_t month, std::int64_t day);

// The one rule of a stored date (an attendance `date`, a loan's `dueDate`,
// an `examDate`): the day it names, as its first ten characters
// "YYYY-MM-DD" (four-digit year, two-digit month and day, a day of the
// calendar), when the text is that day alone or that day followed by "T", a
// time of day, an optional fraction of a second and an optional zone ("Z" or
// "+HH:MM"/"-HH:MM", hours 00..23, minutes 00..59). Anything else names no
// day: "2026-12-00", "2026-12-17 x", "garbage", "2026-12-17T00:00:00+99:00". The commands store a day alone (is_date_text); the figures read
// a stored date through this and leave out one it names no day for.
std::optional<std::string_view> day_of_stored_date(std::string_view text);

// The text is a day alone, "YYYY-MM-DD", as the commands store it.
bool is_date_text(std::string_view text);

// The moment a stored date or date-time names by the rule of
// day_of_stored_date (a day alone is its midnight; a zone is not applied), or
// nothing when that rule names no day. For stored timestamps: an audit
// entry's `timestamp`.
std::optional<std::int64_t> stored_time_millis(std::string_view text);

}  // namespace oak
