/*
 * Builds staff entries from an organisation's user documents, whose fields may sit under
 * alternative keys or inside a metadata object. Each document goes through user_to_hr_member,
 * which falls back from one source to the next instead of failing. When the organisation has no
 * user documents, the signed-in caller stands in as the only entry.
 */
#include "payroll/hr_members.hpp"

#include "json/json_members.hpp"
#include "platform/text.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// The value of `first` when the object has that key, whatever it holds; only
// when it is absent, the value of `second`.
const json::value* first_present(const json::object& object, std::string_view first, std::string_view second) {
  // Presence decides, not usefulness: with {"id": null, "clerkId": "u1"} the null is returned and
  // "clerkId" is never looked at.
  if (const json::value* value = object.if_contains(first)) return value;
  return object.if_contains(second);
}

std::optional<std::string> text_value(const json::value* value) {
  // A missing key, a null and a number all count as no text, so callers can chain a fallback.
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string(value->get_string());
}

std::string joined_name(std::string_view first, std::string_view last) {
  const std::string joined = std::string(first) + " " + std::string(last);
  // Trimming removes the joining space when a part is missing: "" and "Moyo" give "Moyo", and two
  // empty parts give an empty name, which callers test for.
  return std::string(trim_unicode_whitespace(joined));
}

HrMember signed_in_member(const Caller& caller) {
  const json::object& user = caller.user;
  HrMember member;
  member.id = text_value(user.if_contains("id")).value_or(caller.user_id);
  member.email = text_value(user.if_contains("email")).value_or("");
  member.name = joined_name(text_value(user.if_contains("firstName")).value_or(""),
                            text_value(user.if_contains("lastName")).value_or(""));
  if (member.name.empty()) member.name = member.email;
  const json::value* metadata = user.if_contains("metadata");
  if (metadata != nullptr && metadata->is_object()) {
    const json::object& meta = metadata->get_object();
    member.role = text_value(meta.if_contains("role"));
    member.department = text_value(meta.if_contains("dep"));
    // Tried whenever "dep" holds no text, even if that key is present; user_to_hr_member is
    // stricter, as there a present "dep" hides "department".
    if (!member.department) member.department = text_value(meta.if_contains("department"));
  }
  return member;
}

}  // namespace

void tag_invoke(json::value_from_tag, json::value& out, const HrMember& member) {
  json::object object{{"id", member.id}, {"email", member.email}, {"name", member.name}};
  // Without a role or department the key is left out rather than written as null.
  if (member.role) object["role"] = *member.role;
  if (member.department) object["department"] = *member.department;
  out = std::move(object);
}

HrMember user_to_hr_member(const json::value& user) {
  HrMember member;
  const json::object* document = user.if_object();
  // A value that is not an object still yields a member, with its fields at their defaults, so the
  // list keeps one entry per document.
  if (document == nullptr) return member;

  if (std::optional<std::string> id = text_value(first_present(*document, "id", "clerkId"))) {
    member.id = *id;
  } else if (const json::value* object_id = document->if_contains("_id")) {
    // Reached also when "id" is present but not text, for example a number.
    member.id = id_value(*object_id).value_or("");
  }
  member.email = text_value(first_present(*document, "email", "email_address")).value_or("");

  // Static, so the reference below stays valid when a document has no metadata object, and the
  // later lookups need no null checks.
  static const json::object kNoMetadata;
  const json::value* metadata_value = first_present(*document, "metadata", "public_metadata");
  const json::object& metadata =
      metadata_value != nullptr && metadata_value->is_object() ? metadata_value->get_object() : kNoMetadata;

  // Staff are named by name wherever one is kept: the metadata's, the
  // document's own (the owner's registration writes it there), the join
  // request's full name; the e-mail or the id only when there is none.
  member.name = joined_name(text_value(first_present(metadata, "firstName", "first_name")).value_or(""),
                            text_value(first_present(metadata, "lastName", "last_name")).value_or(""));
  if (member.name.empty()) {
    member.name = joined_name(text_value(document->if_contains("firstName")).value_or(""),
                              text_value(document->if_contains("lastName")).value_or(""));
  }
  if (member.name.empty()) member.name = text_value(metadata.if_contains("fullName")).value_or("");
  // With neither e-mail nor id the name stays empty.
  if (member.name.empty()) member.name = !member.email.empty() ? member.email : member.id;

  // A "role" key on the document wins even when it is null, and the member then has no role
  // although the metadata may name one.
  const json::value* role = document->contains("role") ? document->if_contains("role") : metadata.if_contains("role");
  member.role = text_value(role);
  member.department = text_value(first_present(metadata, "dep", "department"));
  return member;
}

Result<std::vector<HrMember>> list_hr_members(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array users, list_org_documents(app, kUsers, caller.company_id));
  std::vector<HrMember> members;
  members.reserve(users.size());
  for (const json::value& user : users) members.push_back(user_to_hr_member(user));
  // The caller is added only to an empty list; a list that has entries but lacks the caller is
  // returned unchanged.
  if (members.empty() && !caller.user_id.empty()) members.push_back(signed_in_member(caller));
  return members;
}

}  // namespace oak
