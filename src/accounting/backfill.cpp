#include "accounting/backfill.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounting/accounting_setup.hpp"
#include "accounting/journal_posting.hpp"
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

// Ids read as the live postings read them (text or "$oid"), so one record
// never gets two source references.
std::string id_of(const json::object& record) {
  const json::value* id = record.if_contains("_id");
  return id != nullptr ? parse_object_id(*id).value_or("") : "";
}

std::string invoice_id_of(const json::object& record) {
  if (auto invoice_id = text_member(record, "invoiceId")) return std::string(*invoice_id);
  return id_of(record);
}

json::array records_of(const AppState& app, std::string_view collection, std::string_view org_id) {
  Result<json::array> records = list_org_documents(app, collection, org_id);
  return records ? std::move(*records) : json::array();
}

// Hands each qualifying record of `collection` to `draft`, counting it.
template <class Qualifies, class Draft>
void walk(const AppState& app, std::string_view collection, std::string_view org_id, Qualifies qualifies,
          Draft draft, std::uint64_t& count, std::vector<JournalDraft>& drafts) {
  for (const json::value& record : records_of(app, collection, org_id)) {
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

  walk(
      app, kInvoices, org_id,
      [](const json::object& r) {
        return text_member(r, "status") == "sent" || text_member(r, "status") == "paid" || text_member(r, "status") == "overdue";
      },
      when_posting("total", [](const json::object& r, double usd) {
        return std::optional(invoice_draft(invoice_id_of(r), usd, text_member(r, "customerName")));
      }),
      count, drafts);
  walk(
      app, kPayments, org_id,
      [](const json::object& r) { return text_member(r, "status") == "completed" && not_mirrored(r, {"cashier", "pos"}); },
      when_posting("amount", [](const json::object& r, double usd) {
        return std::optional(payment_draft(id_of(r), usd, text_member(r, "method")));
      }),
      count, drafts);
  walk(
      app, kExpenses, org_id,
      [](const json::object& r) { return text_member(r, "status") == "approved" && not_mirrored(r, {"payroll"}); },
      when_posting("amount", [](const json::object& r, double usd) {
        return std::optional(expense_draft(id_of(r), usd, text_member(r, "category")));
      }),
      count, drafts);
  walk(
      app, kCashierTransactions, org_id, [](const json::object&) { return true; },
      when_posting("amount", [](const json::object& r, double usd) {
        return cashier_transaction_draft(id_of(r), text_member(r, "type").value_or(""), usd, text_member(r, "description"),
                                         till_account_of(r));
      }),
      count, drafts);
  walk(
      app, kPosOrders, org_id, [](const json::object& r) { return text_member(r, "status") == "completed"; },
      when_posting("total", [](const json::object& r, double usd) { return std::optional(pos_order_draft(id_of(r), usd)); }),
      count, drafts);

  // A failed write is passed over: the count is what qualified.
  if (!drafts.empty()) (void)post_journal_drafts(app, org_id, std::move(drafts));
  return json::object{{"posted", count}};
}

}  // namespace oak
