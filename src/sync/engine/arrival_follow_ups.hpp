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

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

inline constexpr std::string_view kArrivalFollowUps = "arrival_follow_ups";

// The collections whose records came in a note names by id (all an import
// or a pull wrote): a copy an earlier release wrote lacks the history this
// build keeps, and the step gives it to each that came and lacks it
// (upgrade/arrived_records.hpp), never to one stored here.
inline constexpr std::array<std::string_view, 3> kArrivalsRecorded = {"school_students", "school_classes",
                                                                       "school_graduation"};

// Whether `record` is in an earlier release's form, whatever its print
// says: never changed by this build (no `version`); a pupil besides lacks
// its enrolment history, and a class's fee history (if any) names no term it
// stands from, as this build's fee changes do. Such a copy replaces no
// stored record the synchronisation rule finds newer (document_merge.hpp),
// so it never takes away what the upgrade or this build recorded; one that
// comes in is read by the upgrade.
bool in_earlier_release_form(std::string_view collection, const json::value& record);

// The school's settings document as stored now (none when it has none).
// Fails with the store's text.
Result<std::optional<json::object>> stored_settings_of(const std::filesystem::path& db_dir, std::string_view org_id);

// Inside the change that stores the school's records `ids` of `collection`:
// leaves the note, or adds the ids to the one there (which keeps the
// settings from before its first records).
Status note_arrival_follow_up(const std::filesystem::path& db_dir, std::string_view org_id,
                              const json::object* settings_before, std::string_view collection,
                              const std::vector<std::string>& ids);

// Whether the school has a note.
Result<bool> arrival_follow_up_due(const std::filesystem::path& db_dir, std::string_view org_id);

// Runs the step for the school with the settings and ids its note kept and
// removes the note, in one commit. Without a note it runs only when `always`
// (with `settings_before`, and no record named as come). Fails with the step's or the store's text, the note
// left in place.
Status follow_up_arrivals(const std::filesystem::path& data_root, std::string_view org_id,
                          const json::object* settings_before, bool always);

// follow_up_arrivals of every school with a note (start-up); a failure is
// reported ("[sync] follow-up of records taken in failed: ...") and the
// note stays for the next start.
void follow_up_every_arrival(const std::filesystem::path& data_root);

}  // namespace oak
