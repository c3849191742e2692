#include "school/students/graduation_record.hpp"

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_fields.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/lookups/student_names.hpp"
#include "store/collection_names.hpp"
#include "store/collection_text.hpp"
#include "sync/engine/natural_splits.hpp"

namespace oak {
namespace {

// `graduatedAt` is the program's stamp of the mark: no patch sets it.
constexpr std::array<std::string_view, 3> kGraduationProtected = {"studentId", "recordedBy", "graduatedAt"};
constexpr std::string_view kListedStudentField[] = {"studentId"};
constexpr std::array<PatchEnumeration, 1> kGraduationPatch = {{{"status", kGraduationStatuses, "Invalid graduation status"}}};

bool is_graduation_status(const json::value* status) { return is_text_among(status, kGraduationStatuses); }

// When the record first became "graduated" (`graduatedAt`): the fee office
// charges no class fee for a term after it while the record says so. It is
// kept when the record leaves the status, so a mark set "deferred" and then
// "graduated" again still dates from the first mark and bills no term between.
void stamp_graduation(json::object& record) {
  if (text_member(record, "status") == "graduated" && !text_member(record, "graduatedAt")) {
    record["graduatedAt"] = now_iso_string();
  }
}

Status prepare_graduation(const AppState& app, const Caller& caller, RecordChange change, json::object& document) {
  if (change != RecordChange::created) return {};
  const json::object payload = std::move(document);
  OAK_ASSIGN_OR_RETURN(const std::string student_id, required_text(payload, "studentId"));
  std::optional<json::object> student = find_org_document(app, kSchoolStudents, caller.company_id, student_id);
  if (!student) return fail("Student not found");

  document = record_ids_of(payload);
  document["studentId"] = student_id;
  // One graduation record per pupil: the id every device gives it.
  document["_id"] = natural_or_new_id(kSchoolGraduation, document, caller.company_id);
  const json::value* status = payload.if_contains("status");
  document["status"] = is_graduation_status(status) ? *status : json::value("eligible");
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  for (auto& [key, value] : student_name_fields(*student)) document[key] = std::move(value);
  for (std::string_view key : {"classId", "className", "educationLevel"}) {
    if (const json::value* value = student->if_contains(key)) document[key] = *value;
  }
  copy_given(document, payload,
             {"program", "ceremonyDate", "certificateNumber", "gownSize", "clearanceNotes", "notes", "educationLevel"});
  stamp_graduation(document);
  return {};
}

Status settle_graduation(const HeldRecords&, json::object& record) {
  stamp_graduation(record);
  if (text_member(record, "status") != "graduated") return {};
  if (!text_member(record, "certificateNumber").value_or("").empty()) return {};
  record["certificateNumber"] = issued_certificate_number(record, today_date_text());
  return {};
}

// Inside the hold, so parallel creates for one student make one record.
Status check_not_listed(const HeldRecords& held, json::object& record) {
  const std::string_view student_id = text_member(record, "studentId").value_or("");
  for (std::size_t position : org_positions(held.read, held.caller.company_id)) {
    if (held.read.member(position, "studentId").is_string(student_id)) {
      return fail("Student is already on the graduation list");
    }
  }
  return {};
}

// A pupil taken off the list and put on it again has the record's id again:
// it is a new record, whatever deletion of the old one the remote holds.
Status revive_when_made(const AppState& app, const Caller& caller, RecordChange change, const json::value& document) {
  if (change != RecordChange::created) return {};
  const std::string id = id_member(document, "_id").value_or("");
  revive_remade_records(app.db_dir(), caller.company_id, kSchoolGraduation, std::span(&id, 1));
  return {};
}

}  // namespace

const RecordKind kGraduationKind{
    .collection = kSchoolGraduation,
    .word = "graduation record",
    .payload_message = "Invalid graduation payload",
    .patch_message = kInvalidPatchText,
    .protected_keys = kGraduationProtected,
    .patch_enumerations = kGraduationPatch,
    .held_fields = kListedStudentField,
    .prepare = &prepare_graduation,
    .check_insert = &check_not_listed,
    .after_merge = &settle_graduation,
    .follow_write = &revive_when_made,
};

std::string issued_certificate_number(const json::object& record, std::string_view today) {
  std::string number(text_member(record, "studentNumber").value_or(""));
  if (number.empty()) number = "GRAD-" + id_member(record, "_id").value_or("");
  return "CERT-" + number + "-" + std::string(today);
}

}  // namespace oak
