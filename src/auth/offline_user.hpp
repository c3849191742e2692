// The local account (`OfflineUser`) and the session record as they are kept in
// the secrets folder, with their strict readers and their writers. Values are
// plain data; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/session_state.hpp"

namespace oak {

struct OfflineUser {
  std::string id;
  std::optional<std::string> username;
  std::string email;
  std::string password_hash;
  std::optional<std::string> first_name;
  std::optional<std::string> last_name;
  std::optional<std::string> company_id;
  std::optional<json::value> metadata;  // an object in practice
  std::int64_t created_at = 0;

  // The metadata when it is an object; null otherwise.
  const json::object* metadata_object() const {
    return metadata && metadata->is_object() ? &metadata->get_object() : nullptr;
  }
  // A text member of the metadata object, or none.
  std::optional<std::string> metadata_text(std::string_view key) const;
};

// The record as stored in the file, passwordHash included.
json::object offline_user_to_json(const OfflineUser& user);
// `OfflineUserView`: the record without its password hash, the only form in
// which an account leaves the secrets folder.
json::object offline_user_view(const OfflineUser& user);

// Reads one account: required keys present, types exact, unknown keys ignored.
Result<OfflineUser> offline_user_from_json(const json::value& value);
// Reads the whole file text (already checked for duplicate keys).
Result<std::vector<OfflineUser>> offline_users_from_json(const json::value& value);

json::object stored_session_to_json(const StoredSession& session);
Result<StoredSession> stored_session_from_json(const json::value& value);

}  // namespace oak
