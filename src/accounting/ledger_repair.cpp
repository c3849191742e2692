#include "accounting/ledger_repair.hpp"

#include <map>
#include <optional>
#include <string>

#include "accounting/ledger_true_up.hpp"

namespace oak {
namespace {

void repair_kind(const FollowedRecords& kind, const LedgerRepairBooks& books, std::vector<JournalDraft>& drafts) {
  std::map<std::string, const json::object*, std::less<>> by_reference;
  for (const json::value& value : kind.records) {
    if (const json::object* record = value.if_object()) by_reference.emplace(kind.source.reference_of(*record), record);
  }
  for (const auto& [source_id, posted] : posted_by_source(books.entries, kind.source)) {
    const auto found = by_reference.find(source_id);
    const json::object* record = found == by_reference.end() ? nullptr : found->second;
    if (std::optional<JournalDraft> draft =
            true_up_draft(posted, {.source = kind.source, .source_id = source_id, .record = record}, books.table)) {
      drafts.push_back(std::move(*draft));
    }
  }
}

}  // namespace

std::vector<JournalDraft> ledger_repair_drafts(const LedgerRepairBooks& books) {
  std::vector<JournalDraft> drafts;
  for (const FollowedRecords& kind : books.kinds) repair_kind(kind, books, drafts);
  return drafts;
}

}  // namespace oak
