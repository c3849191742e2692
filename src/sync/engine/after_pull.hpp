// What the program makes again from a school's records once a run has pulled
// them: figures kept on records that other records decide (an invoice's paid
// amount is its pupil's account's), so two devices holding the same records
// hold the same figures. The area that keeps such figures registers its step;
// a run calls it after it pulled, and reports a failure without failing.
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

// Registers the step (one; a later call replaces it). Thread-safe.
void set_after_pull(AfterPull step);

// Runs the registered step for the school, if any; a failure is reported
// ("[sync] figures after pull failed: ...").
void run_after_pull(const std::filesystem::path& data_root, std::string_view org_id,
                    const json::object* settings_before);

}  // namespace oak
