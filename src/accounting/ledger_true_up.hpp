// Keeping the journal equal to what each followed record posts
// (accounting/posting_sources.hpp): the journal never rewrites an entry, so a
// record posts its first entry once it posts anything, a change of it posts
// an adjusting entry for the difference and a delete posts the reversal. The
// difference is read from the journal itself (the net of the record's posted
// entries on each account they name), and the adjusting entry is named by
// what it follows and what it posts (the record's entries so far, their
// count and nets, and its lines), never by a count one device keeps alone:
// the same change run twice finds the name taken or nothing left to adjust,
// two devices' edits of one record post entries of their own names, and two
// devices bringing the same entries to the same record make one entry. Thread-safe; call it after the record's own write, inside the same
// change (the command's, or change_together), so the two commit together.
#pragma once

#include <cstdint>
#include <utility>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/default_chart.hpp"
#include "accounting/journal_posting.hpp"
#include "accounting/ledger_currency.hpp"
#include "accounting/posting_sources.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/member_readers.hpp"

namespace oak {

// Debits less credits in whole dollar cents by account code, each code once,
// in the order first named: a record's entries name two or three accounts.
using AccountNets = std::vector<std::pair<std::string, std::int64_t>>;

// Adds `cents` to `code`'s net.
void add_to_account(AccountNets& nets, std::string_view code, std::int64_t cents);

// What the journal holds for one record so far.
struct PostedSoFar {
  std::size_t entries = 0;
  AccountNets net_cents;  // over its posted entries
  RecordCurrency last_currency;  // the original currency and rate of its latest entry
  bool fits = true;  // false when a line holds an amount that is no number of cents
};

// The members of the journal's entries that posted_by_source reads.
std::span<const std::string_view> posted_entry_fields();

// The posted entries of `source`'s kind among `entries` (read with
// posted_entry_fields indexed), by their `sourceId`, in the order the
// journal first names each.
std::vector<std::pair<std::string, PostedSoFar>> posted_by_source(const IndexedDocuments& entries,
                                                                  const PostingSource& source);

// A record as it stands, for its true-up.
struct RecordNow {
  std::optional<RecordPosting> posting;  // none when it posts nothing
  RecordCurrency currency;
};

// The record read through any member reader its kind's rules read.
template <class Record>
RecordNow record_now(const PostingSource& source, const Record& record) {
  return {source.posting_of(record), record_currency_of(record)};
}

// One record against what the journal holds for it.
struct LedgerTrueUp {
  const PostingSource& source;
  std::string_view source_id;
  const json::object* record = nullptr;  // null once deleted
};

// The entries that bring each account the record names, now or in its
// entries, to what the record posts now (to_ledger, at the rate of its own
// values: ledger_currency.hpp), compared in whole cents, so an unchanged
// record posts nothing whatever its amount and a move between two accounts at
// the same amount is posted too:
// two-line entries "<type>:<adjusted|reversed>:<id>:<n>:<digest>", n counting
// on from the entries it has and the digest that of what it follows and
// posts, each pairing an account short of debits with one short
// of credits. None when no account differs by a cent or more, or the record
// was never posted, or it posts now in a currency no usable rate converts (it
// stays as posted); `now` is none once the record is deleted. `table`
// converts a currency without a rate.
std::vector<JournalDraft> true_up_drafts(const PostedSoFar& posted, const PostingSource& source,
                                         std::string_view source_id, const std::optional<RecordNow>& now,
                                         const RateTable& table);

// True when the record posts now but no usable rate converts what it posts
// (ledger_currency.hpp): it is left out of the ledger, never taken at par.
bool posts_without_rate(const std::optional<RecordNow>& now, const PostedSoFar& posted, const RateTable& table);

// "The ledger cannot post <type> <id>: its amount is not a number": a record
// that posts but holds no amount (money/money_amount.hpp, stored_amount).
std::string unpostable_amount_text(const PostingSource& source, std::string_view source_id);

// The record's first entry when the journal holds none for it, else its
// true-up; posts nothing while automatic posting is off. The school's rates,
// when the record's money needs them, are read as stored, never the built-in
// ones. Fails with the store's text when the journal or the rates cannot be
// read or written, and, so that no record is answered as posted that is not,
// when the record posts an amount the ledger cannot: unpostable_amount_text,
// the rate check's text (money/rate_check.hpp) or kUnfitLineText. Call it
// inside the record's own change, so a failure stores neither.
Status follow_posting(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up);

// For a record just created under a new `_id`, which no entry can name yet:
// its first entry, when it posts anything, without reading the journal first
// (the posting still skips a reference already taken). The same failures.
Status post_new_record(const AppState& app, std::string_view org_id, const PostingSource& source,
                       const json::value& record);

// follow_posting of a record as stored (a value that is no object follows
// nothing), under its kind's reference.
Status follow_record_posting(const AppState& app, std::string_view org_id, const PostingSource& source,
                             const json::value& record);

}  // namespace oak
