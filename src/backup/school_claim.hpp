// The owner's claim of a school from a backup that carries no accounts (one
// an earlier release made): the owner signs up on this device with the
// e-mail the backup names for the school's owner, which makes an empty school
// of its own, and restores; the backup's school then comes in whole under its
// own id and name, the owner's account moves to it, and the empty school the
// sign-up made is removed (backup/restore_schools.hpp decides which school is
// claimed). Thread-safe: every change goes through modify_collection or
// modify_offline_users, inside the restore's one change.
#pragma once

#include <filesystem>
#include <string_view>

#include "auth/offline_user.hpp"
#include "backup/restore_schools.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// Whether `school` holds nothing but what its owner's sign-up made (its
// `orgs` record and its users documents). Fails with the store's text.
Result<bool> holds_only_its_sign_up(const std::filesystem::path& db_dir, std::string_view school);

// Moves `owner` from `from_school` to the claimed school under the account
// id `claimant` (the id the backup names for the school's owner, so the
// school's other devices know the same account): the account's id, company
// and metadata, and its users document, name the claimed school; the users
// document of its sign-up and the `orgs` record of `from_school` are
// removed. Fails with the accounts file's or the store's text.
Status move_owner_to_claimed_school(const AppState& app, const OfflineUser& owner, std::string_view claimant,
                                    std::string_view from_school, const BackupSchool& claimed);

}  // namespace oak
