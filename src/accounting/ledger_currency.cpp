/*
 * Chooses the one rate for an amount and multiplies by it. A missing code and "USD" in any letter
 * case both count as dollars, for the record and for its last entry alike.
 */
#include "accounting/ledger_currency.hpp"

#include "money/cents.hpp"
#include "money/conversion.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

bool is_dollars(const std::optional<std::string>& code) { return !code || ascii_upper(*code) == "USD"; }

}  // namespace

bool needs_rate_table(const RecordCurrency& currency) { return !is_dollars(currency.code) && !currency.usd_rate; }

std::optional<double> ledger_rate(const RecordCurrency& currency, const RecordCurrency* last_posted,
                                  const RateTable& table) {
  if (is_dollars(currency.code)) return 1.0;
  // The is_dollars() test also guards the dereference after it, because a missing code counts as
  // dollars. An unusable last rate falls through to the lookup below.
  if (!currency.usd_rate && last_posted != nullptr && !is_dollars(last_posted->code) &&
      ascii_upper(*last_posted->code) == ascii_upper(*currency.code) && last_posted->usd_rate &&
      is_usable_rate(*last_posted->usd_rate)) {
    return last_posted->usd_rate;
  }
  return record_usd_rate(*currency.code, currency.usd_rate, table);
}

std::optional<LedgerAmount> to_ledger(double amount, const RecordCurrency& currency, const RateTable& table,
                                      const RecordCurrency* last_posted) {
  const std::optional<double> rate = ledger_rate(currency, last_posted, table);
  if (!rate) return std::nullopt;
  if (is_dollars(currency.code)) return LedgerAmount{round_to_cents(amount), std::nullopt};
  // 100 at a rate of 1.1 posts 110 dollars; the original keeps its amount unrounded.
  return LedgerAmount{round_to_cents(amount * *rate), OriginalAmount{amount, *currency.code, *rate}};
}

}  // namespace oak
