// Keeping the journal equal to what each followed record posts
// (accounting/posting_sources.hpp): the journal never rewrites an entry, so a
// record posts its first entry once it posts anything, a change of it posts
// an adjusting entry for the difference and a delete posts the reversal. The
// difference is read from the journal itself (the net of the record's posted
// entries on its kind's measured account), and the adjusting entry is named
// by the number of entries the record already has, so each change posts
// once: the same change run twice finds the name taken or nothing left to
// adjust. Thread-safe; call it after the record's own write (inside the same
// change_together, to commit both).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "accounting/default_chart.hpp"
#include "accounting/journal_posting.hpp"
#include "accounting/ledger_currency.hpp"
#include "accounting/posting_sources.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// What the journal holds for one record so far.
struct PostedSoFar {
  std::size_t entries = 0;
  double net_usd = 0;             // what is posted on the measured account, in the posting's direction
  RecordCurrency first_currency;  // the original currency and rate of its first entry
  std::string counter_code;       // the other account its first entry names
};

// The posted entries of `source`'s kind, by their `sourceId`.
std::map<std::string, PostedSoFar, std::less<>> posted_by_source(const json::array& entries,
                                                                 const PostingSource& source);

// One record against what the journal holds for it.
struct LedgerTrueUp {
  const PostingSource& source;
  std::string_view source_id;
  const json::object* record = nullptr;  // null once deleted
};

// The entry "<type>:<adjusted|reversed>:<id>:<entries so far>" for the
// difference between what the record posts now (converted at its first
// entry's rate) and what is posted, when it is a cent or more; none for a
// record never posted. `table` converts a currency without a rate.
std::optional<JournalDraft> true_up_draft(const PostedSoFar& posted, const LedgerTrueUp& true_up,
                                          const RateTable& table);

// The record's first entry when the journal holds none for it, else its
// true-up; posts nothing while automatic posting is off. Fails with the
// store's text when the journal cannot be read or written.
Status follow_posting(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up);

// follow_posting for a side effect of a write: never fails its caller.
void follow_posting_quietly(const AppState& app, std::string_view org_id, const LedgerTrueUp& true_up) noexcept;

// For a record just created under a new `_id`, which no entry can name yet:
// its first entry, when it posts anything, without reading the journal first
// (the posting still skips a reference already taken). Never fails its caller.
void post_new_record(const AppState& app, std::string_view org_id, const PostingSource& source,
                     const json::value& record) noexcept;

// follow_posting_quietly of a record as stored (a value that is no object
// follows nothing), under its kind's reference.
void follow_record_posting(const AppState& app, std::string_view org_id, const PostingSource& source,
                           const json::value& record) noexcept;

}  // namespace oak
