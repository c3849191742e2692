#include "accounting/journal_posting.hpp"

#include <cmath>
#include <deque>
#include <unordered_set>

#include "accounting/accounting_setup.hpp"
#include "accounting/cents.hpp"
#include "accounting/insert_once.hpp"
#include "accounting/journal_entry_text.hpp"
#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "db/collection_text.hpp"
#include "db/document_edits.hpp"
#include "json/json_reader.hpp"
#include "json/member_readers.hpp"
#include "store_util/org_document_texts.hpp"
#include "money/money_amount.hpp"
#include "sync/queue/sync_queue.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

json::value cents_value(double amount) {
  if (!std::isfinite(amount)) return nullptr;
  return json::value(round_to_cents(amount));
}

// An entry as a value: its stored text read back, so that the entry has one form.
json::object entry_value(std::string_view text) {
  Result<json::value> parsed = parse_json(text);
  return parsed && parsed->is_object() ? std::move(parsed->get_object()) : json::object();
}

// Room for a usual entry's text (about 500 bytes), so it is not grown byte by byte.
constexpr std::size_t kEntryTextReserve = 640;

// Postings tell an entry by its source reference alone, read from the index.
constexpr std::string_view kSourceRefField[] = {"sourceRef"};

std::optional<std::string_view> source_ref_of(const IndexedMembers& entry) { return entry.text("sourceRef"); }

bool fits(const json::value* amount) { return amount != nullptr && amount->is_number() && fits_in_cents(amount->to_number<double>()); }

}  // namespace

bool lines_fit(const json::array& lines) {
  for (const json::value& line : lines) {
    const json::object* object = line.if_object();
    if (object == nullptr || !fits(object->if_contains("debit")) || !fits(object->if_contains("credit"))) return false;
  }
  return true;
}

json::object journal_line(std::string_view account_code, std::string_view account_name, double debit, double credit) {
  return json::object{{"accountCode", account_code},
                      {"accountName", account_name},
                      {"debit", cents_value(debit)},
                      {"credit", cents_value(credit)}};
}

Result<json::object> post_journal_entry(const AppState& app, std::string_view org_id, std::string_view source_ref,
                                        std::string_view source_type, std::optional<std::string_view> source_id,
                                        std::string_view memo, json::array lines,
                                        const std::optional<OriginalAmount>& original) {
  if (!lines_fit(lines)) return fail(std::string(kUnfitLineText));
  ensure_accounting_setup(app, org_id);
  auto same_source = [&](const CollectionText& read, std::size_t position) {
    return source_ref_of(IndexedMembers(read.index(), read.text(), position)) == source_ref;
  };
  std::string text;
  append_journal_entry_text(text, {.org_id = org_id,
                                   .source_ref = source_ref,
                                   .source_type = source_type,
                                   .source_id = source_id,
                                   .memo = memo,
                                   .lines = lines,
                                   .original = original,
                                   .posted_at = now_iso_string()});
  std::vector<json::object> fresh;
  fresh.push_back(entry_value(text));
  OAK_ASSIGN_OR_RETURN(InsertOnceOutcome outcome,
                       insert_org_documents_once(app, kJournalEntries, org_id, kSourceRefField, same_source, std::move(fresh)));
  if (outcome.existing) return std::move(*outcome.existing);
  return std::move(outcome.stored.front());
}

Result<std::size_t> post_journal_drafts(const AppState& app, std::string_view org_id,
                                        std::vector<JournalDraft> drafts) {
  const auto db_dir = app.db_dir();
  // One time for the whole batch: the entries are posted together.
  const std::string posted_at = now_iso_string();
  // Asked once for the batch rather than once per entry; copies of the new
  // entries are kept for the queue only when it records them.
  const bool queued = sync_after_save_enabled(db_dir, org_id);
  std::size_t added = 0;
  std::vector<json::object> to_queue;
  // Drawn before the hold, one draw for the batch.
  const std::vector<std::string> ids = new_random_ids(drafts.size());
  OAK_TRY(modify_collection(
      db_dir, kJournalEntries, kSourceRefField,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        // Views of the drafts and of the stored references (copied here).
        std::deque<std::string> stored_refs;
        std::unordered_set<std::string_view> taken;
        const std::vector<std::size_t> own = org_positions(read, org_id);
        taken.reserve(own.size() + drafts.size());
        for (std::size_t position : own) {
          if (auto ref = source_ref_of(IndexedMembers(read.index(), read.text(), position))) {
            taken.insert(stored_refs.emplace_back(*ref));
          }
        }
        // The organisation's entries stay one run, the new ones last, as
        // single inserts leave them.
        move_org_documents_last(read, edits, org_id);
        for (std::size_t i = 0; i < drafts.size(); ++i) {
          const JournalDraft& draft = drafts[i];
          if (!lines_fit(draft.lines) || !taken.insert(draft.source_ref).second) continue;
          std::optional<std::string_view> source_id;
          if (draft.source_id) source_id = *draft.source_id;
          const std::string& id = ids[i];
          std::string entry;
          entry.reserve(kEntryTextReserve);
          append_journal_entry_text(entry,
                                    {.org_id = org_id,
                                     .source_ref = draft.source_ref,
                                     .source_type = draft.source_type,
                                     .source_id = source_id,
                                     .memo = draft.memo,
                                     .lines = draft.lines,
                                     .original = draft.original,
                                     .posted_at = posted_at},
                                    StoredStamp{.id = id, .created_at = posted_at});
          if (queued) to_queue.push_back(entry_value(entry));
          edits.append_text(std::move(entry));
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
