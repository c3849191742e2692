// The one form of a stored journal entry, written as compact JSON text: a
// batch of postings appends these texts without building the entries as
// values, and a single posting reads the same text back as its value.
// Pure; thread-safe.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "accounting/journal_posting.hpp"
#include "accounting/ledger_currency.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"

namespace oak {

struct JournalEntryFields {
  std::string_view org_id;
  std::string_view source_ref;
  std::string_view source_type;
  std::optional<std::string_view> source_id;
  std::string_view memo;
  const json::array* lines = nullptr;         // the lines as values, else
  std::span<const JournalLine> drafted_lines = {};  // as drafted, written as their values would be
  const std::optional<OriginalAmount>& original;
  std::string_view posted_at;  // the entry's `date` and `postedAt`
};

// The stamp of a stored document, written last.
struct StoredStamp {
  std::string_view id;
  std::string_view created_at;
};

// Appends {orgId, date, memo, sourceType, sourceId (only when given),
// sourceRef, lines, originalAmount, originalCurrency and exchangeRateToUsd
// (only with an original amount), status "posted", postedAt}, then `_id` and
// `createdAt` when stamped: the text write_json gives for the same value.
void append_journal_entry_text(std::string& out, const JournalEntryFields& entry,
                               const std::optional<StoredStamp>& stamp = std::nullopt);

// The entry as a value: its text read back (an empty object for a text that
// is not one, which the writer above never gives).
json::object journal_entry_value(std::string_view text);

// Postings tell an entry by its `sourceRef` text alone, read from the index.
inline constexpr std::string_view kJournalSourceRefField[] = {"sourceRef"};
inline std::optional<std::string_view> journal_source_ref(const IndexedMembers& entry) { return entry.text("sourceRef"); }

}  // namespace oak
