#include "accounting/backfill.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "accounting/accounting_setup.hpp"
#include "accounting/journal_batch.hpp"
#include "accounting/ledger_repair.hpp"
#include "accounting/posting_sources.hpp"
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
constexpr std::string_view kJournalReferenceFields[] = {"sourceRef"};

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
          const std::function<void(JournalDraft)>& sink) {
  if (!records) return;
  for_each_document(records->documents(), [&](const IndexedMembers& record) {
    if (!record.is_object() || !qualifies(record)) return;
    ++count;
    if (std::optional<JournalDraft> entry = draft(record)) sink(std::move(*entry));
  });
}

// The organisation's documents of a read as values, as list_org_documents gives them.
json::array values_of(const OrgDocumentTexts& records) { return records.read->documents(records.positions); }

// The journal's entries of the kinds the repair follows, as values; the
// others (the till's, the point of sale's) are never made values. Empty when
// there is none, and then there is nothing to repair.
json::array followed_entries(const OrgDocumentTexts& entries) {
  std::vector<std::size_t> followed;
  for (std::size_t position : entries.positions) {
    const IndexedMembers entry(entries.read->index(), entries.read->text(), position);
    const std::optional<std::string_view> source_type = entry.text("sourceType");
    if (source_type && followed_posting_source(*source_type) != nullptr) followed.push_back(position);
  }
  return entries.read->documents(followed);
}

// A collection the walk has read already, by its name.
struct ReadCollection {
  std::string_view collection;
  const Result<OrgDocumentTexts>& read;
};

void draft_repairs(const AppState& app, std::string_view org_id, const RateTable& table,
                   std::span<const ReadCollection> already_read, const std::function<void(JournalDraft)>& sink) {
  const Result<OrgDocumentTexts> entries = list_org_document_texts(app, kJournalEntries, org_id, kJournalSourceFields);
  if (!entries) return;
  const json::array entry_values = followed_entries(*entries);
  if (entry_values.empty()) return;
  std::vector<json::array> records;
  records.reserve(followed_posting_sources().size());
  std::vector<FollowedRecords> kinds;
  kinds.reserve(followed_posting_sources().size());
  for (const PostingSource* source : followed_posting_sources()) {
    const Result<OrgDocumentTexts>* read = nullptr;
    for (const ReadCollection& known : already_read) {
      if (known.collection == source->collection) read = &known.read;
    }
    std::optional<Result<OrgDocumentTexts>> fresh;
    if (read == nullptr) read = &fresh.emplace(list_org_document_texts(app, source->collection, org_id, {}));
    if (!*read) return;
    records.push_back(values_of(**read));
    kinds.push_back({*source, records.back()});
  }
  for (JournalDraft& draft : ledger_repair_drafts({entry_values, kinds, table})) sink(std::move(draft));
}

// Every entry the organisation's records post and the journal may lack, each
// handed to `sink` (the first postings whether or not their reference is
// taken); gives the number of records that qualified.
std::uint64_t draft_catch_up(const AppState& app, std::string_view org_id, bool drafting,
                             const std::function<void(JournalDraft)>& sink) {
  std::uint64_t count = 0;
  // While posting is off the records are still counted, but nothing is drafted.
  // Each amount is posted in the ledger's dollars, with the record's own rate
  // (else the school's table, read once).
  const RateTable table = school_rate_table(app, org_id);
  auto when_drafting = [drafting, &table](std::string_view amount_key, auto build) {
    return [drafting, build, amount_key, &table](const IndexedMembers& record) -> std::optional<JournalDraft> {
      if (!drafting) return std::nullopt;
      const LedgerAmount ledger = to_ledger(record.money(amount_key), record_currency_of(record), table);
      std::optional<JournalDraft> draft = build(record, ledger.usd);
      if (draft) draft->original = ledger.original;
      return draft;
    };
  };

  // Kept for the repair, which makes the followed kinds' records values.
  const Result<OrgDocumentTexts> invoices = list_org_document_texts(app, kInvoices, org_id, kBackfillInvoiceFields);
  const Result<OrgDocumentTexts> payments = list_org_document_texts(app, kPayments, org_id, kBackfillPaymentFields);
  const Result<OrgDocumentTexts> expenses = list_org_document_texts(app, kExpenses, org_id, kBackfillExpenseFields);
  walk(
      invoices,
      [](const IndexedMembers& r) { return r.text("status") == "sent" || r.text("status") == "paid" || r.text("status") == "overdue"; },
      when_drafting("total", [](const IndexedMembers& r, double usd) {
        return std::optional(invoice_draft(posted_invoice_reference(r), usd, r.text("customerName")));
      }),
      count, sink);
  walk(
      payments,
      [](const IndexedMembers& r) { return r.text("status") == "completed" && not_mirrored(r, {"cashier", "pos"}); },
      when_drafting("amount", [](const IndexedMembers& r, double usd) {
        return std::optional(payment_draft(posted_record_id(r), usd, r.text("method")));
      }),
      count, sink);
  walk(
      expenses,
      [](const IndexedMembers& r) { return r.text("status") == "approved" && not_mirrored(r, {"payroll"}); },
      when_drafting("amount", [](const IndexedMembers& r, double usd) {
        return std::optional(expense_draft(posted_record_id(r), usd, r.text("category")));
      }),
      count, sink);
  walk(
      list_org_document_texts(app, kCashierTransactions, org_id, kBackfillCashierFields), [](const IndexedMembers&) { return true; },
      when_drafting("amount", [](const IndexedMembers& r, double usd) {
        return cashier_transaction_draft(posted_record_id(r), r.text("type").value_or(""), usd, r.text("description"),
                                         till_account_of(r));
      }),
      count, sink);
  walk(
      list_org_document_texts(app, kPosOrders, org_id, kBackfillPosOrderFields), [](const IndexedMembers& r) { return r.text("status") == "completed"; },
      when_drafting("total", [](const IndexedMembers& r, double usd) { return std::optional(pos_order_draft(posted_record_id(r), usd)); }),
      count, sink);

  if (drafting) {
    const ReadCollection read[] = {{kInvoices, invoices}, {kPayments, payments}, {kExpenses, expenses}};
    draft_repairs(app, org_id, table, read, sink);
  }
  return count;
}

}  // namespace

Result<json::object> accounting_backfill(const AppState& app, std::string_view org_id) {
  // Seeds the chart and settings first (once: seeding reads both collections).
  const bool posting = auto_post_enabled(app, org_id);
  JournalBatch batch(org_id);
  const std::uint64_t count =
      draft_catch_up(app, org_id, posting, [&batch](JournalDraft draft) { batch.add(std::move(draft)); });
  // A failed write is passed over: the count is what qualified.
  if (!batch.empty()) (void)post_journal_batch(app, std::move(batch));
  return json::object{{"posted", count}};
}

Result<double> unposted_net_income(const AppState& app, std::string_view org_id) {
  std::vector<JournalDraft> drafts;
  (void)draft_catch_up(app, org_id, true, [&drafts](JournalDraft draft) { drafts.push_back(std::move(draft)); });
  if (drafts.empty()) return 0.0;
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts entries,
                       list_org_document_texts(app, kJournalEntries, org_id, kJournalReferenceFields));
  std::unordered_set<std::string> taken;
  for_each_document(entries.documents(), [&](const IndexedMembers& entry) {
    if (std::optional<std::string_view> reference = entry.text("sourceRef")) taken.emplace(*reference);
  });
  double net = 0;
  for (const JournalDraft& draft : drafts) {
    if (!lines_fit(draft.lines) || !taken.emplace(draft.source_ref).second) continue;
    for (const JournalLine& line : draft.lines) {
      if (line.account->type == "revenue") net += line.credit - line.debit;
      if (line.account->type == "expense") net -= line.debit - line.credit;
    }
  }
  return net;
}

}  // namespace oak
