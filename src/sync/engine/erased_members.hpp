// A member's sign-in goes with the member: when a run removes users documents
// of the school that another device deleted (the owner removed the member
// there), the area that keeps the device's accounts drops theirs. It
// registers its step; the run calls it inside the removal's change, so the
// documents and the accounts commit together.
#pragma once

#include <filesystem>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// `erased`: the school's users documents the run removed; `left`: the
// documents of the collection it leaves (one may still name the member).
using MembersErased = void (*)(const std::filesystem::path& db_dir, std::string_view org_id,
                               const json::array& erased, const json::array& left);

// Registers the step (one; a later call replaces it). Thread-safe.
void set_members_erased(MembersErased step);

// Runs the registered step, if any, when `erased` holds a document.
void run_members_erased(const std::filesystem::path& db_dir, std::string_view org_id, const json::array& erased,
                        const json::array& left);

}  // namespace oak
