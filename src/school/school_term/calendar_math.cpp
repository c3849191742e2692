/*
 * Converts between calendar dates, day numbers and UTC milliseconds, and reads and writes date
 * texts. Going forward, a date becomes a 128-bit day count, is scaled if milliseconds are wanted,
 * and only then is narrowed to 64 bits. Going back, an instant is floored to its day number and
 * split into year, month and day by the inverse formula. Both directions count years from March,
 * so their constants must stay in step. Text readers first produce a date, which the forward path
 * can turn into an instant.
 */
#include "school/school_term/calendar_math.hpp"

#include <charconv>
#include <limits>

#include "lists/iso_time.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

using Wide = __int128;

constexpr Wide kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr Wide kInt64Max = std::numeric_limits<std::int64_t>::max();

std::optional<std::int64_t> narrow(Wide value) {
  if (value < kInt64Min || value > kInt64Max) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

// C++ division rounds toward zero, which would put instants before 1970 in the wrong day. Here -1
// / 86400000 gives 0 with a remainder, the signs differ, and the result becomes -1, the last day
// of 1969.
Wide floor_div(Wide a, Wide b) {
  Wide q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days from 1970-01-01 to the first of `month` (1..12) of `year`, for any
// 64-bit year; the result needs more than 64 bits near the ends of the range.
Wide wide_days_to_month_start(Wide year, Wide month) {
  // Starting the year in March puts the leap day last, so no month offset depends on it; January
  // and February count with the year before.
  const Wide y = month <= 2 ? year - 1 : year;
  const Wide era = floor_div(y, 400);
  const Wide yoe = y - era * 400;                          // [0, 399]
  const Wide mp = (month + 9) % 12;                        // March = 0
  // April (mp 1) gives 155 / 5 = 31, the days of March before it.
  const Wide doy = (153 * mp + 2) / 5;                     // first day of the month
  const Wide doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;  // [0, 146096]
  // For January 1970, era 4 gives 584388 and doe is 135080; their sum is 719468, so the result is
  // day 0.
  return era * 146097 + doe - 719468;
}

std::optional<Wide> wide_day_number(const CalendarDate& date) {
  // Only the month is checked, as the formula needs it; the day is a plain offset, so day 0 would
  // be the last day of the month before.
  if (date.month < 1 || date.month > 12) return std::nullopt;
  return wide_days_to_month_start(date.year, date.month) + (Wide(date.day) - 1);
}

// A decimal integer of one or more digits after an optional "+" or "-"
// (`allow_minus`); none on any other character or on overflow.
std::optional<std::int64_t> read_integer(std::string_view text, bool allow_minus) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || (allow_minus && text.front() == '-'))) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Checked before multiplying, so the unsigned value cannot wrap; the sign-dependent limits
    // follow after the loop.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return std::nullopt;
    magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  }
  if (negative) {
    // The negative range reaches one further than the positive, and negating as unsigned lets the
    // minimum through without signed overflow.
    if (magnitude > static_cast<std::uint64_t>(kInt64Max) + 1) return std::nullopt;
    return static_cast<std::int64_t>(0 - magnitude);
  }
  if (magnitude > static_cast<std::uint64_t>(kInt64Max)) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace

std::optional<std::int64_t> days_from_civil(const CalendarDate& date) {
  auto days = wide_day_number(date);
  if (!days) return std::nullopt;
  return narrow(*days);
}

CalendarDate civil_from_days(std::int64_t days) {
  const Wide z = Wide(days) + 719468;
  const Wide era = floor_div(z, 146097);
  const Wide doe = z - era * 146097;
  // The divisions take out the leap days before dividing by 365. On the era's last day, 146096,
  // this is (146096 - 100 + 4 - 1) / 365 = 399; without the final term it would be 400.
  const Wide yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const Wide doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const Wide mp = (5 * doy + 2) / 153;
  const Wide day = doy - (153 * mp + 2) / 5 + 1;
  const Wide month = mp < 10 ? mp + 3 : mp - 9;
  // January and February were counted with the previous March-based year, so they get one year
  // back.
  const Wide year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  // A 64-bit day number always gives a year well inside 64 bits.
  return {static_cast<std::int64_t>(year), static_cast<std::int64_t>(month), static_cast<std::int64_t>(day)};
}

std::int64_t day_number_of(std::int64_t millis) { return static_cast<std::int64_t>(floor_div(millis, kMillisPerDay)); }

std::optional<std::int64_t> first_millisecond_of(const CalendarDate& date) {
  auto days = wide_day_number(date);
  if (!days) return std::nullopt;
  // Narrowed only after scaling, since a day count that fits 64 bits may not fit as milliseconds.
  return narrow(*days * kMillisPerDay);
}

std::optional<std::int64_t> last_millisecond_of(const CalendarDate& date) {
  auto days = wide_day_number(date);
  if (!days) return std::nullopt;
  return narrow((*days + 1) * kMillisPerDay - 1);
}

std::string utc_date_text(std::int64_t millis) {
  const CalendarDate date = civil_from_days(day_number_of(millis));
  std::string text;
  std::int64_t year = date.year;
  // The sign goes before the zero padding, so year -5 is written "-0005".
  if (year < 0) {
    text.push_back('-');
    year = -year;
  }
  std::string digits = std::to_string(year);
  if (digits.size() < 4) text.append(4 - digits.size(), '0');
  text += digits;
  const auto two = [&](std::int64_t value) {
    text.push_back('-');
    text.push_back(static_cast<char>('0' + value / 10));
    text.push_back(static_cast<char>('0' + value % 10));
  };
  two(date.month);
  two(date.day);
  return text;
}

namespace {

// Year, month and day of the text's first ten bytes split at "-"; the day
// 1..31, not yet compared with its month.
std::optional<CalendarDate> calendar_date_pieces(std::string_view text) {
  if (!is_valid_utf8(text)) return std::nullopt;
  std::string_view rest = trim_unicode_whitespace(text);
  if (rest.size() > 10) rest = rest.substr(0, 10);
  std::int64_t pieces[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::size_t dash = rest.find('-');
    const std::string_view piece = rest.substr(0, dash);
    auto number = read_integer(piece, /*allow_minus=*/false);
    if (!number) return std::nullopt;
    pieces[i] = *number;
    // Only the third piece may lack a dash after it; whatever follows a third dash is ignored. A
    // leading dash leaves an empty first piece, so negative years are not read.
    if (dash == std::string_view::npos) {
      if (i < 2) return std::nullopt;
      rest = {};
    } else {
      rest.remove_prefix(dash + 1);
    }
  }
  if (pieces[1] < 1 || pieces[1] > 12 || pieces[2] < 1 || pieces[2] > 31) return std::nullopt;
  return CalendarDate{pieces[0], pieces[1], pieces[2]};
}

}  // namespace

std::optional<CalendarDate> parse_calendar_date(std::string_view text) {
  std::optional<CalendarDate> date = calendar_date_pieces(text);
  if (!date || !is_calendar_day(date->year, date->month, date->day)) return std::nullopt;
  return date;
}

std::optional<CalendarDate> stored_calendar_entry_date(std::string_view text) { return calendar_date_pieces(text); }

std::optional<std::int64_t> datetime_text_to_millis(std::string_view text) { return iso_string_to_millis(text); }

std::optional<std::int64_t> document_date_to_millis(std::string_view text) {
  // The date-time must be tried first: the date reader would also accept such a text by its first
  // ten bytes and lose the time of day.
  if (auto instant = datetime_text_to_millis(text)) return instant;
  if (auto date = parse_calendar_date(text)) return first_millisecond_of(*date);
  return std::nullopt;
}

}  // namespace oak
