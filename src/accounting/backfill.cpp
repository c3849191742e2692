#include "accounting/backfill.hpp"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "accounting/accounting_setup.hpp"
#include "accounting/journal_batch.hpp"
#include "accounting/ledger_repair.hpp"
#include "db/collection_names.hpp"
#include "accounting/posting_rules.hpp"
#include "core/ids.hpp"
#include "money/exchange_rates.hpp"
#include "json/member_readers.hpp"
#include "store_util/org_document_texts.hpp"

namespace oak {
namespace {

// The members each kind of record's rules read, indexed in its read.
constexpr std::string_view kBackfillInvoiceFields[] = {"status",   "total", "currency", "exchangeRateToUsd",
                                                       "invoiceId", "_id",  "customerName"};
constexpr std::string_view kBackfillPaymentFields[] = {"status", "sourceType", "amount", "currency",
                                                       "exchangeRateToUsd", "_id", "method"};
constexpr std::string_view kBackfillExpenseFields[] = {"status", "sourceType", "amount", "currency",
                                                       "exchangeRateToUsd", "_id", "category"};
constexpr std::string_view kBackfillCashierFields[] = {"amount", "currency",    "exchangeRateToUsd", "_id",
                                                       "type",   "description", "paymentMethod",     "accountCategoryId"};
constexpr std::string_view kBackfillPosOrderFields[] = {"status", "total", "currency", "exchangeRateToUsd", "_id"};
constexpr std::string_view kJournalSourceFields[] = {"sourceType"};

// A `sourceType` that is missing or not text passes.
template <MemberReader Record>
bool not_mirrored(const Record& record, std::initializer_list<std::string_view> mirror_types) {
  const std::optional<std::string_view> source_type = record.text("sourceType");
  if (!source_type) return true;
  for (std::string_view mirror : mirror_types) {
    if (*source_type == mirror) return false;
  }
  return true;
}

// Hands each qualifying record of `records` (none when it could not be read)
// to `draft`, counting it.
template <class Qualifies, class Draft>
void walk(const Result<OrgDocumentTexts>& records, Qualifies qualifies, Draft draft, std::uint64_t& count,
          JournalBatch& batch) {
  if (!records) return;
  for_each_document(records->documents(), [&](const IndexedMembers& record) {
    if (!record.is_object() || !qualifies(record)) return;
    ++count;
    if (std::optional<JournalDraft> entry = draft(record)) batch.add(std::move(*entry));
  });
}

// The organisation's documents of a read as values, as list_org_documents gives them.
json::array values_of(const OrgDocumentTexts& records) { return records.read->documents(records.positions); }

// Whether the journal holds an entry of a kind the repair follows; without
// one there is nothing to repair, and its records need not be made values.
bool holds_followed_entries(const OrgDocumentTexts& entries) {
  for (std::size_t position : entries.positions) {
    const IndexedMembers entry(entries.read->index(), entries.read->text(), position);
    const std::optional<std::string_view> source_type = entry.text("sourceType");
    if (source_type && is_followed_source_type(*source_type)) return true;
  }
  return false;
}

}  // namespace

Result<json::object> accounting_backfill(const AppState& app, std::string_view org_id) {
  // Seeds the chart and settings first (once: seeding reads both collections).
  const bool posting = auto_post_enabled(app, org_id);
  std::uint64_t count = 0;
  JournalBatch batch(org_id);
  // While posting is off the records are still counted, but nothing is drafted.
  // Each amount is posted in the ledger's dollars, with the record's own rate
  // (else the school's table, read once).
  const RateTable table = school_rate_table(app, org_id);
  auto when_posting = [posting, &table](std::string_view amount_key, auto build) {
    return [posting, build, amount_key, &table](const IndexedMembers& record) -> std::optional<JournalDraft> {
      if (!posting) return std::nullopt;
      const LedgerAmount ledger = to_ledger(record.money(amount_key), record_currency_of(record), table);
      std::optional<JournalDraft> draft = build(record, ledger.usd);
      if (draft) draft->original = ledger.original;
      return draft;
    };
  };

  // Kept apart from the others: the repair below must tell an unreadable
  // file from an empty one, or it would reverse every posted invoice.
  const Result<OrgDocumentTexts> invoices = list_org_document_texts(app, kInvoices, org_id, kBackfillInvoiceFields);
  walk(
      invoices,
      [](const IndexedMembers& r) { return r.text("status") == "sent" || r.text("status") == "paid" || r.text("status") == "overdue"; },
      when_posting("total", [](const IndexedMembers& r, double usd) {
        return std::optional(invoice_draft(posted_invoice_reference(r), usd, r.text("customerName")));
      }),
      count, batch);
  walk(
      list_org_document_texts(app, kPayments, org_id, kBackfillPaymentFields),
      [](const IndexedMembers& r) { return r.text("status") == "completed" && not_mirrored(r, {"cashier", "pos"}); },
      when_posting("amount", [](const IndexedMembers& r, double usd) {
        return std::optional(payment_draft(posted_record_id(r), usd, r.text("method")));
      }),
      count, batch);
  walk(
      list_org_document_texts(app, kExpenses, org_id, kBackfillExpenseFields),
      [](const IndexedMembers& r) { return r.text("status") == "approved" && not_mirrored(r, {"payroll"}); },
      when_posting("amount", [](const IndexedMembers& r, double usd) {
        return std::optional(expense_draft(posted_record_id(r), usd, r.text("category")));
      }),
      count, batch);
  walk(
      list_org_document_texts(app, kCashierTransactions, org_id, kBackfillCashierFields), [](const IndexedMembers&) { return true; },
      when_posting("amount", [](const IndexedMembers& r, double usd) {
        return cashier_transaction_draft(posted_record_id(r), r.text("type").value_or(""), usd, r.text("description"),
                                         till_account_of(r));
      }),
      count, batch);
  walk(
      list_org_document_texts(app, kPosOrders, org_id, kBackfillPosOrderFields), [](const IndexedMembers& r) { return r.text("status") == "completed"; },
      when_posting("total", [](const IndexedMembers& r, double usd) { return std::optional(pos_order_draft(posted_record_id(r), usd)); }),
      count, batch);

  // Records changed or deleted after they were posted get their difference.
  // The journal and the payroll records are read only when there may be one.
  if (posting && invoices) {
    const Result<OrgDocumentTexts> entries = list_org_document_texts(app, kJournalEntries, org_id, kJournalSourceFields);
    if (entries && holds_followed_entries(*entries)) {
      const Result<OrgDocumentTexts> payroll_records = list_org_document_texts(app, kPayrollRecords, org_id, {});
      if (payroll_records) {
        const json::array entry_values = values_of(*entries);
        const json::array invoice_values = values_of(*invoices);
        const json::array payroll_values = values_of(*payroll_records);
        for (JournalDraft& draft : ledger_repair_drafts({entry_values, invoice_values, payroll_values, table})) {
          batch.add(std::move(draft));
        }
      }
    }
  }

  // A failed write is passed over: the count is what qualified.
  if (!batch.empty()) (void)post_journal_batch(app, std::move(batch));
  return json::object{{"posted", count}};
}

}  // namespace oak
