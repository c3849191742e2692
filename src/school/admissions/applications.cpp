#include "school/admissions/applications.hpp"

#include <array>
#include <cstdint>

#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "school/admissions/admission_status.hpp"
#include "school/admissions/application_number.hpp"
#include "store_util/reading_org.hpp"
#include "store_util/record_counts.hpp"
#include "store_util/record_fields.hpp"
#include "store_util/school_changes.hpp"
#include "store_util/org_documents.hpp"
#include "store_util/record_life.hpp"

namespace oak {
namespace {

constexpr std::array<std::string_view, 6> kCountedStatuses = {"pending",    "interview", "accepted",
                                                              "waitlisted", "enrolled",  "rejected"};
constexpr std::array<std::string_view, 5> kAdmissionProtected = {"_id", "orgId", "companyId", "createdAt",
                                                                 "applicationNumber"};

Status build_application(const AppState&, const Caller&, RecordChange, json::object& document) {
  const json::object input = std::move(document);
  const std::optional<std::string> first_name = trimmed_text(input, "firstName");
  if (!first_name) return fail("firstName is required");
  const std::optional<std::string> last_name = trimmed_text(input, "lastName");
  if (!last_name) return fail("lastName is required");
  document = json::object();
  document["_id"] = input.at("_id");
  document["orgId"] = input.at("orgId");
  document["applicationNumber"] = "";  // issued inside the hold, in this place
  document["firstName"] = *first_name;
  document["lastName"] = *last_name;
  document["status"] = "pending";
  reserve_time_stamps(document);
  copy_given(document, input, {"educationLevel", "dateOfBirth", "gender", "guardianName", "guardianPhone",
                               "guardianEmail", "previousSchool", "programApplied", "interviewDate", "notes"});
  return {};
}

// Only creates and deletes go through the record life: an update judges the
// patch against the stored status, inside the same read-modify-write.
// The number is drawn against the applications held in the write, so two
// parallel creates never issue the same one.
Status issue_application_number(const HeldRecords& held, json::object& application) {
  json::array mine;
  for (const json::value& stored : held.documents) {
    if (belongs_to_org(stored, held.caller.company_id)) mine.push_back(stored);
  }
  application["applicationNumber"] =
      generate_application_number(current_year_suffix(), mine, thread_number_generator());
  return {};
}

bool is_protected(std::string_view key) {
  for (std::string_view kept : kAdmissionProtected) {
    if (key == kept) return true;
  }
  return false;
}

void apply_patch(json::object& application, const json::object& patch) {
  for (const auto& [key, value] : patch) {
    if (!is_protected(key)) application[key] = value;
  }
  const json::value* status = patch.if_contains("status");
  if (status != nullptr && status->is_string() &&
      (status->get_string() == "accepted" || status->get_string() == "rejected")) {
    application["decidedAt"] = now_iso_string();
    application["decision"] = *status;
  }
  application["updatedAt"] = now_iso_string();
}

}  // namespace

const RecordKind kAdmissionKind{.collection = kSchoolAdmissions,
                                .word = "application",
                                .prepare = &build_application,
                                .check_insert = &issue_application_number};

Result<json::array> list_admissions(const AppState& app, const Caller& caller,
                                    const std::optional<AdmissionsFilters>& filters) {
  OAK_ASSIGN_OR_RETURN(json::array applications,
                       list_readable_records(app, caller, kAdmissionKind, filters ? filters->org_id : std::nullopt));
  if (filters) {
    keep_documents(applications, [&](const json::value& application) {
      return match_admissions_filters(filters->status, filters->education_level, application);
    });
  }
  sort_by_created_at_desc(applications);
  return applications;
}

Result<json::object> admissions_stats(const AppState& app, const Caller& caller,
                                      std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(json::array applications, list_readable_records(app, caller, kAdmissionKind, org_id));
  json::object stats{{"total", static_cast<std::int64_t>(applications.size())}};
  add_counts(stats, applications, "status", kCountedStatuses);
  return stats;
}

Result<json::object> update_admission(const AppState& app, const Caller& caller, std::string_view admission_id,
                                      const json::value& patch) {
  if (!patch.is_object()) return fail("Invalid patch");
  json::object updated;
  OAK_TRY(modify_collection(
      app.db_dir(), kSchoolAdmissions,
      [&](json::array& applications) -> Result<WriteBack> {
        json::value* stored = find_by_id(applications, admission_id);
        if (stored == nullptr || !stored->is_object() || !belongs_to_org(*stored, caller.company_id)) {
          return fail("Application not found");
        }
        OAK_TRY(check_status_patch(stored->get_object(), patch.get_object()));
        apply_patch(stored->get_object(), patch.get_object());
        updated = stored->get_object();
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_upsert(app, caller.company_id, kSchoolAdmissions, updated); }}));
  return updated;
}

}  // namespace oak
