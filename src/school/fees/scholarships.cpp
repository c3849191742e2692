/*
 * Turns a scholarship payload into the stored record, checks patches, and lists the result.
 * Creates and updates both go through prepare_scholarship, which kScholarshipKind hands to the
 * shared record code; only a create rebuilds the document. Listing reads through the same kind,
 * then filters and orders.
 */
#include "school/fees/scholarships.hpp"

#include <array>

#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "money/money_amount.hpp"
#include "json/json_members.hpp"
#include "record_life/record_fields.hpp"
#include "school/fees/fee_student.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// A scholarship's amount, given or patched: a JSON number that fits to the cent.
constexpr std::string_view kScholarshipMoneyKeys[] = {"amount"};

constexpr std::array<std::string_view, 2> kScholarshipProtected = {"studentId", "recordedBy"};

bool is_scholarship_status(std::string_view status) {
  return status == "active" || status == "expired" || status == "revoked";
}

// Unlike a create, a patch with an unknown text status fails: "paused" is refused here, while a
// create stores it as "active".
Status check_patch_status(const json::object& patch) {
  if (auto status = text_member(patch, "status"); status && !is_scholarship_status(*status)) {
    return fail("Invalid scholarship status");
  }
  return {};
}

Status prepare_scholarship(const AppState& app, const Caller& caller, RecordChange change, json::object& document) {
  // Runs before the branch, so a patched amount is held to the same rule as a given one.
  OAK_TRY(take_money_members(document, kScholarshipMoneyKeys));
  if (change != RecordChange::created) return check_patch_status(document);
  // The payload is moved out and the document started afresh, so a member not picked up below is
  // dropped.
  const json::object payload = std::move(document);
  OAK_ASSIGN_OR_RETURN(const std::string student_id, required_text(payload, "studentId"));
  const std::optional<std::string> name = trimmed_text(payload, "name");
  if (!name) return fail("name is required");
  const std::optional<std::string_view> status = text_member(payload, "status");
  const std::optional<double> percent = number_member(payload, "percent");
  const std::optional<double> amount = number_member(payload, "amount");
  // One of the two is enough, and zero counts as given because only presence is tested.
  if (!percent && !amount) return fail("percent or amount is required");
  std::optional<json::object> student = lookup_fee_student(app, caller.company_id, student_id);
  if (!student) return fail("Student not found");

  document = record_ids_of(payload);
  document["studentId"] = student_id;
  document["name"] = *name;
  document["status"] = status && is_scholarship_status(*status) ? *status : "active";
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  // Order matters: a student field replaces a same-named member set above, while percent, amount
  // and the optional members come later and win.
  for (auto& [key, value] : *student) document[key] = std::move(value);
  if (percent) document["percent"] = *percent;
  if (amount) document["amount"] = *amount;
  copy_given(document, payload, {"startDate", "endDate", "sponsor", "notes", "educationLevel"});
  return {};
}

}  // namespace

const RecordKind kScholarshipKind{
    .collection = kSchoolScholarships,
    .word = "scholarship",
    .patch_message = kInvalidPatchText,
    .protected_keys = kScholarshipProtected,
    .prepare = &prepare_scholarship,
};

Result<json::array> list_scholarships(const AppState& app, const Caller& caller,
                                      const std::optional<ScholarshipFilters>& filters) {
  return filtered_on_field_in_order(list_records(app, caller, kScholarshipKind), filters, sort_by_student_last_name_asc,
                                    "status", &ScholarshipFilters::status);
}

}  // namespace oak
