// The sums the finance reports and the invoice settlement share. Pure apart
// from reading the clock (the year-2000 rule); thread-safe.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "finance/currency_math.hpp"
#include "finance/finance_periods.hpp"
#include "json/json.hpp"

namespace oak {

// The invoice's `_id`, else its `invoiceId` (text or {"$oid": text}), equals
// `key`: an invoice is addressed by its document id or by its number.
bool matches_invoice_key(const json::value& invoice, std::string_view key);

// The payment's `invoiceId` (text or {"$oid": text}) equals `key`.
bool payment_matches_invoice(const json::value& payment, std::string_view key);

// The `amount` (JSON numbers only) of the completed payments that name the
// invoice by its `_id` or by its `invoiceId`, summed together.
double sum_completed_invoice_payments(const json::array& payments, const json::value& invoice);

// An invoice is paid once its completed payments come within 0.001 of its
// total; an invoice whose `total` is not a number above 0 never is.
bool invoice_is_settled(const json::value& invoice, double paid);

// Cash-office money of the listed types dated inside the period (the
// year-2000 rule applies; undated transactions count in no period): the
// magnitudes of `amount`, each converted into the reporting currency, times
// `factor`; one no usable rate converts adds nothing. An empty sum is 0.0.
double sum_cashier_flows(const json::array& transactions, std::span<const std::string_view> types,
                         const Period& period, double factor, const ReportingCurrency& reporting);

inline constexpr std::string_view kCashInflowTypes[] = {"sale", "deposit"};
inline constexpr std::string_view kCashOutflowTypes[] = {"refund", "withdrawal"};

}  // namespace oak
