// The lines of journal entries read on the journal's index, without making
// the entries values: each entry's `lines` text is indexed on the members a
// line rule reads (accountCode, accountName, debit, credit); lines the index
// cannot vouch for are read as the full parse reads them. Not thread-safe per
// reader; reuse one over many entries.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "json/array_index.hpp"
#include "json/member_readers.hpp"

namespace oak {

class EntryLines {
 public:
  EntryLines();
  EntryLines(const EntryLines&) = delete;
  EntryLines& operator=(const EntryLines&) = delete;

  // Calls `use` with a member reader of each line of `entry` (read with
  // `lines` indexed), in order; nothing when its lines are not an array.
  // `use` takes either reader (a generic lambda).
  template <class Use>
  void for_each(const IndexedMembers& entry, Use&& use);

 private:
  ArrayIndexer indexer_;
  ArrayIndex index_;
  std::vector<std::size_t> every_line_;
};

template <class Use>
void EntryLines::for_each(const IndexedMembers& entry, Use&& use) {
  const IndexedMember lines = entry.member("lines");
  if (lines.kind != IndexedMember::Kind::json || lines.text.empty() || lines.text.front() != '[') return;
  if (!indexer_.index(lines.text, index_)) {
    const json::value parsed = lines.value();
    if (parsed.is_array()) for_each_document(parsed.get_array(), use);
    return;
  }
  while (every_line_.size() < index_.elements.size()) every_line_.push_back(every_line_.size());
  for_each_document(IndexedDocuments{&index_, lines.text, std::span(every_line_).first(index_.elements.size())}, use);
}

}  // namespace oak
