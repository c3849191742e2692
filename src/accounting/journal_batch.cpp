#include "accounting/journal_batch.hpp"

#include <deque>
#include <unordered_set>

#include "accounting/journal_entry_text.hpp"
#include "core/clock.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "store/document_edits.hpp"
#include "org_documents/org_document_texts.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

// Room for a usual entry's text (about 500 bytes), so it is not grown byte by byte.
constexpr std::size_t kEntryTextReserve = 640;

}  // namespace

// One time for the whole batch: the entries are posted together.
JournalBatch::JournalBatch(std::string_view org_id) : org_id_(org_id), posted_at_(now_iso_string()) {}

void JournalBatch::add(JournalDraft draft) {
  if (!lines_fit(draft.lines)) return;
  // One entry per source: the id every device gives the source's entry.
  const std::string id = natural_or_new_id(kJournalEntries, json::object{{"sourceRef", draft.source_ref}}, org_id_);
  std::optional<std::string_view> source_id;
  if (draft.source_id) source_id = *draft.source_id;
  Entry& entry = entries_.emplace_back(Entry{std::move(draft.source_ref), {}});
  entry.text.reserve(kEntryTextReserve);
  append_journal_entry_text(entry.text,
                            {.org_id = org_id_,
                             .source_ref = entry.source_ref,
                             .source_type = draft.source_type,
                             .source_id = source_id,
                             .memo = draft.memo,
                             .drafted_lines = draft.lines,
                             .original = draft.original,
                             .posted_at = posted_at_},
                            StoredStamp{.id = id, .created_at = posted_at_});
}

Result<std::size_t> post_journal_batch(const AppState& app, JournalBatch batch) {
  const auto db_dir = app.db_dir();
  const std::string_view org_id = batch.org_id_;
  // Asked once for the batch rather than once per entry; the new entries are
  // made values for the queue only when it records them.
  const bool queued = sync_after_save_enabled(db_dir, org_id);
  std::size_t added = 0;
  std::vector<json::object> to_queue;
  OAK_TRY(modify_collection(
      db_dir, kJournalEntries, kJournalSourceRefField,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        // Views of the batch's references and of the stored ones (copied here).
        std::deque<std::string> stored_refs;
        std::unordered_set<std::string_view> taken;
        const std::vector<std::size_t> own = org_positions(read, org_id);
        taken.reserve(own.size() + batch.entries_.size());
        for (std::size_t position : own) {
          // Named, not a temporary: an escaped reference is a view into the
          // reader's own unescaped copy, which must outlive the copy made here.
          const IndexedMembers entry(read.index(), read.text(), position);
          if (auto ref = journal_source_ref(entry)) taken.insert(stored_refs.emplace_back(*ref));
        }
        // The organisation's entries stay one run, the new ones last, as
        // single inserts leave them.
        move_org_documents_last(read, edits, org_id);
        for (JournalBatch::Entry& entry : batch.entries_) {
          if (!taken.insert(entry.source_ref).second) continue;
          if (queued) to_queue.push_back(journal_entry_value(entry.text));
          edits.append_text(std::move(entry.text));
          ++added;
        }
        return added == 0 ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        for (const json::object& entry : to_queue) enqueue_upsert_change(db_dir, org_id, kJournalEntries, entry);
      }}));
  return added;
}

}  // namespace oak
