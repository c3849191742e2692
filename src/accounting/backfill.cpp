#include "accounting/backfill.hpp"

#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "accounting/accounting_setup.hpp"
#include "accounting/journal_batch.hpp"
#include "accounting/ledger_repair.hpp"
#include "accounting/ledger_true_up.hpp"
#include "accounting/posting_sources.hpp"
#include "accounting/trial_balance.hpp"
#include "money/cents.hpp"
#include "money/money_amount.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "accounting/posting_rules.hpp"
#include "money/exchange_rates.hpp"
#include "money/rate_check.hpp"
#include "json/member_readers.hpp"
#include "org_documents/org_document_texts.hpp"
#include "sync/engine/after_pull.hpp"

namespace oak {
namespace {

// The members each kind of record's rules read, indexed in its read; the
// invoices', payments' and expenses' include the `record_fields` of their
// kinds (posting_sources.hpp), whose repair reads the same read.
constexpr std::string_view kBackfillInvoiceFields[] = {"status",   "total", "currency", "exchangeRateToUsd",
                                                       "invoiceId", "_id",  "customerName"};
constexpr std::string_view kBackfillPaymentFields[] = {"status", "sourceType", "amount", "currency",
                                                       "exchangeRateToUsd", "_id", "method"};
constexpr std::string_view kBackfillExpenseFields[] = {"status", "sourceType", "amount", "currency",
                                                       "exchangeRateToUsd", "_id", "category"};
constexpr std::string_view kBackfillCashierFields[] = {"amount", "currency",    "exchangeRateToUsd", "_id",
                                                       "type",   "description", "paymentMethod",     "accountCategoryId"};
constexpr std::string_view kBackfillPosOrderFields[] = {"status", "total", "currency", "exchangeRateToUsd", "_id"};

// What the catch-up hands its drafts to. `wanted`, when set, is asked with the
// reference (`sourceRef`) a record's first entry is posted under before that
// entry is drafted: a record whose reference it refuses is not drafted.
// `without_rate` counts the records drafted for that the ledger cannot post
// (no amount, no usable rate, a figure beyond the journal's): they are not
// posted. `unreadable`, when set, keeps the store's text of the
// first records that could not be read (the catch-up passes them over).
struct CatchUpSink {
  std::function<void(JournalDraft)> take;
  std::function<bool(std::string_view source_ref)> wanted;
  std::uint64_t* without_rate = nullptr;
  std::optional<std::string>* unreadable = nullptr;

  void note_unreadable(const std::string& error) const {
    if (unreadable != nullptr && !*unreadable) *unreadable = error;
  }
};

// Hands each qualifying record of `records` (none when it could not be read)
// to `draft`. `reference` gives the `sourceRef` its draft carries.
template <class Qualifies, class Reference, class Draft>
void walk(const Result<OrgDocumentTexts>& records, Qualifies qualifies, Reference reference, Draft draft,
          const CatchUpSink& sink) {
  if (!records) {
    sink.note_unreadable(records.error());
    return;
  }
  for_each_document(records->documents(), [&](const IndexedMembers& record) {
    if (!record.is_object() || !qualifies(record)) return;
    if (sink.wanted) {
      const std::string source_ref = reference(record);
      if (!sink.wanted(source_ref)) return;
      std::optional<JournalDraft> entry = draft(record);
      assert(!entry || entry->source_ref == source_ref);
      if (entry) sink.take(std::move(*entry));
      return;
    }
    if (std::optional<JournalDraft> entry = draft(record)) sink.take(std::move(*entry));
  });
}

// The journal's entries of the kinds the repair follows; the others (the
// till's, the point of sale's) are passed over.
std::vector<std::size_t> followed_entries(const OrgDocumentTexts& entries) {
  std::vector<std::size_t> followed;
  for (std::size_t position : entries.positions) {
    const IndexedMembers entry(entries.read->index(), entries.read->text(), position);
    const std::optional<std::string_view> source_type = entry.text("sourceType");
    if (source_type && followed_posting_source(*source_type) != nullptr) followed.push_back(position);
  }
  return followed;
}

// The journal as the repair and the taken references read it.
Result<OrgDocumentTexts> read_journal(const AppState& app, std::string_view org_id) {
  std::vector<std::string_view> fields(posted_entry_fields().begin(), posted_entry_fields().end());
  fields.push_back("sourceRef");
  return list_org_document_texts(app, kJournalEntries, org_id, fields);
}

// A collection the walk has read already, by its name.
struct ReadCollection {
  std::string_view collection;
  const Result<OrgDocumentTexts>& read;
};

// The repairs, read on the index of the journal and of the records (the
// walk's reads index what each kind's rules read). Nothing while a followed
// kind's records cannot be read.
void draft_repairs(const AppState& app, std::string_view org_id, const RateTable& table,
                   const OrgDocumentTexts& journal, std::span<const ReadCollection> already_read,
                   const CatchUpSink& sink) {
  const std::vector<std::size_t> followed = followed_entries(journal);
  if (followed.empty()) return;
  std::vector<Result<OrgDocumentTexts>> fresh;
  fresh.reserve(followed_posting_sources().size());
  std::vector<FollowedRecords> kinds;
  kinds.reserve(followed_posting_sources().size());
  for (const PostingSource* source : followed_posting_sources()) {
    const Result<OrgDocumentTexts>* read = nullptr;
    for (const ReadCollection& known : already_read) {
      if (known.collection == source->collection) read = &known.read;
    }
    if (read == nullptr) read = &fresh.emplace_back(list_org_document_texts(app, source->collection, org_id,
                                                                            source->record_fields));
    if (!*read) {
      sink.note_unreadable(read->error());
      return;
    }
    kinds.push_back({*source, (*read)->documents()});
  }
  const IndexedDocuments entries{&journal.read->index(), journal.read->text(), followed};
  LedgerRepair repair = ledger_repair_drafts({entries, kinds, table});
  for (JournalDraft& draft : repair.drafts) sink.take(std::move(draft));
  if (sink.without_rate != nullptr) *sink.without_rate += repair.without_rate;
}

// Every entry the organisation's records post and the journal may lack, each
// handed to `sink.take` (the first postings whether or not their reference is
// taken, unless `sink.wanted` refuses it), then the repairs drafted from
// `journal` (read_journal), at the school's rates `table`.
void draft_catch_up(const AppState& app, std::string_view org_id, const RateTable& table,
                    const OrgDocumentTexts& journal, const CatchUpSink& sink) {
  // Each amount is posted in the ledger's dollars, with the record's own rate
  // (else the school's table); one that is no amount (money/money_amount.hpp),
  // that no usable rate converts or that converts beyond what the journal
  // holds is not.
  auto when_drafting = [&table, &sink](std::string_view amount_key, auto build) {
    return [build, amount_key, &table, &sink](const IndexedMembers& record) -> std::optional<JournalDraft> {
      const std::optional<double> amount = stored_amount(record, amount_key);
      const std::optional<LedgerAmount> ledger =
          amount ? to_ledger(*amount, record_currency_of(record), table) : std::nullopt;
      if (!ledger || !fits_in_cents(ledger->usd)) {
        if (sink.without_rate != nullptr) ++*sink.without_rate;
        return std::nullopt;
      }
      std::optional<JournalDraft> draft = build(record, ledger->usd);
      if (draft) draft->original = ledger->original;
      return draft;
    };
  };

  // Kept for the repair, whose rules read members these index.
  const Result<OrgDocumentTexts> invoices = list_org_document_texts(app, kInvoices, org_id, kBackfillInvoiceFields);
  const Result<OrgDocumentTexts> payments = list_org_document_texts(app, kPayments, org_id, kBackfillPaymentFields);
  const Result<OrgDocumentTexts> expenses = list_org_document_texts(app, kExpenses, org_id, kBackfillExpenseFields);
  walk(
      invoices,
      [](const IndexedMembers& r) { return kInvoicePostings.posting_of(r).has_value(); },
      [](const IndexedMembers& r) { return std::string(kInvoiceIssuedRef) + posted_invoice_reference(r); },
      when_drafting("total", [](const IndexedMembers& r, double usd) {
        return std::optional(invoice_draft(posted_invoice_reference(r), usd, r.text("customerName")));
      }),
      sink);
  walk(
      payments,
      [](const IndexedMembers& r) { return kPaymentPostings.posting_of(r).has_value(); },
      [](const IndexedMembers& r) { return std::string(kPaymentCompletedRef) + posted_record_id(r); },
      when_drafting("amount", [](const IndexedMembers& r, double usd) {
        return std::optional(payment_draft(posted_record_id(r), usd, r.text("method")));
      }),
      sink);
  walk(
      expenses,
      [](const IndexedMembers& r) { return kExpensePostings.posting_of(r).has_value(); },
      [](const IndexedMembers& r) { return std::string(kExpenseApprovedRef) + posted_record_id(r); },
      when_drafting("amount", [](const IndexedMembers& r, double usd) {
        return std::optional(expense_draft(posted_record_id(r), usd, r.text("category")));
      }),
      sink);
  walk(
      list_org_document_texts(app, kCashierTransactions, org_id, kBackfillCashierFields), [](const IndexedMembers&) { return true; },
      [](const IndexedMembers& r) { return cashier_transaction_ref(posted_record_id(r), r.text("type").value_or("")); },
      when_drafting("amount", [](const IndexedMembers& r, double usd) {
        return cashier_transaction_draft(posted_record_id(r), r.text("type").value_or(""), usd, r.text("description"),
                                         till_account_of(r));
      }),
      sink);
  walk(
      list_org_document_texts(app, kPosOrders, org_id, kBackfillPosOrderFields), [](const IndexedMembers& r) { return r.text("status") == "completed"; },
      [](const IndexedMembers& r) { return std::string(kPosCompletedRef) + posted_record_id(r); },
      when_drafting("total", [](const IndexedMembers& r, double usd) { return std::optional(pos_order_draft(posted_record_id(r), usd)); }),
      sink);

  const ReadCollection read[] = {{kInvoices, invoices}, {kPayments, payments}, {kExpenses, expenses}};
  draft_repairs(app, org_id, table, journal, read, sink);
}

// Every run that pulls brings the journal to what the school's followed records post.
Status true_up_after_pull(const std::filesystem::path& data_root, std::string_view org_id, const json::object*,
                          const json::object*) {
  return true_up_followed_records(AppState{data_root}, org_id);
}
const bool kRegisteredAfterPull = (add_after_pull(&true_up_after_pull), true);

}  // namespace

Result<json::object> accounting_backfill(const AppState& app, std::string_view org_id) {
  // Seeds the chart and settings first (once: seeding reads both collections).
  if (!auto_post_enabled(app, org_id)) return json::object{{"posted", 0}};
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts journal, read_journal(app, org_id));
  OAK_ASSIGN_OR_RETURN(const RateTable table, school_rate_table(app, org_id));
  JournalBatch batch(org_id);
  std::optional<std::string> unreadable;
  draft_catch_up(app, org_id, table, journal,
                       {[&batch](JournalDraft draft) { batch.add(std::move(draft)); }, {}, nullptr, &unreadable});
  // Records that cannot be read are never passed over in silence.
  if (unreadable) return fail(std::move(*unreadable));
  std::size_t posted = 0;
  if (!batch.empty()) {
    OAK_ASSIGN_OR_RETURN(posted, post_journal_batch(app, std::move(batch)));
  }
  return json::object{{"posted", posted}};
}

Status true_up_followed_records(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts journal, read_journal(app, org_id));
  // A school that has posted nothing has nothing to follow (and no chart is seeded for it).
  if (journal.positions.empty() || !auto_post_enabled(app, org_id)) return {};
  OAK_ASSIGN_OR_RETURN(const RateTable table, school_rate_table(app, org_id));
  JournalBatch batch(org_id);
  std::optional<std::string> unreadable;
  draft_repairs(app, org_id, table, journal, {},
                {[&batch](JournalDraft draft) { batch.add(std::move(draft)); }, {}, nullptr, &unreadable});
  if (unreadable) return fail(std::move(*unreadable));
  if (!batch.empty()) OAK_TRY(post_journal_batch(app, std::move(batch)));
  return {};
}

Result<OpsLedgerNet> ops_ledger_net(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts journal, read_journal(app, org_id));
  OAK_ASSIGN_OR_RETURN(const json::object statements, financial_statements(app, org_id, journal));
  const double ledger_net = money_member(statements.at("incomeStatement").as_object(), "netIncome");
  OAK_ASSIGN_OR_RETURN(const RateTable table, school_rate_table(app, org_id));
  // The references taken, as views of the journal's text where they lie.
  std::unordered_set<std::string_view> taken;
  std::deque<std::string> kept;  // the references that are not views of the text
  taken.reserve(2 * journal.positions.size());
  for (std::size_t position : journal.positions) {
    const IndexedMember reference = journal.member(position, "sourceRef");
    if (reference.kind == IndexedMember::Kind::text) {
      taken.emplace(reference.text);
    } else if (reference.kind == IndexedMember::Kind::json) {
      const json::value value = reference.value();
      if (value.is_string()) taken.emplace(kept.emplace_back(value.get_string()));
    }
  }
  // What each entry the journal lacks would add, each reference once.
  double unposted = 0;
  // A first entry whose reference is taken is not drafted at all.
  const auto take = [&](JournalDraft draft) {
    if (!lines_fit(draft.lines) || taken.contains(draft.source_ref)) return;
    taken.emplace(kept.emplace_back(std::move(draft.source_ref)));
    for (const JournalLine& line : draft.lines) {
      if (line.account->type == "revenue") unposted += line.credit - line.debit;
      if (line.account->type == "expense") unposted -= line.debit - line.credit;
    }
  };
  std::uint64_t without_rate = 0;
  std::optional<std::string> unreadable;
  draft_catch_up(app, org_id, table, journal,
                       {take, [&](std::string_view source_ref) { return !taken.contains(source_ref); }, &without_rate,
                        &unreadable});
  // Records that cannot be read are never taken as posted: no net of them.
  if (unreadable) return fail(std::move(*unreadable));
  return OpsLedgerNet{ledger_net, round_to_cents(ledger_net + unposted), without_rate};
}

}  // namespace oak
