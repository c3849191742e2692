// Whether a school may hold a users document it takes from outside (the raw
// write, the import). A users document links the account its id names to a
// school, but the accounts live in the secrets folder and are read above the
// store, so the users area hands its rule down once, when the command table
// is built (lib/commands.cpp), and these writes ask it: a document naming an
// account of another school is refused by that account's id. Thread-safe:
// the rule is set before the first command and only read after.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// The id of the other school's account a users document names, or none.
using OtherSchoolAccountTest = std::function<std::optional<std::string>(const json::value& users_document)>;
// Reads the accounts of `secrets_dir` once and gives the test for `school`.
using OtherSchoolAccountRule = Result<OtherSchoolAccountTest> (*)(const std::filesystem::path& secrets_dir,
                                                                 std::string_view school);

void set_other_school_account_rule(OtherSchoolAccountRule rule);

// The test for documents that `school` writes into the store at `db_dir`
// now; one that names no account when no rule is set (the store alone knows
// no accounts). Fails with the accounts file's text.
Result<OtherSchoolAccountTest> other_school_account_test(const std::filesystem::path& db_dir,
                                                         std::string_view school);

}  // namespace oak
