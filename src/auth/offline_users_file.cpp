#include "auth/offline_users_file.hpp"

#include <mutex>

#include "auth/password_hash.hpp"
#include "auth/secret_file.hpp"
#include "json/strict_json.hpp"
#include "auth/text_case.hpp"
#include "json/json_writer.hpp"
#include "core/ids.hpp"

namespace oak {
namespace {

std::recursive_mutex& offline_users_lock() {
  static std::recursive_mutex lock;
  return lock;
}

std::filesystem::path file_path(const std::filesystem::path& secrets_dir) { return secrets_dir / kOfflineUsersFileName; }

std::optional<std::string> non_blank_or_none(const std::optional<std::string>& text) {
  if (!text || is_blank(*text)) return std::nullopt;
  return text;
}

}  // namespace

Result<std::vector<OfflineUser>> load_offline_users(const std::filesystem::path& secrets_dir) {
  std::lock_guard lock(offline_users_lock());
  OAK_ASSIGN_OR_RETURN(std::optional<std::string> text, read_secret_file(file_path(secrets_dir)));
  if (!text || is_blank(*text)) return std::vector<OfflineUser>();
  auto parsed = parse_json_without_duplicate_keys(*text);
  if (!parsed) return fail("parse users: " + parsed.error());
  auto users = offline_users_from_json(*parsed);
  if (!users) return fail("parse users: " + users.error());
  return users;
}

Status save_offline_users(const std::filesystem::path& secrets_dir, const std::vector<OfflineUser>& users) {
  std::lock_guard lock(offline_users_lock());
  json::array list;
  for (const OfflineUser& user : users) list.push_back(offline_user_to_json(user));
  return write_secret_file(file_path(secrets_dir), to_pretty_json(list));
}

Status modify_offline_users(const std::filesystem::path& secrets_dir,
                            const std::function<Status(std::vector<OfflineUser>&)>& change) {
  std::lock_guard lock(offline_users_lock());
  OAK_ASSIGN_OR_RETURN(std::vector<OfflineUser> users, load_offline_users(secrets_dir));
  OAK_TRY(change(users));
  return save_offline_users(secrets_dir, users);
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
  OfflineUser created;
  OAK_TRY(modify_offline_users(secrets_dir, [&](std::vector<OfflineUser>& users) -> Status {
    const std::string email = fold_identifier(input.email);
    std::optional<std::string> username;
    if (input.username && !is_blank(*input.username)) username = fold_identifier(*input.username);
    if (find_offline_user(users, email) != nullptr) return fail("User already exists");
    if (username) {
      for (const OfflineUser& user : users) {
        if (user.username && lower_unicode(*user.username) == *username) return fail("User already exists");
      }
    }
    created.id = new_offline_id();
    created.username = username;
    created.email = email;
    created.password_hash = hash_password(input.password);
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
