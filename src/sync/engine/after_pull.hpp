// What the program makes again from a school's records once a way in (a
// pull, a local import) has stored them: figures kept on records that other
// records decide (an invoice's paid amount is its pupil's account's), the
// invoices of terms to come filed under a calendar that came in, and the
// reading this build gives records an earlier release wrote. The upgrade
// registers that step; the way in calls it through arrival_follow_ups.hpp,
// which records it with the commit that stores the records.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// `settings_before`: the school's settings document as it stood before the
// records came in (none when it had none), so the step can tell what the
// way in changed; `arrived`: the ids of the records that came in, by
// collection, of the collections whose records an earlier release wrote
// without the history this build keeps (kArrivalsRecorded), none when unknown.
using AfterPull = Status (*)(const std::filesystem::path& data_root, std::string_view org_id,
                             const json::object* settings_before, const json::object* arrived);

// Registers the step (one; a later call replaces it) and gives the one it
// replaced. Thread-safe.
AfterPull set_after_pull(AfterPull step);

// Runs the registered step for the school, if any, and gives its status.
Status run_after_pull(const std::filesystem::path& data_root, std::string_view org_id,
                      const json::object* settings_before, const json::object* arrived);

}  // namespace oak
