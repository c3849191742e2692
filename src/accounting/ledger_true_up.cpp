#include "accounting/ledger_true_up.hpp"

#include <cmath>
#include <utility>

#include "accounting/accounting_setup.hpp"
#include "json/json_members.hpp"
#include "money/cents.hpp"
#include "money/exchange_rates.hpp"
#include "store_util/org_documents.hpp"

namespace oak {
namespace {

RecordCurrency original_currency_of(const json::object& entry) {
  RecordCurrency currency;
  if (std::optional<std::string_view> code = text_member(entry, "originalCurrency")) currency.code = std::string(*code);
  if (std::optional<double> rate = number_member(entry, "exchangeRateToUsd")) currency.usd_rate = *rate;
  return currency;
}

}  // namespace

std::map<std::string, PostedSoFar, std::less<>> posted_by_source(const json::array& entries,
                                                                 std::string_view source_type,
                                                                 const DefaultAccount& debit) {
  std::map<std::string, PostedSoFar, std::less<>> posted;
  for (const json::value& value : entries) {
    const json::object* entry = value.if_object();
    if (entry == nullptr || text_member(*entry, "status") != "posted") continue;
    if (text_member(*entry, "sourceType") != source_type) continue;
    const std::optional<std::string_view> source_id = text_member(*entry, "sourceId");
    if (!source_id) continue;
    PostedSoFar& record = posted[std::string(*source_id)];
    if (record.entries++ == 0) record.first_currency = original_currency_of(*entry);
    const json::value* lines = entry->if_contains("lines");
    if (lines == nullptr || !lines->is_array()) continue;
    for (const json::value& line : lines->get_array()) {
      const json::object* object = line.if_object();
      if (object == nullptr || text_member(*object, "accountCode") != debit.code) continue;
      record.net_usd += money_member(*object, "debit") - money_member(*object, "credit");
    }
  }
  return posted;
}

std::optional<JournalDraft> true_up_draft(const PostedSoFar& posted, const LedgerTrueUp& true_up,
                                          const RateTable& table) {
  if (posted.entries == 0) return std::nullopt;
  // The record's first rate stands, so a later change of the table never
  // reads as a change of the record.
  RecordCurrency currency = true_up.currency.value_or(posted.first_currency);
  if (posted.first_currency.usd_rate) currency.usd_rate = posted.first_currency.usd_rate;
  const LedgerAmount wanted = to_ledger(true_up.wanted, currency, table);
  const double difference = round_to_cents(wanted.usd - posted.net_usd);
  if (!std::isfinite(difference) || std::fabs(difference) < 0.005) return std::nullopt;

  const double amount = std::fabs(difference);
  const bool more = difference > 0;
  JournalDraft draft;
  draft.source_type = std::string(true_up.source_type);
  draft.source_id = std::string(true_up.source_id);
  draft.source_ref = draft.source_type + ":" + std::string(true_up.change) + ":" + std::string(true_up.source_id) +
                     ":" + std::to_string(posted.entries);
  draft.memo = std::string(true_up.memo);
  draft.lines = {JournalLine{more ? &true_up.debit : &true_up.credit, amount, 0.0},
                 JournalLine{more ? &true_up.credit : &true_up.debit, 0.0, amount}};
  if (wanted.original) {
    draft.original = OriginalAmount{difference / wanted.original->usd_rate, wanted.original->currency,
                                    wanted.original->usd_rate};
  }
  return draft;
}

Status true_up_ledger(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up) {
  if (!auto_post_enabled(app, org_id)) return {};
  OAK_ASSIGN_OR_RETURN(const json::array entries, list_org_documents(app, kJournalEntries, org_id));
  const auto posted = posted_by_source(entries, true_up.source_type, true_up.debit);
  const auto found = posted.find(true_up.source_id);
  if (found == posted.end()) return {};
  const RecordCurrency currency = true_up.currency.value_or(found->second.first_currency);
  const RateTable table = needs_rate_table(currency) ? school_rate_table(app, org_id) : RateTable{};
  std::optional<JournalDraft> draft = true_up_draft(found->second, true_up, table);
  if (!draft) return {};
  OAK_ASSIGN_OR_RETURN(const json::object stored,
                       post_journal_entry(app, org_id, draft->source_ref, draft->source_type, draft->source_id,
                                          draft->memo, line_values(draft->lines), draft->original));
  (void)stored;
  return {};
}

void post_ledger_true_up(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up) noexcept {
  try {
    (void)true_up_ledger(app, org_id, true_up);
  } catch (...) {
  }
}

}  // namespace oak
