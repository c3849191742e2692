#include "accounting/ledger_true_up.hpp"

#include <cmath>
#include <utility>

#include "accounting/accounting_setup.hpp"
#include "accounting/cents.hpp"
#include "json/json_members.hpp"
#include "money/exchange_rates.hpp"
#include "json/member_readers.hpp"
#include "store_util/org_document_texts.hpp"

namespace oak {
namespace {

constexpr std::string_view kEntrySourceFields[] = {"sourceType", "sourceId"};

RecordCurrency original_currency_of(const json::object& entry) {
  RecordCurrency currency;
  if (std::optional<std::string_view> code = text_member(entry, "originalCurrency")) currency.code = std::string(*code);
  currency.usd_rate = number_member(entry, "exchangeRateToUsd");
  return currency;
}

// The currency the record's amounts are in: its own, else (once deleted) the
// first entry's; the first entry's rate stands either way, so a later change
// of the table never reads as a change of the record.
RecordCurrency currency_for(const LedgerTrueUp& true_up, const PostedSoFar* posted) {
  RecordCurrency currency;
  if (true_up.record != nullptr) currency = record_currency_of(*true_up.record);
  else if (posted != nullptr) currency = posted->first_currency;
  if (posted != nullptr && posted->first_currency.usd_rate) currency.usd_rate = posted->first_currency.usd_rate;
  return currency;
}

// The record's first entry, when it posts anything.
std::optional<JournalDraft> first_entry_draft(const PostingSource& source, const json::object& record,
                                              const RecordCurrency& currency, const RateTable& table) {
  const std::optional<RecordPosting> now = source.posting_of(record);
  if (!now) return std::nullopt;
  const LedgerAmount ledger = to_ledger(now->amount, currency, table);
  JournalDraft draft = source.first_entry(record, ledger.usd);
  draft.original = ledger.original;
  return draft;
}

Status post_draft(const AppState& app, std::string_view org_id, const std::optional<JournalDraft>& draft) {
  if (!draft) return {};
  std::optional<std::string_view> source_id;
  if (draft->source_id) source_id = *draft->source_id;
  OAK_ASSIGN_OR_RETURN(const json::object stored,
                       post_journal_entry(app, org_id, draft->source_ref, draft->source_type, source_id, draft->memo,
                                          line_values(draft->lines), draft->original));
  (void)stored;
  return {};
}

}  // namespace

std::map<std::string, PostedSoFar, std::less<>> posted_by_source(const json::array& entries,
                                                                 const PostingSource& source) {
  std::map<std::string, PostedSoFar, std::less<>> posted;
  const double direction = source.measured_is_debit ? 1.0 : -1.0;
  for (const json::value& value : entries) {
    const json::object* entry = value.if_object();
    if (entry == nullptr || text_member(*entry, "status") != "posted") continue;
    if (text_member(*entry, "sourceType") != source.source_type) continue;
    const std::optional<std::string_view> source_id = text_member(*entry, "sourceId");
    if (!source_id) continue;
    PostedSoFar& record = posted[std::string(*source_id)];
    const bool first = record.entries++ == 0;
    if (first) record.first_currency = original_currency_of(*entry);
    const json::value* lines = entry->if_contains("lines");
    if (lines == nullptr || !lines->is_array()) continue;
    for (const json::value& line : lines->get_array()) {
      const json::object* object = line.if_object();
      if (object == nullptr) continue;
      const std::optional<std::string_view> code = text_member(*object, "accountCode");
      if (code != source.measured.code) {
        if (first && code && record.counter_code.empty()) record.counter_code = std::string(*code);
        continue;
      }
      record.net_usd += direction * (money_member(*object, "debit") - money_member(*object, "credit"));
    }
  }
  return posted;
}

std::optional<JournalDraft> true_up_draft(const PostedSoFar& posted, const LedgerTrueUp& true_up,
                                          const RateTable& table) {
  if (posted.entries == 0) return std::nullopt;
  const PostingSource& source = true_up.source;
  const std::optional<RecordPosting> now =
      true_up.record != nullptr ? source.posting_of(*true_up.record) : std::nullopt;
  const LedgerAmount wanted = to_ledger(now ? now->amount : 0.0, currency_for(true_up, &posted), table);
  const double difference = round_to_cents(wanted.usd - posted.net_usd);
  if (!std::isfinite(difference) || std::fabs(difference) < 0.005) return std::nullopt;

  // The other account is the one the record names now, else its first entry's.
  const DefaultAccount* counter = nullptr;
  if (now) counter = source.measured_is_debit ? now->credit : now->debit;
  if (counter == nullptr) counter = default_account(posted.counter_code);
  if (counter == nullptr) return std::nullopt;
  const DefaultAccount& debit = source.measured_is_debit ? source.measured : *counter;
  const DefaultAccount& credit = source.measured_is_debit ? *counter : source.measured;

  const double amount = std::fabs(difference);
  const bool more = difference > 0;
  const bool deleted = true_up.record == nullptr;
  JournalDraft draft;
  draft.source_type = std::string(source.source_type);
  draft.source_id = std::string(true_up.source_id);
  draft.source_ref = draft.source_type + (deleted ? ":reversed:" : ":adjusted:") + std::string(true_up.source_id) +
                     ":" + std::to_string(posted.entries);
  draft.memo = std::string(deleted ? source.reversed_memo : source.adjusted_memo);
  draft.lines = {JournalLine{more ? &debit : &credit, amount, 0.0}, JournalLine{more ? &credit : &debit, 0.0, amount}};
  if (wanted.original) {
    draft.original = OriginalAmount{difference / wanted.original->usd_rate, wanted.original->currency,
                                    wanted.original->usd_rate};
  }
  return draft;
}

Status follow_posting(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up) {
  if (!auto_post_enabled(app, org_id)) return {};
  // Only the record's own entries are made values; the journal is tested on
  // its index.
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts journal,
                       list_org_document_texts(app, kJournalEntries, org_id, kEntrySourceFields));
  json::array entries;
  for (std::size_t position : journal.positions) {
    const IndexedMembers entry(journal.read->index(), journal.read->text(), position);
    if (entry.text("sourceType") == true_up.source.source_type && entry.text("sourceId") == true_up.source_id) {
      entries.push_back(journal.read->document(position));
    }
  }
  const auto posted = posted_by_source(entries, true_up.source);
  const auto found = posted.find(true_up.source_id);
  const PostedSoFar* so_far = found != posted.end() ? &found->second : nullptr;
  const RecordCurrency currency = currency_for(true_up, so_far);
  const RateTable table = needs_rate_table(currency) ? school_rate_table(app, org_id) : RateTable{};

  std::optional<JournalDraft> draft;
  if (so_far != nullptr) {
    draft = true_up_draft(*so_far, true_up, table);
  } else if (true_up.record != nullptr) {
    draft = first_entry_draft(true_up.source, *true_up.record, currency, table);
  }
  return post_draft(app, org_id, draft);
}

void post_new_record(const AppState& app, std::string_view org_id, const PostingSource& source,
                     const json::value& record) noexcept {
  const json::object* object = record.if_object();
  if (object == nullptr) return;
  try {
    if (!auto_post_enabled(app, org_id)) return;
    const RecordCurrency currency = record_currency_of(*object);
    const RateTable table = needs_rate_table(currency) ? school_rate_table(app, org_id) : RateTable{};
    (void)post_draft(app, org_id, first_entry_draft(source, *object, currency, table));
  } catch (...) {
  }
}

void follow_posting_quietly(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up) noexcept {
  try {
    (void)follow_posting(app, org_id, true_up);
  } catch (...) {
  }
}

void follow_record_posting(const AppState& app, std::string_view org_id, const PostingSource& source,
                           const json::value& record) noexcept {
  const json::object* object = record.if_object();
  if (object == nullptr) return;
  try {
    const std::string reference = source.reference_of(*object);
    follow_posting_quietly(app, org_id, {.source = source, .source_id = reference, .record = object});
  } catch (...) {
  }
}

}  // namespace oak
