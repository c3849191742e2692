// The store's rule for the users documents a school takes from outside
// (store/users_document_rule.hpp), read from the device's accounts.
// Thread-safe: each call reads the accounts file once.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.hpp"
#include "store/users_document_rule.hpp"

namespace oak {

// A test giving the id of the account of another school than `school`
// (auth/account_school.hpp) that a users document names. Fails with the
// accounts file's text.
Result<OtherSchoolAccountTest> other_school_accounts_on_device(const std::filesystem::path& secrets_dir,
                                                               std::string_view school);

}  // namespace oak
