// General invoices ("invoices") and the payments received ("payments"), as
// the finance page keeps them: create, read, change and list, each followed
// by its ledger posting and the invoice settlement (settlement.hpp). An
// invoice is addressed by its `_id` or its number (`invoiceId`); a payment by
// its `_id`. Every operation works on the caller's organisation; the lists
// take an `orgId` that must be the caller's. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "json/json_text_array.hpp"
#include "lists/shared_filters.hpp"

namespace oak {

// Stores the payload with a new `_id`, the caller's `orgId`, `createdAt`, and
// a generated `invoiceId` when the key is missing; posts it when issued.
// Fails with "Invalid invoice payload", "Invoice number <number> is already
// in use" (invoice_numbers.hpp) or the store's text.
Result<json::object> create_finance_invoice(const AppState& app, const Caller& caller, const json::value& payload);

// The first invoice with that key, or null.
Result<json::value> get_finance_invoice(const AppState& app, const Caller& caller, std::string_view invoice_key);

// Fails with "Invoice not found", "Invalid invoice patch", "Invoice number
// <number> is already in use" or the store's text.
Result<json::object> update_finance_invoice(const AppState& app, const Caller& caller, std::string_view invoice_key,
                                            const json::value& patch);

// True when the store removed the invoice. Fails with "Invoice not found".
Result<bool> delete_finance_invoice(const AppState& app, const Caller& caller, std::string_view invoice_key);

// Invoices created inside the range (undated ones kept), newest first.
Result<json::array> list_finance_invoices(const AppState& app, const Caller& caller,
                                          std::optional<std::string_view> org_id,
                                          const std::optional<DateRangeInput>& range);

// Stores the payload; settles its invoice and posts it when completed.
// Fails with "Invalid payment payload" or the store's text.
Result<json::object> create_finance_payment(const AppState& app, const Caller& caller, const json::value& payload);

// Fails with "Payment not found", "Invalid payment patch" or the store's text.
Result<json::object> update_finance_payment(const AppState& app, const Caller& caller, std::string_view payment_id,
                                            const json::value& patch);

// Mirrors the cash office and point of sale first (sweep_pos_payments; its
// failure is the answer), then every payment, newest first, as stored.
Result<JsonTextArray> list_finance_payments(const AppState& app, const Caller& caller,
                                          std::optional<std::string_view> org_id);

// The caller's payments naming the invoice key, newest first.
Result<json::array> payments_by_invoice(const AppState& app, const Caller& caller, std::string_view invoice_key);

}  // namespace oak
