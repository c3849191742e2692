/*
 * Checks an identifier and password against the local accounts, and turns a match into the current
 * session and a refreshed users document. The session holds the account's id, and
 * current_offline_user() later looks that id up in the accounts file again, so a change to the
 * file shows at the next call.
 */
#include "auth/sign_in.hpp"

#include "auth/identifier_text.hpp"
#include "auth/offline_users_file.hpp"
#include "auth/password_hash.hpp"
#include "auth/session_file.hpp"
#include "auth/users_document.hpp"
#include "core/side_effect_failure.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr const char* kInvalidCredentials = "Invalid email/username or password";

// Replaces an older digest with scrypt now that the password is known. A
// failure here does not undo the sign-in; the digest keeps working.
void upgrade_legacy_hash(const AppState& app, const OfflineUser& user, std::string_view password) {
  // Verification has already passed when this runs, so the password is known to match the digest
  // it replaces.
  if (!is_legacy_digest(user.password_hash)) return;
  OfflineUserPatch patch;
  patch.password_hash = hash_password(password);
  auto updated = update_offline_user(app.secrets_dir(), user.id, patch);
  if (!updated) report_side_effect_failure("auth", "password re-hash failed", updated.error());
}

}  // namespace

std::optional<OfflineUser> current_offline_user(const AppState& app, const SessionState& session) {
  auto live = read_session(session);
  if (!live) return std::nullopt;
  auto users = load_offline_users(app.secrets_dir());
  if (!users) return std::nullopt;
  // A restore that gives the account another id has to rewrite the session, as
  // follow_renamed_account() does; otherwise this scan finds no match.
  for (const OfflineUser& user : *users) {
    if (user.id == live->user_id) return user;
  }
  return std::nullopt;
}

Result<OfflineUser> login_offline_user(const AppState& app, SessionState& session, std::string_view identifier,
                                       std::string_view password) {
  OAK_ASSIGN_OR_RETURN(std::vector<OfflineUser> users, load_offline_users(app.secrets_dir()));
  if (identifier_too_long(identifier) || password.size() > kMaxPasswordLength) return fail(kInvalidCredentials);
  const OfflineUser* found = find_offline_user(users, identifier);
  if (found == nullptr || !verify_password(password, found->password_hash)) return fail(kInvalidCredentials);
  // Copied before the re-hash, so the returned account still carries the older digest.
  OfflineUser user = *found;
  upgrade_legacy_hash(app, user, password);
  OAK_TRY(write_session(app.secrets_dir(), session, user.id, user.email));
  OAK_TRY(upsert_user_document(app, user));
  return user;
}

bool identifier_too_long(std::string_view identifier) {
  // Counts UTF-8 bytes after folding: 320 pass, 321 do not, and surrounding spaces are free.
  return fold_identifier(identifier).size() > kMaxIdentifierLength;
}

Result<bool> has_offline_users(const AppState& app) {
  // An accounts file that fails to load is an error here, not "no accounts".
  OAK_ASSIGN_OR_RETURN(std::vector<OfflineUser> users, load_offline_users(app.secrets_dir()));
  return !users.empty();
}

}  // namespace oak
