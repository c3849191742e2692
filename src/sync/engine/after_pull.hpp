// What the program makes again from a school's records once a run has pulled
// them: figures kept on records that other records decide (an invoice's paid
// amount is its pupil's account's; the journal's entries for a record edited
// on two devices), so two devices holding the same records hold the same
// figures. Each area that keeps such figures registers its step; a run calls
// them after it pulled, and reports a failure without failing.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// `settings_before`: the school's settings document as it stood before the
// run (none when it had none), so the step can tell what the pull changed.
using AfterPull = Status (*)(const std::filesystem::path& data_root, std::string_view org_id,
                             const json::object* settings_before);

// Registers a step; the steps run in the order registered. Thread-safe.
void add_after_pull(AfterPull step);

// Runs the registered steps for the school; a failure is reported ("[sync]
// figures after pull failed: ...") and the next step runs all the same.
void run_after_pull(const std::filesystem::path& data_root, std::string_view org_id,
                    const json::object* settings_before);

}  // namespace oak
