// The one test every money command applies to an amount it is given: the
// amount must be a finite number whose cents a double still holds exactly,
// so sums, postings and rounding to the cent stay true. Pure; thread-safe.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// The largest amount kept to the cent: 2^53 cents.
inline constexpr double kLargestExactAmount = 90071992547409.91;

// True when `amount` is finite and its magnitude is at most
// kLargestExactAmount.
bool fits_in_cents(double amount);

// The refusal text for `field`: "<field> is out of range: an amount must be a
// finite number of at most 90,071,992,547,409.91".
std::string money_out_of_range_text(std::string_view field);

// Fails with money_out_of_range_text when `amount` does not fit.
Status check_money_amount(std::string_view field, double amount);

// As check_money_amount for the member `key` of `document` when it is a JSON
// number; a member that is absent or not a number is left to the caller's
// own rules.
Status check_money_member(const json::object& document, std::string_view key);

// check_money_member for each of `keys`; the first that does not fit fails.
Status check_money_members(const json::value& document, std::span<const std::string_view> keys);

}  // namespace oak
