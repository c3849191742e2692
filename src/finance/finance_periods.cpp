/*
 * Turns date texts into UTC milliseconds and decides whether records fall into a period. Arguments
 * from the pages become a Period, stored texts become instants, and the filters compare the two.
 * The filters differ in the members they read, in what they do with undated records and in whether
 * a date before 2000 is replaced by the current time, so they are not interchangeable.
 */
#include "finance/finance_periods.hpp"

#include <string>

#include "core/clock.hpp"
#include "finance/finance_values.hpp"
#include "json/json_members.hpp"
#include "lists/iso_time.hpp"
#include "school/school_term/calendar_math.hpp"

namespace oak {
namespace {

constexpr std::size_t kBareDateLength = 10;

// The first readable date-time above 0 among `keys` of the document.
std::optional<std::int64_t> first_positive_instant(const json::value& document,
                                                   std::initializer_list<std::string_view> keys) {
  // A member that is missing, unreadable or not above 0 does not end the search; the next key is
  // tried, so the order of the keys is their priority.
  for (std::string_view key : keys) {
    std::optional<std::int64_t> instant = read_document_instant(member_of(document, key));
    if (instant && *instant > 0) return instant;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> read_document_instant(const json::value* value) {
  // A null pointer stands for a missing member. A number is not taken as milliseconds: it counts
  // as no date.
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return iso_string_to_millis(value->get_string());
}

std::optional<std::int64_t> read_date_argument(std::string_view text) {
  if (text.size() == kBareDateLength) return iso_string_to_millis(std::string(text) + "T00:00:00");
  return iso_string_to_millis(text);
}

std::int64_t start_of_utc_day(std::int64_t instant) { return day_number_of(instant) * kMillisPerDay; }

// For the instant 90,000,000 the day starts at 86,400,000 and ends at 172,799,999.
std::int64_t end_of_utc_day(std::int64_t instant) { return start_of_utc_day(instant) + kMillisPerDay - 1; }

Period date_range_period(std::optional<std::string_view> start_date, std::optional<std::string_view> end_date) {
  Period period;
  if (start_date) period.start = read_date_argument(*start_date);
  if (end_date) {
    // The end is widened to its whole day even when it carries a time: 2024-03-05T10:00:00 still
    // admits records until 23:59:59.999, whereas a start keeps its time.
    if (std::optional<std::int64_t> end = read_date_argument(*end_date)) period.end = end_of_utc_day(*end);
  }
  return period;
}

MonthBounds compute_month_bounds(std::int64_t year, std::int64_t month) {
  // December rolls into January: for 2024 and 12 the next month is 2025-01, and the bound is the
  // millisecond before it.
  const std::int64_t next_year = month == 12 ? year + 1 : year;
  const std::int64_t next_month = month == 12 ? 1 : month + 1;
  const std::int64_t start = first_millisecond_of({year, month, 1}).value_or(0);
  const std::int64_t next = first_millisecond_of({next_year, next_month, 1}).value_or(start + 1);
  return {start, next - 1};
}

YearMonth year_month_of(std::int64_t instant) {
  const CalendarDate date = civil_from_days(day_number_of(instant));
  return {date.year, date.month};
}

std::int64_t with_year_2000_rule(std::int64_t instant) {
  return year_month_of(instant).year < 2000 ? now_millis() : instant;
}

bool document_in_period(const json::value& document, const Period& period, Undated undated) {
  std::optional<std::int64_t> instant = first_positive_instant(document, {"date", "createdAt"});
  // Undated records leave before the year-2000 rule, so a missing date is never read as the
  // current time.
  if (!instant) return undated == Undated::kept;
  return period.contains(with_year_2000_rule(*instant));
}

bool passes_date_window(const json::value* date, const Period& period, Undated undated) {
  std::optional<std::int64_t> instant = read_document_instant(date);
  // The year-2000 rule is not applied here: a 1999 date is compared as it stands, and an instant
  // before 1970 counts as dated.
  if (!instant || *instant == 0) return undated == Undated::kept;
  return period.contains(*instant);
}

bool pos_order_in_period(const json::value& order, const Period& period) {
  if (!text_field_equals(order, "status", "completed")) return false;
  // Completion comes first, so an order created on 31 May and completed on 1 June counts in June.
  std::optional<std::int64_t> instant = first_positive_instant(order, {"completedAt", "createdAt", "date"});
  return instant && period.contains(*instant);
}

json::array filter_cashier_transactions(const json::array& transactions, std::optional<std::string_view> cashier_id,
                                        const Period& period) {
  json::array kept;
  for (const json::value& transaction : transactions) {
    if (cashier_id) {
      const json::value* cashier = member_of(transaction, "cashierId");
      std::optional<std::string> id = cashier != nullptr ? id_value(*cashier) : std::nullopt;
      if (id && *id != *cashier_id) continue;
    }
    if (passes_date_window(member_of(transaction, "createdAt"), period, Undated::kept)) kept.push_back(transaction);
  }
  return kept;
}

}  // namespace oak
