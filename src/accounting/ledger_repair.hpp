// The repair that "Sync ops → GL" runs beside the backfill: a followed record
// (accounting/posting_sources.hpp) that changed or was deleted after it was
// posted, before the ledger followed such changes (or by a raw write), gets
// the adjusting entry or the reversal for the difference between what it
// posts now and what the journal holds for it, named as the live true-up
// names it (ledger_true_up.hpp), so it is posted once and a later edit's
// true-up finds nothing left. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "accounting/journal_posting.hpp"
#include "accounting/posting_sources.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "money/exchange_rates.hpp"

namespace oak {

// One followed kind's records as they stand, read with its
// `record_fields` indexed.
struct FollowedRecords {
  const PostingSource& source;
  IndexedDocuments records;
};

// What one organisation's records and journal need to agree again.
struct LedgerRepairBooks {
  IndexedDocuments entries;  // its journal entries, read with posted_entry_fields() indexed
  std::span<const FollowedRecords> kinds;
  const RateTable& table;  // its rates, for a currency without its own
};

struct LedgerRepair {
  std::vector<JournalDraft> drafts;  // kind by kind in the order given
  // Posted records that post now in a currency no usable rate converts: left
  // as posted (posts_without_rate, ledger_true_up.hpp).
  std::uint64_t without_rate = 0;
};

// The adjusting entries and reversals.
LedgerRepair ledger_repair_drafts(const LedgerRepairBooks& books);

}  // namespace oak
