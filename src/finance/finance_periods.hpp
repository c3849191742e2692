// The time rules of the finance lists and reports: reading a date argument,
// the period of a list's range, calendar months, and whether a document falls
// into a period. Instants are UTC milliseconds since the Unix epoch.
//
// A record whose date is missing, unreadable or the instant 0 is "undated".
// Lists that only filter keep undated records (a user must still be able to
// find them); sums and series count them in no period, since adding them to
// every month or day would count the same money many times over. Pure apart
// from reading the clock; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "lists/iso_time.hpp"

namespace oak {

// Both bounds inclusive; a missing bound does not limit.
struct Period {
  std::optional<std::int64_t> start;
  std::optional<std::int64_t> end;

  bool contains(std::int64_t instant) const {
    return (!start || instant >= *start) && (!end || instant <= *end);
  }
};

enum class Undated { kept, excluded };

// A date-time text of a stored document (its first 19 characters as UTC).
std::optional<std::int64_t> read_document_instant(const json::value* value);
// The same of the member `key`, through any member reader.
template <MemberReader Document>
std::optional<std::int64_t> document_instant(const Document& document, std::string_view key) {
  std::optional<std::string_view> text = document.text(key);
  if (!text) return std::nullopt;
  return iso_string_to_millis(*text);
}

// A date argument from the pages: a bare date of exactly ten characters
// (YYYY-MM-DD) is that UTC day at 00:00:00, anything else is read as a
// date-time text.
std::optional<std::int64_t> read_date_argument(std::string_view text);

// The last millisecond of the UTC day holding `instant`.
std::int64_t end_of_utc_day(std::int64_t instant);
std::int64_t start_of_utc_day(std::int64_t instant);

// The period of a list's `range`: from the instant of `startDate`, to the end
// of the UTC day of `endDate`; an unreadable text gives no bound.
Period date_range_period(std::optional<std::string_view> start_date, std::optional<std::string_view> end_date);

struct MonthBounds {
  std::int64_t start;  // 00:00:00.000 of the first day
  std::int64_t end;    // the millisecond before the next month begins
};
// The UTC calendar month (1..12) of `year`, proleptic Gregorian.
MonthBounds compute_month_bounds(std::int64_t year, std::int64_t month);

struct YearMonth {
  std::int64_t year;
  std::int64_t month;
};
YearMonth year_month_of(std::int64_t instant);

// A dated instant before the year 2000 is taken as a clerical slip and read
// as the current time.
std::int64_t with_year_2000_rule(std::int64_t instant);

// A cash-office transaction's `createdAt` (a readable date-time other than
// 0, with the year-2000 rule when above 0), or nothing when undated.
template <MemberReader Document>
std::optional<std::int64_t> cash_transaction_instant(const Document& transaction) {
  std::optional<std::int64_t> instant = document_instant(transaction, "createdAt");
  if (!instant || *instant == 0) return std::nullopt;
  return *instant > 0 ? with_year_2000_rule(*instant) : *instant;
}
inline std::optional<std::int64_t> cash_transaction_instant(const json::value& transaction) {
  return cash_transaction_instant(ValueMembers(transaction));
}

// Expenses: the time is `date`, else `createdAt` (each a readable date-time
// above 0), with the year-2000 rule.
bool document_in_period(const json::value& document, const Period& period, Undated undated);

// A single date member: passes unless it reads as an instant other than 0
// outside the period; an undated value passes only when `undated` keeps it.
bool passes_date_window(const json::value* date, const Period& period, Undated undated);

// Point-of-sale orders: "completed", with `completedAt`, else `createdAt`,
// else `date` (each a readable date-time above 0) inside the period. An order
// without any such time is in no period.
bool pos_order_in_period(const json::value& order, const Period& period);

// Cash-office transactions of an optional cashier (a document without a
// readable `cashierId` is kept) whose `createdAt` passes the window; undated
// transactions are kept. Keeps the order.
json::array filter_cashier_transactions(const json::array& transactions, std::optional<std::string_view> cashier_id,
                                        const Period& period);

}  // namespace oak
