/*
 * Prepares documents for the passage between the local store and the remote database: stamps those
 * going up, narrows remote ones to the school's own and keys them by id, takes out those deleted
 * elsewhere, and tests whether the store can hold one. A bulk read passes each document through
 * the same narrowing as a single copy, so its keys come from ids already made canonical.
 */
#include "sync/engine/school_copies.hpp"

#include <algorithm>

#include "core/school_membership.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/erased_members.hpp"
#include "sync/engine/incoming_ids.hpp"
#include "sync/engine/release_prints.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak {

std::string id_key(const json::value& id) { return to_compact_json(id); }

json::value stamped_for_upload(json::value document) {
  if (document.is_object()) {
    // Asked before the stamp changes the document; the seal comes last, over the stamped members.
    // A value that is no object passes through unchanged.
    const bool older = older_release_copy(document);
    document.get_object()["lastSyncedAt"] = sync_clock().now_text();
    document.get_object()["syncStatus"] = "synced";
    seal_copy(document, older);
  }
  return document;
}

std::optional<json::value> school_copy(std::string_view collection, const CycleParams& params, json::object document) {
  json::value copy(std::move(document));
  // Ids are made canonical before ownership is judged, and a foreign company id is dropped only
  // afterwards, so the ownership check still sees it.
  canonicalise_record_ids(copy);
  if (!school_owns(collection, copy, params.org_id)) return std::nullopt;
  drop_foreign_company_id(copy.get_object(), params.org_id);
  return copy;
}

Result<std::unordered_map<std::string, json::value>> school_copies_found(RemoteCollection& remote,
                                                                         const CycleParams& params,
                                                                         std::string_view collection,
                                                                         const bson_t* filter) {
  std::unordered_map<std::string, json::value> found;
  OAK_TRY(remote.find_all(static_cast<std::uint32_t>(kRemotePage), [&](json::object document) {
    if (auto copy = school_copy(collection, params, std::move(document))) {
      // A copy without a sync id is left out; of two with the same key, the one received last
      // stays.
      if (auto id = document_sync_id(*copy)) found.insert_or_assign(id_key(*id), std::move(*copy));
    }
    return true;
  }, filter));
  return found;
}

bool erase_deleted(json::array& documents, const CycleParams& params, std::string_view collection,
                   const DeletedIds& deleted) {
  if (!deleted.any_in(collection)) return false;
  // Kept documents move to the front in their order: [A, X, B] with X deleted becomes [A, B, X],
  // and `kept` points at X. A document with no id, or not the school's, stays.
  const auto kept = std::stable_partition(documents.begin(), documents.end(), [&](const json::value& document) {
    const auto id = document_sync_id(document);
    return !(id && school_owns(collection, document, params.org_id) && deleted.contains(collection, *id));
  });
  const bool erased = kept != documents.end();
  // A removed member's sign-in goes with the member's users document.
  if (erased && collection == kUsers) {
    // Must run before the erase below, while the removed documents still stand behind `kept`.
    run_members_erased(params.db_dir, params.org_id, json::array(kept, documents.end()),
                       json::array(documents.begin(), kept));
  }
  documents.erase(kept, documents.end());
  return erased;
}

std::optional<std::string> unstorable(const json::value& document) {
  std::string text;
  // The text is thrown away; only whether writing it within the nesting limit succeeds matters.
  Status fits = append_compact_array_element(text, document, kStoredNestingLimit);
  if (fits) return std::nullopt;
  return "the local store cannot hold it: " + fits.error();
}

}  // namespace oak
