// Posting many entries at once (the backfill): each draft is made its stored
// text as it is added, with its id and the batch's one time, so tens of
// thousands of drafts never pile up as values; the post then tests the
// references and appends the texts in one hold of the journal, written from
// its old text. Not thread-safe per batch; the post is thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/journal_posting.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

class JournalBatch {
 public:
  explicit JournalBatch(std::string_view org_id);

  // Adds the draft's entry, unless its lines do not fit (lines_fit).
  void add(JournalDraft draft);
  bool empty() const { return entries_.empty(); }

 private:
  friend Result<std::size_t> post_journal_batch(const AppState& app, JournalBatch batch);
  struct Entry {
    std::string source_ref;
    std::string text;
  };

  std::string org_id_;
  std::string posted_at_;
  std::vector<Entry> entries_;
};

// Appends every entry of the batch whose source reference the organisation
// has not taken (nor an earlier entry of the batch), in one read and one
// write of the journal; gives the number stored. Does not seed. Fails with
// the store's text.
Result<std::size_t> post_journal_batch(const AppState& app, JournalBatch batch);

}  // namespace oak
