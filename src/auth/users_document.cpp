/*
 * Turns a local account into its `users` document and stores it, and finds such documents by user
 * id. upsert_user_document() builds everything but `createdAt` up front; that member waits until
 * the collection is open, because it depends on whether a stored document is being replaced. The
 * two position lookups follow one rule, over a parsed array or over indexed text.
 */
#include "auth/users_document.hpp"

#include "core/clock.hpp"
#include "store/collection_store.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

json::value text_or_null(const std::optional<std::string>& text) {
  return text ? json::value(*text) : json::value(nullptr);
}

json::object build_document(const OfflineUser& user) {
  // First name "Ada" without a last name gives "Ada " and trims to "Ada"; with neither name the
  // single space trims to nothing and the e-mail stands in.
  std::string full_name = trimmed(user.first_name.value_or("") + " " + user.last_name.value_or(""));
  if (full_name.empty()) full_name = user.email;
  json::value org_id = nullptr;
  // The account's own company_id wins over the metadata's "companyId"; with neither, orgId is
  // null.
  if (user.company_id) {
    org_id = *user.company_id;
  } else if (auto company = user.metadata_text("companyId")) {
    org_id = *company;
  }
  json::value metadata = user.metadata ? *user.metadata : json::value(json::object{});

  json::object document;
  document.emplace("id", user.id);
  document.emplace("clerkId", user.id);
  document.emplace("email", user.email);
  document.emplace("firstName", text_or_null(user.first_name));
  document.emplace("lastName", text_or_null(user.last_name));
  document.emplace("fullName", std::move(full_name));
  document.emplace("orgId", std::move(org_id));
  document.emplace("role", user.metadata_text("role").value_or("user"));
  document.emplace("metadata", metadata);
  // The same metadata goes under both keys, so the line above must copy it rather than move it.
  document.emplace("publicMetadata", metadata);
  return document;
}

// When the user joined: the stored document's `createdAt` (an approval
// stamps the day a member joined), else when the account was made. A
// rebuild never drops it, so the staff figures can count new members.
std::string joined_at(const json::value& stored, const OfflineUser& user) {
  if (std::optional<std::string_view> created = text_member(stored, "createdAt")) return std::string(*created);
  return millis_to_iso_string(user.created_at);
}

}  // namespace

Status upsert_user_document(const AppState& app, const OfflineUser& user) {
  json::object document = build_document(user);
  return modify_collection(app.db_dir(), kUsers, [&](json::array& documents) -> Result<WriteBack> {
    for (json::value& existing : documents) {
      const json::value* id = existing.is_object() ? existing.get_object().if_contains("id") : nullptr;
      if (id && id->is_string() && id->get_string() == user.id) {
        // Has to run before the assignment below, which overwrites the stored `createdAt` it
        // reads.
        document.emplace("createdAt", joined_at(existing, user));
        existing = document;
        return WriteBack::yes;
      }
    }
    // Null stands for "no stored document", so the date comes from the account's created_at.
    document.emplace("createdAt", joined_at(nullptr, user));
    documents.emplace_back(document);
    return WriteBack::yes;
  });
}

std::optional<std::string_view> user_document_id(const json::value& document) {
  // The wrapper selects the header's template; passing the bare json::value would choose this
  // overload again and recurse without end.
  return user_document_id(ValueMembers(document));
}

std::optional<std::size_t> position_of_user_document(const json::array& documents, std::string_view user_id) {
  for (std::size_t i = 0; i < documents.size(); ++i) {
    auto id = user_document_id(documents[i]);
    if (id && *id == user_id) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> position_of_user_document(const CollectionText& documents, std::string_view user_id) {
  for (std::size_t i = 0; i < documents.size(); ++i) {
    // An empty optional equals no text, so a document without an id is passed over even when
    // `user_id` is empty.
    if (user_document_id(IndexedMembers(documents.index(), documents.text(), i)) == user_id) return i;
  }
  return std::nullopt;
}

}  // namespace oak
