/*
 * Loads the device's accounts and wraps them with the school in a test that can be run on many
 * users documents without reading the file again.
 */
#include "users/other_school_accounts.hpp"

#include <memory>
#include <string>
#include <vector>

#include "auth/offline_users_file.hpp"
#include "auth/account_school.hpp"

namespace oak {

Result<OtherSchoolAccountTest> other_school_accounts_on_device(const std::filesystem::path& secrets_dir,
                                                               std::string_view school) {
  OAK_ASSIGN_OR_RETURN(std::vector<OfflineUser> loaded, load_offline_users(secrets_dir));
  // Copies of the test share this one read-only list instead of duplicating it.
  auto accounts = std::make_shared<const std::vector<OfflineUser>>(std::move(loaded));
  return OtherSchoolAccountTest([accounts, school = std::string(school)](const json::value& users_document) {
    return other_school_account_named(*accounts, school, users_document);
  });
}

}  // namespace oak
