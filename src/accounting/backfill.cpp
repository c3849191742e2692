#include "accounting/backfill.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounting/accounting_setup.hpp"
#include "accounting/journal_posting.hpp"
#include "accounting/ledger_repair.hpp"
#include "db/collection_names.hpp"
#include "json/json_members.hpp"
#include "accounting/posting_rules.hpp"
#include "core/ids.hpp"
#include "money/exchange_rates.hpp"
#include "store_util/org_documents.hpp"

namespace oak {
namespace {

// A `sourceType` that is missing or not text passes.
bool not_mirrored(const json::object& record, std::initializer_list<std::string_view> mirror_types) {
  const std::optional<std::string_view> source_type = text_member(record, "sourceType");
  if (!source_type) return true;
  for (std::string_view mirror : mirror_types) {
    if (*source_type == mirror) return false;
  }
  return true;
}

json::array records_of(const AppState& app, std::string_view collection, std::string_view org_id) {
  Result<json::array> records = list_org_documents(app, collection, org_id);
  return records ? std::move(*records) : json::array();
}

// Hands each qualifying record to `draft`, counting it.
template <class Qualifies, class Draft>
void walk(const json::array& records, Qualifies qualifies, Draft draft, std::uint64_t& count,
          std::vector<JournalDraft>& drafts) {
  for (const json::value& record : records) {
    if (!record.is_object() || !qualifies(record.get_object())) continue;
    ++count;
    if (std::optional<JournalDraft> entry = draft(record.get_object())) drafts.push_back(std::move(*entry));
  }
}

}  // namespace

Result<json::object> accounting_backfill(const AppState& app, std::string_view org_id) {
  ensure_accounting_setup(app, org_id);
  const bool posting = auto_post_enabled(app, org_id);
  std::uint64_t count = 0;
  std::vector<JournalDraft> drafts;
  // While posting is off the records are still counted, but nothing is drafted.
  // Each amount is posted in the ledger's dollars, with the record's own rate
  // (else the school's table, read once).
  const RateTable table = school_rate_table(app, org_id);
  auto when_posting = [posting, &table](std::string_view amount_key, auto build) {
    return [posting, build, amount_key, &table](const json::object& record) -> std::optional<JournalDraft> {
      if (!posting) return std::nullopt;
      const LedgerAmount ledger = to_ledger(money_member(record, amount_key), record_currency_of(record), table);
      std::optional<JournalDraft> draft = build(record, ledger.usd);
      if (draft) draft->original = ledger.original;
      return draft;
    };
  };

  // Read apart from the others: the repair below must tell an unreadable
  // file from an empty one, or it would reverse every posted invoice.
  const Result<json::array> invoices = list_org_documents(app, kInvoices, org_id);
  walk(
      invoices ? *invoices : json::array(),
      [](const json::object& r) {
        return text_member(r, "status") == "sent" || text_member(r, "status") == "paid" || text_member(r, "status") == "overdue";
      },
      when_posting("total", [](const json::object& r, double usd) {
        return std::optional(invoice_draft(posted_invoice_reference(r), usd, text_member(r, "customerName")));
      }),
      count, drafts);
  walk(
      records_of(app, kPayments, org_id),
      [](const json::object& r) { return text_member(r, "status") == "completed" && not_mirrored(r, {"cashier", "pos"}); },
      when_posting("amount", [](const json::object& r, double usd) {
        return std::optional(payment_draft(posted_record_id(r), usd, text_member(r, "method")));
      }),
      count, drafts);
  walk(
      records_of(app, kExpenses, org_id),
      [](const json::object& r) { return text_member(r, "status") == "approved" && not_mirrored(r, {"payroll"}); },
      when_posting("amount", [](const json::object& r, double usd) {
        return std::optional(expense_draft(posted_record_id(r), usd, text_member(r, "category")));
      }),
      count, drafts);
  walk(
      records_of(app, kCashierTransactions, org_id), [](const json::object&) { return true; },
      when_posting("amount", [](const json::object& r, double usd) {
        return cashier_transaction_draft(posted_record_id(r), text_member(r, "type").value_or(""), usd, text_member(r, "description"),
                                         till_account_of(r));
      }),
      count, drafts);
  walk(
      records_of(app, kPosOrders, org_id), [](const json::object& r) { return text_member(r, "status") == "completed"; },
      when_posting("total", [](const json::object& r, double usd) { return std::optional(pos_order_draft(posted_record_id(r), usd)); }),
      count, drafts);

  // Records changed or deleted after they were posted get their difference.
  const Result<json::array> entries = list_org_documents(app, kJournalEntries, org_id);
  const Result<json::array> payroll_records = list_org_documents(app, kPayrollRecords, org_id);
  if (posting && entries && invoices && payroll_records) {
    for (JournalDraft& draft : ledger_repair_drafts({*entries, *invoices, *payroll_records, table})) {
      drafts.push_back(std::move(draft));
    }
  }

  // A failed write is passed over: the count is what qualified.
  if (!drafts.empty()) (void)post_journal_drafts(app, org_id, std::move(drafts));
  return json::object{{"posted", count}};
}

}  // namespace oak
