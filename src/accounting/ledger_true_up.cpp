#include "accounting/ledger_true_up.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "accounting/accounting_setup.hpp"
#include "accounting/entry_lines.hpp"
#include "core/ids.hpp"
#include "accounting/ledger_records.hpp"
#include "json/member_readers.hpp"
#include "money/cents.hpp"
#include "money/conversion.hpp"
#include "money/exchange_rates.hpp"
#include "money/money_amount.hpp"
#include "money/rate_check.hpp"
#include "platform/text.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {
namespace {

constexpr std::string_view kPostedEntryFields[] = {"status", "sourceType", "sourceId", "originalCurrency",
                                                   "exchangeRateToUsd", "lines"};

RecordCurrency original_currency_of(const IndexedMembers& entry) {
  RecordCurrency currency;
  if (std::optional<std::string_view> code = entry.text("originalCurrency")) currency.code = std::string(*code);
  currency.usd_rate = entry.number("exchangeRateToUsd");
  return currency;
}

// What the record posts now in the ledger's dollars (at the rate of its
// latest entry, `last_posted`, when it has one). Fails, naming the record,
// when its amount is no amount, no usable rate converts it or the figure is
// beyond what the journal holds: a command never answers such a record as
// posted.
Result<LedgerAmount> postable_amount(const PostingSource& source, std::string_view source_id,
                                     const RecordNow& now, const RateTable& table,
                                     const RecordCurrency* last_posted = nullptr) {
  if (!now.posting->amount) return fail(unpostable_amount_text(source, source_id));
  return postable_ledger_amount(*now.posting->amount, now.currency, table, last_posted);
}

// The record's first entry, when it posts anything.
Result<std::optional<JournalDraft>> first_entry_draft(const PostingSource& source, const json::object& record,
                                                      const RateTable& table) {
  const RecordNow now = record_now(source, record);
  if (!now.posting) return std::optional<JournalDraft>();
  OAK_ASSIGN_OR_RETURN(const LedgerAmount ledger, postable_amount(source, source.reference_of(record), now, table));
  JournalDraft draft = source.first_entry(record, ledger.usd);
  draft.original = ledger.original;
  return std::optional<JournalDraft>(std::move(draft));
}

// A line's amount in whole cents, when it fits to the cent.
std::optional<std::int64_t> line_cents(double amount) {
  if (!fits_in_cents(amount)) return std::nullopt;
  return to_cents(amount);
}

// The name of a follow-up entry, from what it follows and what it posts: the
// record's entries so far (their count and each account's net, by code) and
// its two lines. Two devices holding the same entries of a record make the
// same entry under the same name; entries made apart, from different entries
// or of different amounts, never share one.
std::string follow_up_ref(const JournalDraft& draft, std::string_view source_id, bool deleted, const PostedSoFar& posted,
                          std::size_t made) {
  const std::string count = std::to_string(posted.entries + made);
  AccountNets nets = posted.net_cents;
  std::sort(nets.begin(), nets.end());
  std::string seed = draft.source_type + "/" + std::string(source_id) + "/" + count;
  for (const auto& [code, cents] : nets) seed += "/" + code + "=" + std::to_string(cents);
  for (const JournalLine& line : draft.lines) {
    seed += "/" + std::string(line.account->code) + ":" + std::to_string(to_cents(line.debit)) + ":" +
            std::to_string(to_cents(line.credit));
  }
  return draft.source_type + (deleted ? ":reversed:" : ":adjusted:") + std::string(source_id) + ":" + count + ":" +
         derived_id(seed).substr(0, 12);
}

}  // namespace

std::span<const std::string_view> posted_entry_fields() { return kPostedEntryFields; }

void add_to_account(AccountNets& nets, std::string_view code, std::int64_t cents) {
  for (auto& [named, net] : nets) {
    if (named == code) {
      net += cents;
      return;
    }
  }
  nets.emplace_back(std::string(code), cents);
}

std::vector<std::pair<std::string, PostedSoFar>> posted_by_source(const IndexedDocuments& entries,
                                                                  const PostingSource& source) {
  std::vector<std::pair<std::string, PostedSoFar>> posted;
  std::unordered_map<std::string, std::size_t> place;  // in `posted`, by source id
  EntryLines lines;
  for_each_document(entries, [&](const IndexedMembers& entry) {
    if (!is_posted_entry(entry) || entry.text("sourceType") != source.source_type) return;
    const std::optional<std::string_view> source_id = entry.text("sourceId");
    if (!source_id) return;
    const auto [found, added] = place.try_emplace(std::string(*source_id), posted.size());
    if (added) posted.emplace_back(found->first, PostedSoFar{});
    PostedSoFar& record = posted[found->second].second;
    ++record.entries;
    record.last_currency = original_currency_of(entry);
    lines.for_each(entry, [&](const auto& line) {
      if (!line.is_object()) return;
      const std::optional<std::string_view> code = line.text("accountCode");
      if (!code) return;
      const std::optional<std::int64_t> debit = line_cents(line.money("debit"));
      const std::optional<std::int64_t> credit = line_cents(line.money("credit"));
      if (!debit || !credit) {
        record.fits = false;
        return;
      }
      add_to_account(record.net_cents, *code, *debit - *credit);
    });
  });
  return posted;
}

std::vector<JournalDraft> true_up_drafts(const PostedSoFar& posted, const PostingSource& source,
                                         std::string_view source_id, const std::optional<RecordNow>& now,
                                         const RateTable& table) {
  if (posted.entries == 0 || !posted.fits) return {};
  const std::optional<RecordPosting> posting = now ? now->posting : std::nullopt;
  std::optional<LedgerAmount> wanted;
  if (posting) {
    if (!posting->amount) return {};
    wanted = to_ledger(*posting->amount, now->currency, table, &posted.last_currency);
    if (!wanted || !fits_in_cents(wanted->usd)) return {};
  }

  // Cents of debits less credits each account lacks: what the record posts
  // on it now less what its entries hold.
  AccountNets lacking;
  for (const auto& [code, net] : posted.net_cents) add_to_account(lacking, code, -net);
  if (posting) {
    add_to_account(lacking, posting->debit->code, to_cents(wanted->usd));
    add_to_account(lacking, posting->credit->code, -to_cents(wanted->usd));
  }
  struct Due {
    const DefaultAccount* account;
    std::int64_t cents;  // above 0
  };
  std::vector<Due> debits, credits;
  for (const auto& [code, cents] : lacking) {
    if (cents == 0) continue;
    const DefaultAccount* account = default_account(code);
    if (account == nullptr) return {};
    (cents > 0 ? debits : credits).push_back({account, cents > 0 ? cents : -cents});
  }

  // The currency the entries' original amounts are noted in: the record's
  // now, else (once deleted) that of its latest entry.
  std::optional<OriginalAmount> noted = wanted ? wanted->original : std::nullopt;
  const RecordCurrency& last = posted.last_currency;
  if (!now && last.code && last.usd_rate && is_usable_rate(*last.usd_rate) &&
      !equals_ignoring_ascii_case(*last.code, "USD")) {
    noted = OriginalAmount{0, *last.code, *last.usd_rate};
  }

  // Each entry pairs the next account to debit with the next to credit.
  const bool deleted = !now;
  std::vector<JournalDraft> drafts;
  std::size_t d = 0, c = 0;
  while (d < debits.size() && c < credits.size()) {
    const std::int64_t cents = std::min(debits[d].cents, credits[c].cents);
    const double amount = static_cast<double>(cents) / 100.0;
    JournalDraft draft;
    draft.source_type = std::string(source.source_type);
    draft.source_id = std::string(source_id);
    draft.memo = std::string(deleted ? source.reversed_memo : source.adjusted_memo);
    draft.lines = {JournalLine{debits[d].account, amount, 0.0}, JournalLine{credits[c].account, 0.0, amount}};
    draft.source_ref = follow_up_ref(draft, source_id, deleted, posted, drafts.size());
    if (noted) {
      // The change of the kind's own account in the posting's direction; a
      // move between its other accounts counts the amount moved.
      const double toward = source.measured_is_debit ? amount : -amount;
      const double change = debits[d].account->code == source.measured.code    ? toward
                            : credits[c].account->code == source.measured.code ? -toward
                                                                     : amount;
      draft.original = OriginalAmount{change / noted->usd_rate, noted->currency, noted->usd_rate};
    }
    drafts.push_back(std::move(draft));
    debits[d].cents -= cents;
    credits[c].cents -= cents;
    if (debits[d].cents == 0) ++d;
    if (credits[c].cents == 0) ++c;
  }
  return drafts;
}

bool posts_without_rate(const std::optional<RecordNow>& now, const PostedSoFar& posted, const RateTable& table) {
  if (!now || !now->posting) return false;
  if (!now->posting->amount) return true;
  const std::optional<LedgerAmount> ledger = to_ledger(*now->posting->amount, now->currency, table, &posted.last_currency);
  return !ledger || !fits_in_cents(ledger->usd);
}

std::string unpostable_amount_text(const PostingSource& source, std::string_view source_id) {
  return "The ledger cannot post " + std::string(source.source_type) + " " + std::string(source_id) +
         ": its amount is not a number";
}

Status follow_posting(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up) {
  if (!auto_post_enabled(app, org_id)) return {};
  // The journal is read on its index; no entry is made a value.
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts journal,
                       list_org_document_texts(app, kJournalEntries, org_id, posted_entry_fields()));
  std::vector<std::size_t> own;
  for (std::size_t position : journal.positions) {
    const IndexedMembers entry(journal.read->index(), journal.read->text(), position);
    if (entry.text("sourceId") == true_up.source_id && entry.text("sourceType") == true_up.source.source_type) {
      own.push_back(position);
    }
  }
  const auto posted = posted_by_source({&journal.read->index(), journal.read->text(), own}, true_up.source);
  const PostedSoFar* so_far = posted.empty() ? nullptr : &posted.front().second;
  std::optional<RecordNow> now;
  if (true_up.record != nullptr) now = record_now(true_up.source, *true_up.record);
  RateTable table;
  if (now) {
    OAK_ASSIGN_OR_RETURN(table, ledger_rates_for(app, org_id, now->currency));
  }

  if (so_far == nullptr) {
    if (true_up.record == nullptr) return {};
    OAK_ASSIGN_OR_RETURN(const std::optional<JournalDraft> first,
                         first_entry_draft(true_up.source, *true_up.record, table));
    return post_draft(app, org_id, first);
  }
  if (now && now->posting) {
    OAK_TRY(postable_amount(true_up.source, true_up.source_id, *now, table, &so_far->last_currency));
  }
  for (const JournalDraft& draft : true_up_drafts(*so_far, true_up.source, true_up.source_id, now, table)) {
    OAK_TRY(post_draft(app, org_id, draft));
  }
  return {};
}

Status post_new_record(const AppState& app, std::string_view org_id, const PostingSource& source,
                       const json::value& record) {
  const json::object* object = record.if_object();
  if (object == nullptr || !auto_post_enabled(app, org_id)) return {};
  OAK_ASSIGN_OR_RETURN(const RateTable table, ledger_rates_for(app, org_id, record_currency_of(*object)));
  OAK_ASSIGN_OR_RETURN(const std::optional<JournalDraft> first, first_entry_draft(source, *object, table));
  return post_draft(app, org_id, first);
}

Status follow_record_posting(const AppState& app, std::string_view org_id, const PostingSource& source,
                             const json::value& record) {
  const json::object* object = record.if_object();
  if (object == nullptr) return {};
  const std::string reference = source.reference_of(*object);
  return follow_posting(app, org_id, {.source = source, .source_id = reference, .record = object});
}

}  // namespace oak
