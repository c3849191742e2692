/*
 * Connects the design rules to the organisations collection: both functions find the record by id
 * and answer with a design computed from it, so a save and a later read use the same derivation.
 */
#include "receipt/receipt_store.hpp"

#include "store/collection_store.hpp"
#include "receipt/receipt_design.hpp"
#include "core/documents_by_id.hpp"
#include "store/collection_names.hpp"

namespace oak {

Result<json::value> read_receipt_design(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array orgs, load_collection(app.db_dir(), kOrgs));
  const json::value* org = find_by_id(orgs, org_id);
  if (org == nullptr || !org->is_object()) return json::value(nullptr);
  return json::value(receipt_design_settings(*org));
}

Result<json::object> save_receipt_design(const AppState& app, std::string_view org_id, const json::value& settings) {
  json::object flags = normalize_receipt_flags(settings);
  json::object design;
  OAK_TRY(modify_collection(app.db_dir(), kOrgs, [&](json::array& orgs) -> Result<WriteBack> {
    json::value* org = find_by_id(orgs, org_id);
    if (org == nullptr || !org->is_object()) return fail("Organization not found");
    org->get_object()["receiptDesignSettings"] = flags;
    // Computed from the record just changed, inside the modification, so the answer pairs the new
    // flags with the branding of that same record.
    design = receipt_design_settings(*org);
    return WriteBack::yes;
  }));
  return design;
}

}  // namespace oak
