/*
 * Adds mirror documents to a collection in a single read-modify-write. The edit callback narrows
 * the read to one organisation, collects its `sourceRef` texts, asks the caller's `missing`
 * function for candidates and drops those already present. Additions and optional replacements go
 * into the same edit, and each changed document is kept in `changed`, which feeds the change queue
 * after the write.
 */
#include "finance/internal/mirror_writes.hpp"

#include <algorithm>

#include "sync/engine/natural_splits.hpp"
#include "core/clock.hpp"
#include "store/document_edits.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {

std::vector<std::string_view> sweep_fields(std::span<const std::string_view> own,
                                           std::span<const std::string_view> more) {
  std::vector<std::string_view> fields(own.begin(), own.end());
  for (std::string_view field : more) {
    if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
  }
  return fields;
}

std::unordered_set<std::string> org_source_refs(const OrgDocumentTexts& documents) {
  std::unordered_set<std::string> refs;
  for_each_document(documents.documents(), [&](const IndexedMembers& document) {
    if (std::optional<std::string_view> ref = document.text("sourceRef")) refs.emplace(*ref);
  });
  return refs;
}

std::vector<json::object> new_mirrors(std::unordered_set<std::string>& refs, std::string_view collection,
                                      std::string_view org_id, std::vector<json::object> mirrors) {
  std::vector<json::object> added;
  for (json::object& mirror : mirrors) {
    // A failed insert means the reference was stored already or came earlier in `mirrors`, so
    // duplicates within one batch are dropped as well. `at` requires every mirror to carry
    // `sourceRef`.
    if (!refs.insert(std::string(mirror.at("sourceRef").get_string())).second) continue;
    mirror["_id"] = natural_or_new_id(collection, mirror, org_id);  // one mirror per source
    mirror["orgId"] = org_id;
    if (!mirror.contains("createdAt")) mirror["createdAt"] = now_iso_string();
    added.push_back(std::move(mirror));
  }
  return added;
}

Status write_mirrors(const AppState& app, std::string_view collection, std::string_view org_id,
                     std::span<const std::string_view> fields, const MissingMirrors& missing,
                     const MirrorReplacements& replacements, SweptDocuments* left) {
  const auto db_dir = app.db_dir();
  // Lives outside the edit callback because the after_write callback reads it once the edit's
  // locals are gone.
  std::vector<json::value> changed;
  return modify_collection(
      db_dir, collection, fields,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        OrgDocumentTexts mine{read.shared_from_this(), org_positions(read, org_id)};
        std::unordered_set<std::string> refs = org_source_refs(mine);
        // Asking for the missing mirrors here, on the read being edited, keeps the presence test
        // and the append in one step.
        std::vector<json::object> added = new_mirrors(refs, collection, org_id, missing(refs));
        std::map<std::size_t, json::value> replaced;
        if (replacements) replaced = replacements(mine);
        // The change queue records the additions, then the replacements.
        for (const json::object& document : added) {
          edits.append(document);
          changed.emplace_back(document);
        }
        for (const auto& [position, document] : replaced) {
          edits.replace(position, document);
          changed.push_back(document);
        }
        // When nothing was added or replaced, the collection is not written back.
        const WriteBack write_back = changed.empty() ? WriteBack::no : WriteBack::yes;
        if (left != nullptr) {
          json::array appended;
          // `changed` took its own copies above, so the originals can be moved out now.
          for (json::object& document : added) appended.emplace_back(std::move(document));
          *left = SweptDocuments{std::move(mine), std::move(replaced), std::move(appended)};
        }
        return write_back;
      },
      {.after_write = [&] {
        for (const json::value& document : changed) {
          enqueue_upsert_change(db_dir, org_id, collection, document.get_object());
        }
      }});
}

}  // namespace oak
