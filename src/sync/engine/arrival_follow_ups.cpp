/*
 * Keeps a note for a school from the commit that stores its records until its after-pull steps
 * have succeeded. note_arrival_follow_up creates the note or adds ids to it. follow_up_arrivals
 * hands the note's settings and ids to run_after_pull and erases it last, all inside one
 * change_together; follow_up_every_arrival does the same for the notes still in the store. The
 * call that creates the note fixes its settings, so they must be the ones from before the first
 * records were stored.
 */
#include "sync/engine/arrival_follow_ups.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "core/side_effect_failure.hpp"
#include "json/json_members.hpp"
#include "store/change_versions.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "sync/engine/after_pull.hpp"

namespace oak {
namespace {

// A note names its school by `_id` alone, so no export or backup takes it as
// a school's record; and a record naming a school (one a restore may bring
// in under this collection's file name) is no note.
bool is_note(const json::value& record) {
  const json::object* object = record.if_object();
  return object != nullptr && !object->contains("orgId") && !object->contains("companyId");
}

// Gives a pointer into `notes`, so the array must outlive its use; null when no note names the
// school.
const json::object* note_of(const json::array& notes, std::string_view org_id) {
  for (const json::value& note : notes) {
    if (is_note(note) && id_member(note, "_id") == org_id) return &note.get_object();
  }
  return nullptr;
}

}  // namespace

bool in_earlier_release_form(std::string_view collection, const json::value& record) {
  const json::object* object = record.if_object();
  if (object == nullptr || record_version(record) != 0) return false;
  // The members school/lookups names (enrolment_history.hpp, class_fee_history.hpp).
  if (collection == kSchoolStudents) return !object->contains("enrollmentHistory");
  if (collection != kSchoolClasses) return true;
  const json::value* history = object->if_contains("feeHistory");
  if (history == nullptr || !history->is_array()) return true;
  // An empty history counts as the earlier form too, since none_of is true of it; a single entry
  // with `fromTermId` is enough to make the class one of this build's.
  return std::none_of(history->get_array().begin(), history->get_array().end(), [](const json::value& entry) {
    return entry.is_object() && entry.get_object().contains("fromTermId");
  });
}

Result<std::optional<json::object>> stored_settings_of(const std::filesystem::path& db_dir, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const json::array settings, load_collection(db_dir, kSchoolSettings));
  std::optional<json::object> found;
  for (const json::value& document : settings) {
    // A later match replaces an earlier one. The copy is made on the default storage, so it does
    // not depend on the loaded array, which ends with this function.
    if (document.is_object() && belongs_to_org(document, org_id)) found = json::object(document.get_object(), json::storage_ptr());
  }
  return found;
}

Status note_arrival_follow_up(const std::filesystem::path& db_dir, std::string_view org_id,
                              const json::object* settings_before, std::string_view collection,
                              const std::vector<std::string>& ids) {
  const bool recorded =
      std::find(kArrivalsRecorded.begin(), kArrivalsRecorded.end(), collection) != kArrivalsRecorded.end();
  return modify_collection(db_dir, kArrivalFollowUps, [&](json::array& notes) -> Result<WriteBack> {
    json::object* note = nullptr;
    for (json::value& stored : notes) {
      if (is_note(stored) && id_member(stored, "_id") == org_id) note = &stored.get_object();
    }
    // A new note is written even when there are no ids to add, because its settings must be kept;
    // one already there is written back only when an id is added.
    bool wrote = note == nullptr;
    if (note == nullptr) {
      // Missing settings are stored as null, which follow_up_arrivals turns back into "none"
      // through if_object.
      json::value before =
          settings_before != nullptr ? json::value(*settings_before, json::storage_ptr()) : json::value(nullptr);
      notes.emplace_back(json::object{{"_id", std::string(org_id)}, {"settingsBefore", std::move(before)},
                                      {"arrived", json::object()}, {"notedAt", now_iso_string()}});
      // Taken after the insertion, since emplace_back may move the array's elements.
      note = &notes.back().get_object();
    }
    if (recorded && !ids.empty()) {
      json::value& arrived = (*note)["arrived"];
      if (!arrived.is_object()) arrived = json::object();
      json::value& of_collection = arrived.get_object()[collection];
      if (!of_collection.is_array()) of_collection = json::array();
      std::set<std::string_view> named;
      for (const json::value& id : of_collection.get_array()) {
        if (id.is_string()) named.insert(id.get_string());
      }
      // `named` holds views into strings of the stored array, and growing that array may move
      // them, so the new ids are gathered first and appended after the last lookup. With "a"
      // stored and "a", "b" given, only "b" is added.
      std::vector<std::string> added;
      for (const std::string& id : ids) {
        if (!named.contains(id)) added.push_back(id);
      }
      for (const std::string& id : added) of_collection.get_array().emplace_back(id);
      wrote = wrote || !added.empty();
    }
    return wrote ? WriteBack::yes : WriteBack::no;
  });
}

Result<bool> arrival_follow_up_due(const std::filesystem::path& db_dir, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const json::array notes, load_collection(db_dir, kArrivalFollowUps));
  return note_of(notes, org_id) != nullptr;
}

Status follow_up_arrivals(const std::filesystem::path& data_root, std::string_view org_id,
                          const json::object* settings_before, bool always) {
  const std::filesystem::path db_dir = db_dir_path(data_root);
  return change_together(db_dir, [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(const json::array notes, load_collection(db_dir, kArrivalFollowUps));
    const json::object* note = note_of(notes, org_id);
    if (note == nullptr && !always) return {};
    const json::object* before = settings_before;
    const json::object* arrived = nullptr;
    if (note != nullptr) {
      const json::value* kept = note->if_contains("settingsBefore");
      // The note's settings replace the caller's even when the note holds null: they stand from
      // before its first records, which the caller's need not.
      before = kept != nullptr ? kept->if_object() : nullptr;
      const json::value* came = note->if_contains("arrived");
      arrived = came != nullptr ? came->if_object() : nullptr;
    }
    OAK_TRY(run_after_pull(data_root, org_id, before, arrived));
    if (note == nullptr) return {};
    // Reached only once the steps have succeeded; a failure has already returned above with the
    // note in place.
    return modify_collection(db_dir, kArrivalFollowUps, [&](json::array& stored) -> Result<WriteBack> {
      for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (!is_note(*it) || id_member(*it, "_id") != org_id) continue;
        // erase invalidates the iterator, so the loop is left at once.
        stored.erase(it);
        return WriteBack::yes;
      }
      return WriteBack::no;
    });
  });
}

void follow_up_every_arrival(const std::filesystem::path& data_root) {
  Result<json::array> notes = load_collection(db_dir_path(data_root), kArrivalFollowUps);
  if (!notes) {
    report_side_effect_failure("sync", "follow-up of records taken in failed", notes.error());
    return;
  }
  std::vector<std::string> schools;
  for (const json::value& note : *notes) {
    std::optional<std::string> id = is_note(note) ? id_member(note, "_id") : std::nullopt;
    if (id) schools.push_back(std::move(*id));
  }
  for (const std::string& school : schools) {
    // Null settings are enough here: with `always` false the steps run only for a school that has
    // a note, and the note supplies them. Each school is its own change, so a failure is reported
    // and the next school still gets its turn.
    if (Status done = follow_up_arrivals(data_root, school, nullptr, false); !done) {
      report_side_effect_failure("sync", "follow-up of records taken in failed", done.error());
    }
  }
}

}  // namespace oak
