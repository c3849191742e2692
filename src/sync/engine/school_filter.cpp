/*
 * Builds the BSON conditions that tie a remote operation to one school. The helpers write into a
 * filter the caller passes: append_org_value matches the school under one key, and
 * append_school_condition joins the ways of belonging in one `$or`. school_filter uses that
 * condition alone, while school_ids_filter puts an `_id` list beside it in the same document, so a
 * record must meet both. Nested documents and arrays are closed innermost first, as libbson needs.
 */
#include "sync/engine/school_filter.hpp"

#include <string>

#include "store/collection_names.hpp"

namespace oak {
namespace {

bool is_hex24(std::string_view text) {
  if (text.size() != 24) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// {key: {$in: [org, ObjectId(org)]}}: the id as text or as the object id it spells.
void append_org_value(bson_t* branch, const char* key, std::string_view org_id) {
  bson_t condition, in;
  bson_append_document_begin(branch, key, -1, &condition);
  bson_append_array_begin(&condition, "$in", -1, &in);
  append_bson_text(&in, "0", org_id);
  if (is_hex24(org_id)) {
    bson_oid_t oid;
    // The view need not end in a zero byte, which this call relies on, hence the std::string copy.
    bson_oid_init_from_string(&oid, std::string(org_id).c_str());
    bson_append_oid(&in, "1", -1, &oid);
  }
  bson_append_array_end(&condition, &in);
  bson_append_document_end(branch, &condition);
}

// `$or` of the ways a document is the school's (as school_owns reads them).
void append_school_condition(bson_t* filter, std::string_view collection, std::string_view org_id) {
  bson_t branches, branch;
  bson_append_array_begin(filter, "$or", -1, &branches);
  // One branch is enough here; the array is closed before the early return, since an open one
  // would leave the filter unfinished.
  if (collection == kOrgs) {
    bson_append_document_begin(&branches, "0", -1, &branch);
    append_org_value(&branch, "_id", org_id);
    bson_append_document_end(&branches, &branch);
    bson_append_array_end(filter, &branches);
    return;
  }
  bson_append_document_begin(&branches, "0", -1, &branch);
  append_org_value(&branch, "orgId", org_id);
  bson_append_document_end(&branches, &branch);
  // Without an `orgId` (a missing key matches null), the `companyId`.
  bson_append_document_begin(&branches, "1", -1, &branch);
  bson_append_null(&branch, "orgId", -1);
  append_bson_text(&branch, "companyId", org_id);
  bson_append_document_end(&branches, &branch);
  // Both keys must be missing or null, so a currency that names another school by either key stays
  // out.
  if (collection == kCurrencies) {
    bson_append_document_begin(&branches, "2", -1, &branch);
    bson_append_null(&branch, "orgId", -1);
    bson_append_null(&branch, "companyId", -1);
    bson_append_document_end(&branches, &branch);
  }
  bson_append_array_end(filter, &branches);
}

}  // namespace

json::array remote_id_forms(std::string_view id) {
  json::array forms{json::value(id)};
  if (is_hex24(id)) forms.push_back(json::object{{"$oid", id}});
  return forms;
}

BsonPtr school_filter(std::string_view collection, std::string_view org_id) {
  BsonPtr filter(bson_new());
  append_school_condition(filter.get(), collection, org_id);
  return filter;
}

Status append_member_in(bson_t* filter, std::string_view member, std::span<const json::value> values) {
  bson_t condition, in;
  bson_append_document_begin(filter, member.data(), static_cast<int>(member.size()), &condition);
  bson_append_array_begin(&condition, "$in", 3, &in);
  Status appended;
  // Stops at the first value that cannot be converted, yet both ends below still run, so the
  // filter stays well formed. With no values the `$in` is empty and matches no document.
  for (std::size_t i = 0; i < values.size() && appended; ++i) {
    appended = append_json_value(&in, std::to_string(i), values[i]);
  }
  bson_append_array_end(&condition, &in);
  bson_append_document_end(filter, &condition);
  return appended;
}

Status append_id_in(bson_t* filter, std::span<const json::value> ids) { return append_member_in(filter, "_id", ids); }

Result<BsonPtr> school_ids_filter(std::string_view collection, std::string_view org_id,
                                  std::span<const json::value> ids) {
  BsonPtr filter(bson_new());
  OAK_TRY(append_id_in(filter.get(), ids));
  append_school_condition(filter.get(), collection, org_id);
  return filter;
}

}  // namespace oak
