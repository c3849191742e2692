/*
 * Supplies the application-specific steps of the generic record life and the two reads over the
 * stored applications. A create is rebuilt from its input by the prepare step and gets its number
 * later, at insertion, when the held records are known. An update is stamped by the same prepare
 * step, then its status is checked against the stored record after the merge. The list and the
 * figures both start from the records the caller may read and differ in what they do with them.
 */
#include "school/admissions/applications.hpp"

#include <array>
#include <cstdint>

#include "core/clock.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "school/admissions/admission_status.hpp"
#include "school/admissions/application_number.hpp"
#include "record_life/reading_org.hpp"
#include "record_life/record_counts.hpp"
#include "record_life/record_fields.hpp"
#include "org_documents/school_changes.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_life.hpp"

namespace oak {
namespace {

// A status missing from this list gets no figure of its own in the statistics.
constexpr std::array<std::string_view, 6> kCountedStatuses = {"pending",    "interview", "accepted",
                                                              "waitlisted", "enrolled",  "rejected"};
constexpr std::array<std::string_view, 2> kAdmissionProtected = {"companyId", "applicationNumber"};

// Builds the new record from scratch, so input keys not picked up here are dropped. Input with
// first name " Ada ", last name "Obi" and status "accepted" becomes "Ada", "Obi" and "pending".
// The first name is checked first, so when both are missing only that failure is reported.
Status build_application(const AppState&, const Caller&, RecordChange, json::object& document) {
  // The input is moved aside because `document` is both the source and the result.
  const json::object input = std::move(document);
  const std::optional<std::string> first_name = trimmed_text(input, "firstName");
  if (!first_name) return fail("firstName is required");
  const std::optional<std::string> last_name = trimmed_text(input, "lastName");
  if (!last_name) return fail("lastName is required");
  document = record_ids_of(input);
  document["applicationNumber"] = "";  // issued inside the hold, in this place
  document["firstName"] = *first_name;
  document["lastName"] = *last_name;
  document["status"] = "pending";
  reserve_time_stamps(document);
  copy_given(document, input, {"educationLevel", "dateOfBirth", "gender", "guardianName", "guardianPhone",
                               "guardianEmail", "previousSchool", "programApplied", "interviewDate", "notes"});
  return {};
}

// The number is drawn against the applications held in the write, so two
// parallel creates never issue the same one.
Status issue_application_number(const HeldRecords& held, json::object& application) {
  // Replaces the empty placeholder set by build_application, so the key keeps its position in the
  // record.
  application["applicationNumber"] =
      generate_application_number(current_year_suffix(), held.own_documents(), thread_number_generator());
  return {};
}

// The stored status decides which status a patch may ask for.
Status check_status_step(const HeldRecords& held, json::object& patched) {
  // Without a stored object there is no current status to judge from, so the step passes.
  if (held.stored == nullptr || !held.stored->is_object()) return {};
  // The current status comes from the stored record, not from `patched`, which may already hold
  // the requested one. An unchanged status compares equal and passes.
  return check_status_patch(held.stored->get_object(), patched);
}

// A patch that accepts or rejects records when and what was decided.
void stamp_decision(json::object& patch) {
  // Runs on the patch, before the status rule has judged it. That is harmless to the stored
  // record, because a refused update writes nothing, stamps included. A patch with any other
  // status, or none, gets no stamps.
  const json::value* status = patch.if_contains("status");
  if (status != nullptr && status->is_string() &&
      (status->get_string() == "accepted" || status->get_string() == "rejected")) {
    // Copied before the insertions below: adding a key can move the object's members and leave
    // `status` dangling.
    const json::value decision = *status;
    patch["decidedAt"] = now_iso_string();
    patch["decision"] = decision;
  }
}

// One hook serves both changes: for a create `document` is the whole input, otherwise it is the
// patch.
Status prepare_application(const AppState& app, const Caller& caller, RecordChange change, json::object& document) {
  if (change == RecordChange::created) return build_application(app, caller, change, document);
  stamp_decision(document);
  return {};
}

}  // namespace

// No field table is given, because prepare builds the record itself. The order matters: prepare
// leaves the number empty, check_insert fills it while the records are held, and after_merge needs
// the stored record to compare with.
const RecordKind kAdmissionKind{.collection = kSchoolAdmissions,
                                .word = "application",
                                .patch_message = kInvalidPatchText,
                                .protected_keys = kAdmissionProtected,
                                .prepare = &prepare_application,
                                .check_insert = &issue_application_number,
                                .after_merge = &check_status_step};

Result<json::array> list_admissions(const AppState& app, const Caller& caller,
                                    const std::optional<AdmissionsFilters>& filters) {
  // The organisation goes to the read, which can refuse it; status and level then narrow what was
  // read. Absent filters mean no organisation was named.
  return filtered_in_order(list_readable_records(app, caller, kAdmissionKind, filters ? filters->org_id : std::nullopt),
                           filters, sort_by_created_at_desc, match_admissions_filters, &AdmissionsFilters::status,
                           &AdmissionsFilters::education_level);
}

Result<json::object> admissions_stats(const AppState& app, const Caller& caller,
                                      std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(json::array applications, list_readable_records(app, caller, kAdmissionKind, org_id));
  return total_and_counts(applications, "status", kCountedStatuses);
}

}  // namespace oak
