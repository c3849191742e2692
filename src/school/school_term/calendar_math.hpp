// Proleptic Gregorian calendar arithmetic on UTC days and milliseconds, and the
// two readers of date texts found in stored documents. Pure; thread-safe.
//
// Every conversion that could leave the signed 64-bit range is done in 128-bit
// arithmetic and answers "no value" instead of wrapping, so a hostile year in a
// stored document can never produce undefined behaviour or a wrong instant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oak {

inline constexpr std::int64_t kMillisPerDay = 86'400'000;

struct CalendarDate {
  std::int64_t year = 1970;
  std::int64_t month = 1;  // 1..12
  std::int64_t day = 1;    // 1..31; may run past the end of its month
  bool operator==(const CalendarDate&) const = default;
};

// Days from 1970-01-01 to the given date; a day beyond the end of its month runs
// on into the next (2026-02-31 is 2026-03-03). None when out of range.
std::optional<std::int64_t> days_from_civil(const CalendarDate& date);

// The calendar date of a day number (floor of millis / kMillisPerDay).
CalendarDate civil_from_days(std::int64_t days);

// Floor division of an instant into its day number.
std::int64_t day_number_of(std::int64_t millis);

// 00:00:00.000 and 23:59:59.999 UTC of the date; none when outside int64.
std::optional<std::int64_t> first_millisecond_of(const CalendarDate& date);
std::optional<std::int64_t> last_millisecond_of(const CalendarDate& date);

// "YYYY-MM-DD" of an instant, the year zero-filled to at least four digits.
std::string utc_date_text(std::int64_t millis);

// The first ten bytes of the trimmed text as year-month-day split at "-": each
// piece one or more digits after an optional "+". Month 1..12, the day
// within its month (29 February only in a leap year).
std::optional<CalendarDate> parse_calendar_date(std::string_view text);

// A date of a stored calendar entry, read as parse_calendar_date but with
// any day 1..31, one beyond its month running on into the next: an earlier
// release stored "2027-06-31" (1 July), and one such entry may not make the
// whole calendar unreadable. A save refuses such a date.
std::optional<CalendarDate> stored_calendar_entry_date(std::string_view text);

// The fixed positions of the first 19 characters (YYYY-MM-DDTHH:MM:SS) as UTC
// milliseconds, read by iso_string_to_millis: separators and anything after
// them are not read, and a field outside its range makes the text unreadable.
std::optional<std::int64_t> datetime_text_to_millis(std::string_view text);

// A stored date read as an instant: the date-time when readable, else the
// calendar date at 00:00:00.000 UTC.
std::optional<std::int64_t> document_date_to_millis(std::string_view text);

}  // namespace oak
