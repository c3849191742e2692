/*
 * Converts accounts and sessions to and from their JSON form. Reading checks each field through
 * the small helpers below and stops at the first one that fails, passing its text up. Writing goes
 * through user_json(), which serves both the stored form and the view without the password hash.
 * The key names on the two sides must stay the same, or written data can no longer be read back.
 */
#include "json/json_mismatch.hpp"
#include "auth/offline_user.hpp"

#include "core/param_reader.hpp"

namespace oak {
namespace {

std::string wrong_type(const json::value& found, std::string_view expected) {
  return invalid_type_text(found, expected);
}

// Null counts as a wrong type here, not as a missing field.
Result<std::string> required_text(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  if (value == nullptr) return fail("missing field `" + std::string(key) + "`");
  if (!value->is_string()) return fail(wrong_type(*value, "a string"));
  return std::string(value->get_string());
}

// Absent and null both read as no value, but any other type fails and is not ignored.
Result<std::optional<std::string>> optional_text(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  if (value == nullptr || value->is_null()) return std::optional<std::string>();
  if (!value->is_string()) return fail(wrong_type(*value, "a string"));
  return std::optional<std::string>(std::string(value->get_string()));
}

Result<std::int64_t> required_millis(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  if (value == nullptr) return fail("missing field `" + std::string(key) + "`");
  if (value->is_int64()) return value->get_int64();
  // A value held as unsigned is a whole number, so it gets the invalid-value text; a fraction,
  // text or null gets the wrong-type text instead.
  if (value->is_uint64()) return fail(invalid_value_text(*value, "i64"));
  return fail(wrong_type(*value, "i64"));
}

// An absent value leaves its key out entirely, which optional_text() reads back as absent.
void put_optional(json::object& out, std::string_view key, const std::optional<std::string>& value) {
  if (value) out.emplace(key, *value);
}

json::object user_json(const OfflineUser& user, bool with_hash) {
  json::object out;
  out.emplace("id", user.id);
  put_optional(out, "username", user.username);
  out.emplace("email", user.email);
  if (with_hash) out.emplace("passwordHash", user.password_hash);
  put_optional(out, "firstName", user.first_name);
  put_optional(out, "lastName", user.last_name);
  put_optional(out, "companyId", user.company_id);
  if (user.metadata) out.emplace("metadata", *user.metadata);
  out.emplace("createdAt", user.created_at);
  return out;
}

}  // namespace

// Gives none alike for missing metadata, metadata that is not an object, a missing key and a value
// that is not text. The result is a copy, so it may outlive the account.
std::optional<std::string> OfflineUser::metadata_text(std::string_view key) const {
  const json::object* object = metadata_object();
  if (object == nullptr) return std::nullopt;
  const json::value* value = object->if_contains(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string(value->get_string());
}

// Only this form can be read back: offline_user_from_json() requires passwordHash and rejects a
// view for lacking it.
json::object offline_user_to_json(const OfflineUser& user) { return user_json(user, true); }
json::object offline_user_view(const OfflineUser& user) { return user_json(user, false); }

// Keys not named here are dropped, so an account that is read and written again loses them.
// Members inside metadata survive, since that value is kept whole.
Result<OfflineUser> offline_user_from_json(const json::value& value) {
  if (!value.is_object()) return fail(wrong_type(value, "struct OfflineUser"));
  const json::object& object = value.get_object();
  OfflineUser user;
  OAK_ASSIGN_OR_RETURN(user.id, required_text(object, "id"));
  OAK_ASSIGN_OR_RETURN(user.username, optional_text(object, "username"));
  OAK_ASSIGN_OR_RETURN(user.email, required_text(object, "email"));
  OAK_ASSIGN_OR_RETURN(user.password_hash, required_text(object, "passwordHash"));
  OAK_ASSIGN_OR_RETURN(user.first_name, optional_text(object, "firstName"));
  OAK_ASSIGN_OR_RETURN(user.last_name, optional_text(object, "lastName"));
  OAK_ASSIGN_OR_RETURN(user.company_id, optional_text(object, "companyId"));
  // Null is treated as absent, and any other JSON type is accepted, so code that uses metadata
  // must check that it is an object.
  if (const json::value* metadata = object.if_contains("metadata"); metadata && !metadata->is_null()) {
    user.metadata = *metadata;
  }
  OAK_ASSIGN_OR_RETURN(user.created_at, required_millis(object, "createdAt"));
  return user;
}

// One bad element fails the whole list, so a caller never gets a partial one that could be saved
// over the full file. An empty array gives an empty list.
Result<std::vector<OfflineUser>> offline_users_from_json(const json::value& value) {
  if (!value.is_array()) return fail(wrong_type(value, "a sequence"));
  std::vector<OfflineUser> users;
  for (const json::value& element : value.get_array()) {
    OAK_ASSIGN_OR_RETURN(OfflineUser user, offline_user_from_json(element));
    users.push_back(std::move(user));
  }
  return users;
}

json::object stored_session_to_json(const StoredSession& session) {
  return json::object{{"userId", session.user_id}, {"email", session.email}, {"timestamp", session.timestamp}};
}

// All three fields are required, matching what stored_session_to_json() writes. Whether the
// account still exists is not looked at here.
Result<StoredSession> stored_session_from_json(const json::value& value) {
  if (!value.is_object()) return fail(wrong_type(value, "struct StoredSession"));
  const json::object& object = value.get_object();
  StoredSession session;
  OAK_ASSIGN_OR_RETURN(session.user_id, required_text(object, "userId"));
  OAK_ASSIGN_OR_RETURN(session.email, required_text(object, "email"));
  OAK_ASSIGN_OR_RETURN(session.timestamp, required_millis(object, "timestamp"));
  return session;
}

}  // namespace oak
