#include "currencies/currency_conversion.hpp"

#include <cmath>

#include "json/json_members.hpp"
#include "platform/text.hpp"
#include "currencies/currency_code.hpp"
#include "currencies/currency_records.hpp"
#include "money/exchange_rates.hpp"
#include "money/conversion.hpp"
#include "money/money_amount.hpp"
#include "money/rate_check.hpp"
#include "store/collection_store.hpp"
#include "core/clock.hpp"

namespace oak {
namespace {

const json::value* base_table_member(const json::array& currencies, std::string_view key) {
  const json::object* base = find_base_currency(currencies);
  const json::value* table = base != nullptr ? base->if_contains("exchangeRates") : nullptr;
  if (table == nullptr || !table->is_object()) return nullptr;
  return table->get_object().if_contains(key);
}

// The new `rates` of an update, in the order of the given keys; a later key
// that upper-cases to an earlier one replaces its value in its place. The
// table is replaced whole, so anything but an object of codes to numbers
// would wipe it, and every rate must be usable (money/conversion.hpp): a rate
// of 0, below 0, not a number, or one that turns amounts into 0 or beyond any
// figure would make every amount in that currency nonsense; a key that is no
// currency code (a blank, or anything but three letters such as "X.Y" or
// "$AU", which the remote database would refuse as a member name) names no
// currency any money is kept in. Each refuses the update, naming the code.
Result<json::object> normalised_rates(const json::value& given) {
  const json::object* object = given.if_object();
  if (object == nullptr) return fail("Exchange rates must be an object of currency codes to numbers");
  json::object rates;
  for (const auto& [key, value] : *object) {
    const std::string code = ascii_upper(key);
    if (!is_currency_code(key) || !is_three_letter_code(code)) {
      return fail(not_a_currency_code_text("Exchange rate currency", json::value(key)));
    }
    const double rate = number_value(&value).value_or(0.0);
    if (!(std::isfinite(rate) && rate > 0)) return fail("Exchange rate for " + code + " must be a number above 0");
    if (!is_usable_rate(rate)) {
      return fail("Exchange rate for " + code + " is not usable: " + unusable_rate_reason(rate));
    }
    rates[code] = rate;
  }
  rates["USD"] = 1.0;
  return rates;
}

}  // namespace

Result<json::object> get_usd_exchange_rates(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array currencies, read_seeded_currencies(app, org_id));
  const json::value* rates = base_table_member(currencies, "rates");
  const json::value* last_updated = base_table_member(currencies, "lastUpdated");
  json::object out;
  out["rates"] = rates != nullptr ? *rates : json::value(default_exchange_rates());
  out["lastUpdated"] = last_updated != nullptr ? *last_updated : json::value(nullptr);
  return out;
}

Result<json::object> update_exchange_rates(const AppState& app, std::string_view org_id, const json::value& rates,
                                           std::optional<std::string_view> base) {
  if (base && ascii_upper(trim_unicode_whitespace(*base)) != "USD") return fail("Base currency must be USD");
  OAK_ASSIGN_OR_RETURN(json::object new_rates, normalised_rates(rates));
  json::object stored;
  OAK_TRY(change_school_currencies(app, org_id, [&](json::array& currencies) -> Result<WriteBack> {
    const std::string now = now_iso_string();
    if (currencies.empty()) currencies = default_currencies(now);
    stored = put_exchange_rates(currencies, exchange_rates_value(std::move(new_rates), now), now);
    if (!org_id.empty()) stored["orgId"] = org_id;  // as the list stores it
    return WriteBack::yes;
  }));
  return stored;
}

Result<json::object> convert_currency(const AppState& app, std::string_view org_id, double amount,
                                      std::string_view from_code, std::string_view to_code) {
  OAK_TRY(check_money_amount("amount", amount));
  OAK_ASSIGN_OR_RETURN(json::object query, get_usd_exchange_rates(app, org_id));
  const json::object* rates = query.at("rates").if_object();
  if (rates == nullptr) return fail("Exchange rates not available");
  const std::string from = ascii_upper(from_code);
  const std::string to = ascii_upper(to_code);
  const double from_value = number_member(*rates, from).value_or(0);
  const double to_value = number_member(*rates, to).value_or(0);
  if (!is_usable_rate(from_value) || !is_usable_rate(to_value)) return fail("Currency not found in rate table");
  // No shortcut for equal codes: the table is the only source of a rate.
  const double in_usd = from == "USD" ? amount : amount / from_value;
  const double converted = to == "USD" ? in_usd : in_usd * to_value;
  // A converted amount is a product, not a figure given: only its range is checked.
  if (!fits_in_cents(converted)) return fail(money_out_of_range_text("Converted amount"));
  json::object out;
  out["amount"] = converted;
  out["from"] = from;
  out["to"] = to;
  return out;
}

}  // namespace oak
