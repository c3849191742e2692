#include "auth/offline_users_file.hpp"

#include "auth/identifier_text.hpp"
#include "auth/password_hash.hpp"
#include "auth/secret_file.hpp"
#include "json/strict_json.hpp"
#include "store/collection_store.hpp"
#include "json/json_writer.hpp"
#include "core/clock.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// The window, `serve` and `invoke` may run on one data folder at once, so a
// change holds the same cross-process lock the collections take: a mutex
// against the other threads and a flock on a lock file in the secrets folder
// (named by the store's rule for a collection of this name:
// "offline-users.collection.json.lock"), until the command's commit. Readers
// need none: the file is only ever replaced whole.
constexpr const char* kOfflineUsersLockName = "offline-users";

std::filesystem::path file_path(const std::filesystem::path& secrets_dir) { return secrets_dir / kOfflineUsersFileName; }

Status write_offline_users(const std::filesystem::path& secrets_dir, const std::vector<OfflineUser>& users) {
  json::array list;
  for (const OfflineUser& user : users) list.push_back(offline_user_to_json(user));
  return replace_secret_file(file_path(secrets_dir), to_pretty_json(list));
}

std::optional<std::string> non_blank_or_none(const std::optional<std::string>& text) {
  if (!text || is_blank(*text)) return std::nullopt;
  return text;
}

}  // namespace

Result<std::vector<OfflineUser>> load_offline_users(const std::filesystem::path& secrets_dir) {
  OAK_ASSIGN_OR_RETURN(std::optional<std::string> text, read_secret_file(file_path(secrets_dir)));
  if (!text || is_blank(*text)) return std::vector<OfflineUser>();
  auto parsed = parse_json_without_duplicate_keys(*text);
  if (!parsed) return fail("parse users: " + parsed.error());
  auto users = offline_users_from_json(*parsed);
  if (!users) return fail("parse users: " + users.error());
  return users;
}

Status save_offline_users(const std::filesystem::path& secrets_dir, const std::vector<OfflineUser>& users) {
  return change_secret_files(secrets_dir, kOfflineUsersLockName,
                             [&]() -> Status { return write_offline_users(secrets_dir, users); });
}

Status modify_offline_users(const std::filesystem::path& secrets_dir,
                            const std::function<Status(std::vector<OfflineUser>&)>& change) {
  return change_secret_files(secrets_dir, kOfflineUsersLockName, [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(std::vector<OfflineUser> users, load_offline_users(secrets_dir));
    OAK_TRY(change(users));
    return write_offline_users(secrets_dir, users);
  });
}

const OfflineUser* find_offline_user(const std::vector<OfflineUser>& users, std::string_view identifier) {
  const std::string needle = fold_identifier(identifier);
  for (const OfflineUser& user : users) {
    if (lower_unicode(user.email) == needle) return &user;
    if (user.username && lower_unicode(*user.username) == needle) return &user;
  }
  return nullptr;
}

std::string new_offline_id() { return "offline_" + std::to_string(now_millis()) + "_" + random_hex(6); }

Result<OfflineUser> add_offline_user(const std::filesystem::path& secrets_dir, const NewOfflineUser& input) {
  // Hashing is the slow part; the file stays locked only for the list change.
  const std::string password_hash = hash_password(input.password);
  OfflineUser created;
  OAK_TRY(modify_offline_users(secrets_dir, [&](std::vector<OfflineUser>& users) -> Status {
    const std::string email = fold_identifier(input.email);
    std::optional<std::string> username;
    if (input.username && !is_blank(*input.username)) username = fold_identifier(*input.username);
    if (find_offline_user(users, email) != nullptr) return fail("User already exists");
    // A username naming another account, by its username or by its e-mail
    // (which sign-in finds first), could never sign this account in: the
    // profile edit's refusal.
    if (username && find_offline_user(users, *username) != nullptr) return fail("Username is already taken");
    created.id = new_offline_id();
    created.username = username;
    created.email = email;
    created.password_hash = password_hash;
    created.first_name = non_blank_or_none(input.first_name);
    created.last_name = non_blank_or_none(input.last_name);
    created.metadata = input.metadata;
    created.created_at = now_millis();
    users.push_back(created);
    return {};
  }));
  return created;
}

Result<OfflineUser> update_offline_user(const std::filesystem::path& secrets_dir, std::string_view id,
                                        const OfflineUserPatch& patch) {
  OfflineUser changed;
  OAK_TRY(modify_offline_users(secrets_dir, [&](std::vector<OfflineUser>& users) -> Status {
    for (OfflineUser& user : users) {
      if (user.id != id) continue;
      if (patch.username) user.username = patch.username;
      if (patch.first_name) user.first_name = patch.first_name;
      if (patch.last_name) user.last_name = patch.last_name;
      if (patch.company_id) user.company_id = patch.company_id;
      if (patch.metadata) user.metadata = patch.metadata;
      if (patch.password_hash) user.password_hash = *patch.password_hash;
      changed = user;
      return {};
    }
    return fail("User not found");
  }));
  return changed;
}

Status delete_offline_user(const std::filesystem::path& secrets_dir, std::string_view id) {
  return modify_offline_users(secrets_dir, [&](std::vector<OfflineUser>& users) -> Status {
    const auto before = users.size();
    std::erase_if(users, [&](const OfflineUser& user) { return user.id == id; });
    if (users.size() == before) return fail("User not found");
    return {};
  });
}

}  // namespace oak
