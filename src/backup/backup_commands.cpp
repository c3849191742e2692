#include "backup/backup_commands.hpp"

#include <algorithm>

#include "auth/access.hpp"
#include "auth/offline_users_file.hpp"
#include "auth/session_file.hpp"
#include "auth/sign_in.hpp"
#include "backup/server_backup.hpp"
#include "core/command_row.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

using namespace row;

// The session of an account a claim gave another id (school_claim.hpp)
// names the account by its id now; any other session stays as it is.
Status follow_renamed_account(const AppState& app, SessionState& session, const OfflineUser& before) {
  OAK_ASSIGN_OR_RETURN(const std::vector<OfflineUser> accounts, load_offline_users(app.secrets_dir()));
  if (std::any_of(accounts.begin(), accounts.end(), [&](const OfflineUser& a) { return a.id == before.id; })) return {};
  for (const OfflineUser& account : accounts) {
    if (account.email == before.email) return write_session(app.secrets_dir(), session, account.id, account.email);
  }
  return {};
}

// Who restores decides what comes in: the signed-in owner restores into
// their own school (and brings in schools this device holds none of); before
// anyone signs in, as on a new machine, only schools this device holds none
// of come in, with the accounts their members sign in with; any other
// signed-in account is refused with the owner check's text. A preview
// answers what the restore would do and writes nothing.
Result<json::object> restore(const AppState& app, SessionState& session, const json::value& payload,
                             std::optional<std::string_view> passphrase, bool preview) {
  std::optional<RestoringOwner> owner;
  if (current_offline_user(app, session)) {
    OAK_ASSIGN_OR_RETURN(CallerContext caller, require_org_owner_context(app, session));
    owner = RestoringOwner{std::move(caller.company_id), std::move(caller.user)};
  }
  if (preview) return preview_server_backup_restore(app, owner, payload, passphrase);
  OAK_ASSIGN_OR_RETURN(json::object restored, restore_server_backup(app, owner, payload, passphrase));
  // A claim gives the owner's account the id the school knows it by: the
  // session follows it.
  if (owner) OAK_TRY(follow_renamed_account(app, session, owner->account));
  return restored;
}

}  // namespace

std::span<const CommandSpec> backup_commands() {
  static const std::vector<CommandSpec> kRows = {
      bind<&export_server_backup>("backup_export_server_cmd", org_owner(), envelope("ServerBackup"), app, caller_org,
                                  text("passphrase")),
      bind<&restore>("backup_restore_server_cmd", open(), envelope("RestoreTotals"), app, session,
                     json_value("payload"), optional_text("passphrase"), optional_flag("preview")),
  };
  return kRows;
}

}  // namespace oak
