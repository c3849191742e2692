// The one test every money command applies to an amount it is given, and the
// one reading of an amount stored: the amount must be a JSON number, finite,
// whose cents a double still holds exactly, so sums, postings and rounding to
// the cent stay true; an amount given has no fraction of a cent (a stored one
// is read as it is, so older records stay readable). A stored amount of any other kind (text, null, a
// literal, an object or array, one too large) is no amount: every figure and
// posting leaves it out alike. Pure; thread-safe.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"

namespace oak {

// The largest amount kept to the cent: 2^53 cents.
inline constexpr double kLargestExactAmount = 90071992547409.91;

// True when `amount` is finite and its magnitude is at most
// kLargestExactAmount.
bool fits_in_cents(double amount);

// The refusal text for `field` given a fraction of a cent (is_whole_cents,
// money/cents.hpp): "<field> must be a whole number of cents".
std::string money_sub_cent_text(std::string_view field);

// The refusal text for `field`: "<field> is out of range: an amount must be a
// finite number of at most 90,071,992,547,409.91".
std::string money_out_of_range_text(std::string_view field);

// Fails with money_out_of_range_text when `amount` does not fit, and with
// money_sub_cent_text when it holds a fraction of a cent.
Status check_money_amount(std::string_view field, double amount);

// The amount to store for `field` once check_money_amount holds: rounded to
// the cent (round_to_cents), so float noise such as 0.1 + 0.2 is kept as 0.3.
Result<double> money_to_store(std::string_view field, double amount);

// The refusal text for a `field` given as anything but a JSON number:
// "<field> must be a number".
std::string money_not_a_number_text(std::string_view field);

// As check_money_amount for the member `key` of `document` when it is a JSON
// number; a member that is absent or not a number is left to the caller's own
// rule, which refuses it with its own text naming the member.
Status check_money_member(const json::object& document, std::string_view key);

// For a command with no rule of its own for an amount's kind: each of `keys`
// present must be a JSON number (numeric text, null, true, {}, [5] fail with
// money_not_a_number_text) that fits (check_money_amount); the first that
// does not fails. Absent members are left to the caller.
Status check_money_members(const json::value& document, std::span<const std::string_view> keys);

// check_money_members on `document`, and each of `keys` it carries is then
// kept rounded to the cent (money_to_store).
Status take_money_members(json::object& document, std::span<const std::string_view> keys);

// The stored amount `key` of `record`: a JSON number that fits to the cent,
// 0 when the member is absent, else none (the record is then left out of
// every figure and counted where its figure counts what it cannot post).
// Through any member reader.
template <MemberReader Record>
std::optional<double> stored_amount(const Record& record, std::string_view key) {
  if (!record.has(key)) return 0.0;
  const std::optional<double> number = record.number(key);
  if (!number || !fits_in_cents(*number)) return std::nullopt;
  return number;
}
inline std::optional<double> stored_amount(const json::object& record, std::string_view key) {
  return stored_amount(ValueMembers(record), key);
}
inline std::optional<double> stored_amount(const json::value& record, std::string_view key) {
  return stored_amount(ValueMembers(record), key);
}

}  // namespace oak
