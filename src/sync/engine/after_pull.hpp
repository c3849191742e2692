// What the program makes again from a school's records once a way in (a
// pull, a local import) has stored them: figures kept on records that other
// records decide (an invoice's paid amount is its pupil's account's; the
// journal's entries for a record edited on two devices), the invoices of
// terms to come filed under a calendar that came in, and the reading this
// build gives records an earlier release wrote. Each area that keeps such
// figures registers its step; the way in calls them through
// arrival_follow_ups.hpp, which records them with the commit that stores the
// records. The steps read only records, never each other's figures, so their
// order does not matter.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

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
using AfterPullSteps = std::vector<AfterPull>;

// Registers a step; the steps run in the order registered. Thread-safe.
void add_after_pull(AfterPull step);

// Puts `steps` in place of the registered ones and gives those back (a test's
// seam). Thread-safe.
AfterPullSteps replace_after_pull_steps(AfterPullSteps steps);

// Runs the registered steps for the school and gives the first failure (the
// steps after it are not run: the caller's commit is undone whole).
Status run_after_pull(const std::filesystem::path& data_root, std::string_view org_id,
                      const json::object* settings_before, const json::object* arrived);

}  // namespace oak
