// Mirrored payments: the copy in "payments" of money taken at the cash office
// (`sourceType` "cashier") or at the point of sale ("pos"), so the finance
// lists and reports see all money received. A mirror carries `sourceRef`
// ("cashier:" or "pos:" and the source's `_id`), its only link to the source;
// each source is mirrored at most once and mirrors are only ever added.
// Money paid out (refunds, withdrawals) is mirrored with a negative amount.
//
// The existence test and the insert happen inside one read-modify-write of
// "payments", so two sweeps at once never mirror a source twice. None of
// these check access: their callers have. Thread-safe.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "finance/swept_documents.hpp"
#include "json/json.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {

// Some payment of the organisation has exactly `source_ref` as `sourceRef`.
// Fails with the store's text.
Result<bool> payment_source_ref_exists(const AppState& app, std::string_view org_id, std::string_view source_ref);

// The payment that mirrors one cashier transaction, or nothing when the
// transaction does not qualify (type other than "sale", "refund", "deposit",
// "withdrawal"; amount missing, unreadable or 0). Fails with "Cashier
// transaction id missing".
Result<std::optional<json::object>> cashier_payment_mirror(const json::value& transaction);

// The payment that mirrors one point-of-sale order, or nothing when it is not
// "completed" or its total is not above 0. Fails with "POS order id missing".
Result<std::optional<json::object>> pos_payment_mirror(const json::value& order);

// Mirrors one stored cashier transaction unless it is mirrored already or
// does not qualify. Fails with "Cashier transaction id missing" or the
// store's text.
Status sync_cashier_payments(const AppState& app, std::string_view org_id, const json::value& transaction);

// The sweep: mirrors every completed point-of-sale order and every cashier
// transaction of the organisation that has no mirror yet, in one write of
// "payments". A single record that cannot be mirrored is reported on
// standard error and skipped. Fails with the store's text when the orders,
// the transactions or the payments cannot be read (the orders' mirrors are
// still written when only the transactions cannot be read).
Status sync_pos_payments(const AppState& app, std::string_view org_id);

// What the sweep read and left, each the organisation's documents in stored
// order on the read's index, so a caller listing or adding them up reads none
// of them again.
struct SweptPayments {
  OrgDocumentTexts pos_orders;
  OrgDocumentTexts cashier_transactions;
  SweptDocuments payments;  // with the mirrors the sweep added, last
};

// The members a caller reads of what the sweep hands on, indexed besides
// those the sweep reads itself.
struct SweepReads {
  std::span<const std::string_view> pos_orders = {};
  std::span<const std::string_view> cashier_transactions = {};
  std::span<const std::string_view> payments = {};
};

// sync_pos_payments, handing on what it read and the payments as it left
// them. Fails as sync_pos_payments does.
Result<SweptPayments> sweep_pos_payments(const AppState& app, std::string_view org_id, const SweepReads& reads = {});

}  // namespace oak
