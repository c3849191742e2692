/*
 * Compares what the journal holds for each posted source with the record as it stands now, and
 * collects the drafts that close the gap without storing them. The kinds are handled in turn and
 * add to one LedgerRepair.
 */
#include "accounting/ledger_repair.hpp"

#include <unordered_map>
#include <optional>
#include <string>

#include "accounting/ledger_true_up.hpp"

namespace oak {
namespace {

void repair_kind(const FollowedRecords& kind, const LedgerRepairBooks& books, LedgerRepair& repair) {
  const auto posted = posted_by_source(books.entries, kind.source);
  if (posted.empty()) return;
  // The first record under a reference stands for it.
  std::unordered_map<std::string, RecordNow> by_reference;
  for_each_document(kind.records, [&](const IndexedMembers& record) {
    if (record.is_object()) by_reference.emplace(kind.source.reference_of(record), record_now(kind.source, record));
  });
  for (const auto& [source_id, so_far] : posted) {
    const auto found = by_reference.find(source_id);
    std::optional<RecordNow> now;
    // A source with no matching record leaves now empty, which true_up_drafts takes as deleted: a
    // net 50.00 posted gives a draft of 50.00 the other way.
    if (found != by_reference.end()) now = found->second;
    if (posts_without_rate(now, so_far, books.table)) ++repair.without_rate;
    for (JournalDraft& draft : true_up_drafts(so_far, kind.source, source_id, now, books.table)) {
      repair.drafts.push_back(std::move(draft));
    }
  }
}

}  // namespace

LedgerRepair ledger_repair_drafts(const LedgerRepairBooks& books) {
  LedgerRepair repair;
  for (const FollowedRecords& kind : books.kinds) repair_kind(kind, books, repair);
  return repair;
}

}  // namespace oak
