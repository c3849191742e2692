/*
 * Decides whether an amount can be kept exactly to the cent, and words the refusal when it cannot.
 * check_money_amount holds the rule; the member functions apply it to JSON documents, and
 * money_to_store and take_money_members also round what passed. The first failure ends a check and
 * is the one reported.
 */
#include "money/money_amount.hpp"

#include <cmath>
#include <string>

#include "money/cents.hpp"

namespace oak {

bool fits_in_cents(double amount) { return std::isfinite(amount) && std::fabs(amount) <= kLargestExactAmount; }

std::string money_sub_cent_text(std::string_view field) {
  return std::string(field) + " must be a whole number of cents";
}

std::string money_out_of_range_text(std::string_view field) {
  return std::string(field) + " is out of range: an amount must be a finite number of at most 90,071,992,547,409.91";
}

Status check_money_amount(std::string_view field, double amount) {
  // The range test comes first, so NaN and infinity get the out-of-range text and never reach the
  // cent arithmetic.
  if (!fits_in_cents(amount)) return fail(money_out_of_range_text(field));
  if (!is_whole_cents(amount)) return fail(money_sub_cent_text(field));
  return {};
}

Result<double> money_to_store(std::string_view field, double amount) {
  OAK_TRY(check_money_amount(field, amount));
  return round_to_cents(amount);
}

std::string money_not_a_number_text(std::string_view field) { return std::string(field) + " must be a number"; }

Status check_money_member(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  if (value == nullptr || !value->is_number()) return {};
  return check_money_amount(key, value->to_number<double>());
}

namespace {

Status check_object_money_members(const json::object& object, std::span<const std::string_view> keys) {
  for (std::string_view key : keys) {
    const json::value* value = object.if_contains(key);
    // The kind has to be tested here, because check_money_member lets a value that is not a number
    // pass.
    if (value != nullptr && !value->is_number()) return fail(money_not_a_number_text(key));
    OAK_TRY(check_money_member(object, key));
  }
  return {};
}

}  // namespace

Status check_money_members(const json::value& document, std::span<const std::string_view> keys) {
  const json::object* object = document.if_object();
  // A document that is not an object has no members to check, so it passes.
  if (object == nullptr) return {};
  return check_object_money_members(*object, keys);
}

Status take_money_members(json::object& document, std::span<const std::string_view> keys) {
  // Every key is checked before any is rewritten, so a refusal leaves the document unchanged. It
  // also ensures that each member present below is a number.
  OAK_TRY(check_object_money_members(document, keys));
  for (std::string_view key : keys) {
    json::value* value = document.if_contains(key);
    if (value == nullptr) continue;
    // An amount already whole cents is kept as given (an integer stays one).
    const double amount = value->to_number<double>();
    // 0.30000000000000004 rounds to 0.3 and is replaced, while 12.5 rounds to itself and is not
    // written.
    if (const double rounded = round_to_cents(amount); rounded != amount) *value = rounded;
  }
  return {};
}

}  // namespace oak
