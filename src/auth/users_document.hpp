// The account's document in the `users` collection: the account as the rest
// of the system sees it, rebuilt from the local account at every sign-in and
// registration. Also the shared lookup of a user's document by id.
#pragma once

#include <optional>
#include <string_view>

#include "auth/offline_user.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"
#include "store/collection_text.hpp"
#include "json/member_readers.hpp"

namespace oak {

// Replaces (in its place) the first document whose `id` is the account id, or
// appends one; writes exactly id, clerkId, email, firstName, lastName,
// fullName, orgId, role, metadata, publicMetadata and createdAt (when the
// user joined: the replaced document's, else the account's creation time).
// Fails with the store's text.
Status upsert_user_document(const AppState& app, const OfflineUser& user);

// The document's `id`, or its `clerkId` when it has no `id` key; on any
// member reader (json/member_readers.hpp), reading these members. The text
// lives as long as the document and its reader.
inline constexpr std::string_view kUserDocumentIdFields[] = {"id", "clerkId"};
template <MemberReader Document>
std::optional<std::string_view> user_document_id(const Document& document) {
  return document.has("id") ? document.text("id") : document.text("clerkId");
}
std::optional<std::string_view> user_document_id(const json::value& document);

// The position of the first document whose user_document_id() is `user_id`.
std::optional<std::size_t> position_of_user_document(const json::array& documents, std::string_view user_id);
// The same in a read without a tree that indexes kUserDocumentIdFields.
std::optional<std::size_t> position_of_user_document(const CollectionText& documents, std::string_view user_id);

}  // namespace oak
