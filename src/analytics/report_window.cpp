/*
 * Turns a range name into a span of instants and cuts such a span into labelled calendar months.
 * Both jobs go through one running month number: an instant becomes a number, steps are plain
 * additions, and the number becomes a year and month again for bounds or a label. No state is kept
 * between calls.
 */
#include "analytics/report_window.hpp"

#include <algorithm>
#include <array>

#include "finance/finance_periods.hpp"
#include "school/school_term/calendar_math.hpp"

namespace oak {
namespace {

// 12 * year + (month - 1), so that months can be counted back across years.
std::int64_t month_index_of(std::int64_t instant) {
  const YearMonth month = year_month_of(instant);
  return 12 * month.year + (month.month - 1);
}

// Index -1 gives year -1, month 12; truncating division would give year 0 and month 0.
YearMonth year_month_of_index(std::int64_t index) {
  const std::int64_t year = index >= 0 ? index / 12 : -((-index + 11) / 12);  // floor division
  return {year, index - 12 * year + 1};
}

MonthBounds bounds_of_index(std::int64_t index) {
  const YearMonth month = year_month_of_index(index);
  return compute_month_bounds(month.year, month.month);
}

std::string month_label(std::int64_t index) {
  static constexpr std::array<const char*, 12> kNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const YearMonth month = year_month_of_index(index);
  // A remainder keeps the sign of a negative year, so the second step brings it into 0 to 99.
  const std::int64_t short_year = ((month.year % 100) + 100) % 100;
  std::string label = kNames[static_cast<std::size_t>(month.month - 1)];
  label += ' ';
  if (short_year < 10) label += '0';
  label += std::to_string(short_year);
  return label;
}

}  // namespace

ReportWindow report_window(std::string_view range, std::int64_t now, const AcademicTerm& term) {
  const std::int64_t day_start = day_number_of(now) * kMillisPerDay;
  const std::int64_t day_end = day_start + kMillisPerDay - 1;
  // Six days back plus today makes seven whole days.
  if (range == "7d") return {day_start - 6 * kMillisPerDay, day_end};
  // Starts on the first of the month three back: on 20 May that is 1 February.
  if (range == "90d") return {bounds_of_index(month_index_of(now) - 3).start, day_end};
  if (range == "12m") return {bounds_of_index(month_index_of(now) - 12).start, day_end};
  // A term starting after today gives start above end, a window that holds nothing.
  if (range == "term") return {term.start_ms, std::min(day_end, term.end_ms)};
  return {day_start - 29 * kMillisPerDay, day_end};
}

std::vector<MonthBucket> window_months(const ReportWindow& window) {
  std::vector<MonthBucket> buckets;
  if (window.start > window.end) return buckets;
  const std::int64_t last = month_index_of(window.end);
  for (std::int64_t index = month_index_of(window.start); index <= last; ++index) {
    const MonthBounds bounds = bounds_of_index(index);
    buckets.push_back({month_label(index), std::max(bounds.start, window.start), std::min(bounds.end, window.end)});
  }
  return buckets;
}

}  // namespace oak
