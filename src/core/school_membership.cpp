/*
 * Compares a document's school members with an organisation id as exact text, and strips a
 * companyId that differs from it.
 */
#include "core/school_membership.hpp"

namespace oak {

bool belongs_to_org(const json::value& document, std::string_view org_id) {
  const json::object* object = document.if_object();
  if (object == nullptr) return false;
  if (const json::value* org = object->if_contains("orgId"); org != nullptr && !org->is_null()) {
    // Compared in place: this runs once per document of every list.
    const json::value* text = org;
    // An object without "$oid" leaves `text` null and the answer false; companyId is not tried
    // then.
    if (const json::object* oid = org->if_object()) text = oid->if_contains("$oid");
    return text != nullptr && text->is_string() && text->get_string() == org_id;
  }
  const json::value* company = object->if_contains("companyId");
  return company != nullptr && company->is_string() && company->get_string() == org_id;
}

void drop_foreign_company_id(json::object& document, std::string_view org_id) {
  const json::value* company = document.if_contains("companyId");
  if (company == nullptr) return;
  // A companyId that is not text, null included, goes too.
  if (company->is_string() && company->get_string() == org_id) return;
  // The stable erase keeps the other members in order.
  document.stable_erase("companyId");
}

}  // namespace oak
