// The record kinds of the general finance records and the writes they share.
// An invoice, payment or expense is created without `updatedAt` (it gets one
// from its first change), so creation goes through insert_org_document
// rather than create_record; finding, patching and the sync queue are the
// record life's. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "accounting/posting_sources.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "record_life/record_life.hpp"

namespace oak {

extern const RecordKind kFinanceInvoiceKind;
extern const RecordKind kFinancePaymentKind;
extern const RecordKind kFinanceExpenseKind;

// Stores a copy of the object `payload` without its `_id` and `createdAt`,
// in the caller's organisation, with `createdAt` now and the rate its money
// is kept at (money/rate_check.hpp), once the kind's check_insert passed
// inside the hold; gives it as stored. The marks only the mirrors write
// (`sourceType`, `sourceRef`, `sourceId`) are dropped from the payload, so a
// record of the pages' own is never taken for a mirror. Fails with "Invalid <word> payload", an
// amount's or a rate's refusal, the check's text or the store's text. Not the kind's
// create: these records get no `updatedAt` until their first update, which
// the life's kept time stamps would write at once.
Result<json::object> insert_finance_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                           const json::value& payload,
                                           void (*complete)(json::object& document) = nullptr);

// Removes the record with `id` and posts the reversal of what the journal
// holds for it under `reference` (its entries' `sourceId`), committed
// together or not at all. Fails with "<Word> not found", "<Word> mirrors
// <sourceRef>: change it at its source" for a payment that mirrors a till
// transaction or point-of-sale order or an expense that mirrors a payroll
// record, or the store's text.
Status delete_followed_record(const AppState& app, const Caller& caller, const RecordKind& kind, std::string_view id,
                              const PostingSource& postings, std::string_view reference);

// The first of the organisation's records of the kind whose `_id` is `id`.
// Fails with "<Word> not found" or the store's text.
Result<json::object> find_finance_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                         std::string_view id);

// Finds the record (failing with "<Word> not found"), then copies the patch
// onto it with the rate its new money is kept at (money/rate_check.hpp); the
// record as the answer gives it: the updated object, never a stored entry that
// is not one. The mirrors' marks are dropped from the patch, and a mirror
// is refused as delete_followed_record refuses it. Fails also with an
// amount's or a rate's refusal.
Result<json::object> patch_finance_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                          std::string_view id, const json::value& patch);

}  // namespace oak
