// Converting an amount between currencies through the USD-based rate table
// (units of a currency per US dollar). Codes compare with their ASCII letters
// upper-cased; nothing is rounded. An amount meets a usable rate or is not
// converted at all: no rate is ever made up, and nothing counts at par.
// Pure; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "money/exchange_rates.hpp"

namespace oak {

// The widest rate the ledger posts at, either way round: no currency is kept
// at more than this many units to the dollar, nor at fewer than its inverse.
// Within it every amount a money command takes (money/money_amount.hpp)
// converts to a finite figure of whole cents; beyond it an amount of a few
// units is already past what the ledger posts, or a large one rounds to 0.
inline constexpr double kWidestRate = 1e9;

// True when `rate` is a finite number from 1 / kWidestRate to kWidestRate.
// Holds for a rate and its inverse alike, so it judges a table's units per
// dollar and a record's dollars per unit by one rule.
bool is_usable_rate(double rate);

// The table's rate for `code` (upper-cased) as it is stored, or none.
std::optional<double> table_rate(const RateTable& table, std::string_view code);

// US dollars per one unit of `code`: 1 for "USD", 1 / rate when the table
// holds a usable rate for it, else none.
std::optional<double> usable_usd_rate(const RateTable& table, std::string_view code);

// US dollars per one unit of a record's money: 1 for dollars (no code counts
// as "USD"); else its own rate when it carries one (usable, or none at all:
// an own rate that is not usable is never replaced by another); else the
// table's.
std::optional<double> record_usd_rate(std::optional<std::string_view> currency, std::optional<double> own_usd_rate,
                                      const RateTable& table);

// `amount` in `currency` (none counts as "USD") into `reporting`: unchanged
// when the codes are equal; else into US dollars at record_usd_rate and on at
// the table's usable rate of the reporting currency. None when either rate is
// missing or unusable.
std::optional<double> convert_to_reporting_currency(double amount, std::optional<std::string_view> currency,
                                                    std::optional<double> own_usd_rate, std::string_view reporting,
                                                    const RateTable& table);

// The currency a figure is given in and the table it converts with, read once.
struct ReportingCurrency {
  std::string code;
  RateTable rates;
};

}  // namespace oak
