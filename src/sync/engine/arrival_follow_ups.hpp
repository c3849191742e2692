// What a way in still has to do once it stored a school's records: the
// after-arrival step (after_pull.hpp). A pull or an import stores its records
// in several commits, and the step comes after the last; so each commit that
// stores records also leaves a note for the school in the store's
// `arrival_follow_ups` (a local collection no way out carries), holding the
// school's settings as they stood before the first of those records came.
// The step and the removal of the note are one commit: a step that fails or
// is cut off leaves the note, and the next run, the next import or start-up
// does it. Thread-safe.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

inline constexpr std::string_view kArrivalFollowUps = "arrival_follow_ups";

// The school's settings document as stored now (none when it has none).
// Fails with the store's text.
Result<std::optional<json::object>> stored_settings_of(const std::filesystem::path& db_dir, std::string_view org_id);

// Inside the change that stores the school's records: leaves the note unless
// one is there (an earlier one keeps the settings from before its records).
Status note_arrival_follow_up(const std::filesystem::path& db_dir, std::string_view org_id,
                              const json::object* settings_before);

// Whether the school has a note.
Result<bool> arrival_follow_up_due(const std::filesystem::path& db_dir, std::string_view org_id);

// Runs the step for the school with the settings its note kept and removes
// the note, in one commit. Without a note it runs only when `always` (with
// `settings_before`). Fails with the step's or the store's text, the note
// left in place.
Status follow_up_arrivals(const std::filesystem::path& data_root, std::string_view org_id,
                          const json::object* settings_before, bool always);

// follow_up_arrivals of every school with a note (start-up); a failure is
// reported ("[sync] follow-up of records taken in failed: ...") and the
// note stays for the next start.
void follow_up_every_arrival(const std::filesystem::path& data_root);

}  // namespace oak
