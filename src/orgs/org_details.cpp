/*
 * Applies an owner's patch to the record of their own organisation. The caller must pass the owner
 * check and name the company that check gives; the record is then found, edited and written inside
 * one modify_collection call. Only a fixed list of keys is copied, so an `_id` or `ownerId` in the
 * patch has no effect.
 */
#include "orgs/org_details.hpp"

#include "auth/access.hpp"
#include "store/collection_store.hpp"
#include "core/api_response.hpp"
#include "store/collection_names.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

// The settings sections are stored only as objects: a section sent as
// anything else would break every page that reads it.
bool is_settings_object_key(std::string_view key) {
  return key == "orgSettings" || key == "notificationSettings" || key == "themeSettings";
}

}  // namespace

Result<json::value> update_org_details(const AppState& app, const SessionState& session, std::string_view org_id,
                                       const json::value& patch) {
  static constexpr const char* kEditableKeys[] = {"name",        "email",        "address",
                                                  "taxId",       "logoUrl",      "phone",
                                                  "website",     "orgSettings",  "notificationSettings",
                                                  "themeSettings", "receiptDesignSettings"};
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  if (org_id != owner.company_id) return fail("Cannot update another organisation");
  json::value updated;
  OAK_TRY(modify_collection(app.db_dir(), kOrgs, [&](json::array& orgs) -> Result<WriteBack> {
    for (json::value& org : orgs) {
      const json::value* id = org.is_object() ? org.get_object().if_contains("_id") : nullptr;
      if (!id || id_value(*id) != org_id) continue;
      // A patch that is not an object changes nothing, yet the record found is still given back as
      // a success.
      if (org.is_object() && patch.is_object()) {
        for (const char* key : kEditableKeys) {
          const json::value* value = patch.get_object().if_contains(key);
          // An absent key keeps its stored value, but a null sent for a plain key such as `phone`
          // is stored. A `themeSettings` sent as text is skipped without an error, and the other
          // keys still apply.
          if (value == nullptr || (is_settings_object_key(key) && !value->is_object())) continue;
          // A section is replaced whole, not merged: stored {a: 1, b: 2} patched with {b: 3}
          // becomes {b: 3}.
          org.get_object().insert_or_assign(key, *value);
        }
      }
      updated = org;
      return WriteBack::yes;
    }
    return fail("Organization not found");
  }));
  return ok_response(std::move(updated));
}

}  // namespace oak
