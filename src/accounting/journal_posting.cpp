#include "accounting/journal_posting.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "accounting/accounting_setup.hpp"
#include "accounting/cents.hpp"
#include "accounting/insert_once.hpp"
#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "money/money_amount.hpp"
#include "sync/queue/sync_queue.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

json::value cents_value(double amount) {
  if (!std::isfinite(amount)) return nullptr;
  return json::value(round_to_cents(amount));
}

json::object entry_record(std::string_view org_id, std::string_view source_ref, std::string_view source_type,
                          std::optional<std::string_view> source_id, std::string_view memo, json::array lines,
                          const std::optional<OriginalAmount>& original,
                          const std::optional<std::string>& posted_at = std::nullopt,
                          json::storage_ptr storage = {}) {
  json::object entry(std::move(storage));
  entry["orgId"] = org_id;
  entry["date"] = posted_at.value_or(now_iso_string());
  entry["memo"] = memo;
  entry["sourceType"] = source_type;
  if (source_id) entry["sourceId"] = *source_id;
  entry["sourceRef"] = source_ref;
  entry["lines"] = std::move(lines);
  if (original) put_original_amount(entry, *original);
  entry["status"] = "posted";
  entry["postedAt"] = posted_at.value_or(now_iso_string());
  return entry;
}

const json::string* source_ref_of(const json::value& document) {
  if (!document.is_object()) return nullptr;
  const json::value* ref = document.get_object().if_contains("sourceRef");
  return ref != nullptr && ref->is_string() ? &ref->get_string() : nullptr;
}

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
  auto same_source = [&](const json::value& document) {
    const json::string* ref = source_ref_of(document);
    return ref != nullptr && *ref == source_ref;
  };
  std::vector<json::object> fresh;
  fresh.push_back(entry_record(org_id, source_ref, source_type, source_id, memo, std::move(lines), original));
  OAK_ASSIGN_OR_RETURN(InsertOnceOutcome outcome,
                       insert_org_documents_once(app, kJournalEntries, org_id, same_source, std::move(fresh)));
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
  OAK_TRY(modify_collection(
      db_dir, kJournalEntries,
      [&](json::array& documents) -> Result<WriteBack> {
        std::unordered_set<std::string> taken;
        for (const json::value& document : documents) {
          if (!belongs_to_org(document, org_id)) continue;
          if (const json::string* ref = source_ref_of(document)) taken.emplace(*ref);
        }
        // The organisation's entries stay one run, the new ones last, as
        // single inserts leave them.
        std::stable_partition(documents.begin(), documents.end(),
                              [&](const json::value& document) { return !belongs_to_org(document, org_id); });
        for (JournalDraft& draft : drafts) {
          if (!lines_fit(draft.lines) || !taken.insert(draft.source_ref).second) continue;
          std::optional<std::string_view> source_id;
          if (draft.source_id) source_id = *draft.source_id;
          json::object entry = entry_record(org_id, draft.source_ref, draft.source_type, source_id, draft.memo,
                                            std::move(draft.lines), draft.original, posted_at, documents.storage());
          entry["_id"] = new_random_id();
          entry["createdAt"] = posted_at;
          if (queued) to_queue.push_back(entry);
          documents.emplace_back(std::move(entry));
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
