// "offline-users.json" in the secrets folder: every local account of the
// device. Each change is one whole read-modify-write under the lock that
// guards it against the other threads and the other processes on the same
// data folder, so changes never overlap; the file is replaced atomically. A
// file that cannot be read or parsed fails every operation and is never
// overwritten. Changes may be made while holding collection locks, never the
// other way round.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "auth/offline_user.hpp"
#include "base/result.hpp"

namespace oak {

constexpr const char* kOfflineUsersFileName = "offline-users.json";

// The accounts in file order. A missing or blank file is the empty list;
// fails with the system's text or "parse users: ...".
Result<std::vector<OfflineUser>> load_offline_users(const std::filesystem::path& secrets_dir);

// Replaces the file with `users` (pretty JSON, two-space indent).
Status save_offline_users(const std::filesystem::path& secrets_dir, const std::vector<OfflineUser>& users);

// Loads, lets `change` edit the list, saves when it succeeds, all under the
// file's lock. A failure of `change` writes nothing. `change` must not call
// back into this file's changing operations (that fails, it does not wait).
Status modify_offline_users(const std::filesystem::path& secrets_dir,
                            const std::function<Status(std::vector<OfflineUser>&)>& change);

// The first account whose e-mail, else username, equals the identifier
// trimmed and lower-cased (stored values are lower-cased only).
const OfflineUser* find_offline_user(const std::vector<OfflineUser>& users, std::string_view identifier);

// "offline_<millis>_<12 hex>".
std::string new_offline_id();

struct NewOfflineUser {
  std::string email;
  std::string password;
  std::optional<std::string> username;
  std::optional<std::string> first_name;
  std::optional<std::string> last_name;
  std::optional<json::value> metadata;
};

// Appends a new account; "User already exists" when the e-mail is taken as an
// e-mail or a username; "Username is already taken" when the username is
// another account's username or e-mail.
Result<OfflineUser> add_offline_user(const std::filesystem::path& secrets_dir, const NewOfflineUser& input);

// Present fields replace the stored ones; metadata is replaced whole.
struct OfflineUserPatch {
  std::optional<std::string> username;
  std::optional<std::string> first_name;
  std::optional<std::string> last_name;
  std::optional<std::string> company_id;
  std::optional<json::value> metadata;
  // Set only by sign-in when it upgrades an older password digest.
  std::optional<std::string> password_hash;
};

// Changes the first account with `id` (exact); "User not found" otherwise.
Result<OfflineUser> update_offline_user(const std::filesystem::path& secrets_dir, std::string_view id,
                                        const OfflineUserPatch& patch);

// Removes every account with `id`; "User not found" (nothing written) when none.
Status delete_offline_user(const std::filesystem::path& secrets_dir, std::string_view id);

}  // namespace oak
