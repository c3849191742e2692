/*
 * Decides which JSON documents stay in a list. The matchers join field_passes checks with &&, and
 * field_passes ends in text_field_equals, so a condition in force fails on a missing field, a
 * non-string field or a document that is not an object. The list functions hand a predicate to
 * keep_documents, which edits the caller's array in place and keeps the order. Narrowing by
 * status, company and project, or user drops a document that lacks the field, while removing a
 * user, old audit entries or an override file keeps what it cannot identify. No state is shared
 * between calls.
 */
#include "lists/filters.hpp"

#include "json/json_members.hpp"
#include "lists/iso_time.hpp"
#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"

namespace oak {
namespace {

// Whether the text "all" switches a field's check off. It is chosen per field at the call, because
// the same key can follow different rules: studentId is a wildcard for invoices but exact for
// health records.
enum class Wildcard { all_means_any, none };

// One matcher field: passes when the value is absent (or the wildcard), else
// the document's field must equal it.
bool field_passes(const FilterValue& value, Wildcard wildcard, const json::value& document, std::string_view key) {
  // This tests presence, not emptiness: a present empty text is still a filter and keeps only
  // documents whose field is "".
  if (!value) return true;
  if (wildcard == Wildcard::all_means_any && *value == "all") return true;
  return text_field_equals(document, key, *value);
}

// Short names for the call sites, so that each matcher line shows which of its fields accept
// "all".
constexpr auto any = Wildcard::all_means_any;
constexpr auto exact = Wildcard::none;

}  // namespace

// There is no conversion between JSON types: a document with status 5 does not equal "5", and a
// null field does not equal "".
bool text_field_equals(const json::value& document, std::string_view key, std::string_view value) {
  const json::object* object = document.if_object();
  if (object == nullptr) return false;
  const json::value* field = object->if_contains(key);
  return field != nullptr && field->is_string() && field->get_string() == value;
}

// Gives the header's templates access to the wildcard rule, since field_passes is local to this
// source file.
bool match_wildcard_field(const FilterValue& value, std::string_view key, const json::value& document) {
  return field_passes(value, any, document, key);
}

// Only status takes "all". An education level of "all" keeps just the documents whose
// educationLevel is literally "all".
bool match_admissions_filters(const FilterValue& status, const FilterValue& education_level,
                              const json::value& document) {
  return field_passes(status, any, document, "status") &&
         field_passes(education_level, exact, document, "educationLevel");
}

bool match_attendance_filters(const FilterValue& date, const FilterValue& class_id, const FilterValue& student_id,
                              const json::value& document) {
  // Wrapping the document in ValueMembers selects the header's template overload instead of
  // calling this function again, so the rule is written once.
  return match_attendance_filters(date, class_id, student_id, ValueMembers(document));
}

// The student is matched exactly, so "all" is no wildcard there, and record_type is looked up
// under the key "type".
bool match_discipline_filters(const FilterValue& student_id, const FilterValue& record_type, const FilterValue& status,
                              const json::value& document) {
  return field_passes(student_id, exact, document, "studentId") && field_passes(record_type, any, document, "type") &&
         field_passes(status, any, document, "status");
}

bool match_graduation_filters(const FilterValue& status, const FilterValue& education_level,
                              const json::value& document) {
  return field_passes(status, any, document, "status") &&
         field_passes(education_level, any, document, "educationLevel");
}

bool match_kind_status_filters(const FilterValue& kind, const FilterValue& status, const json::value& document) {
  return field_passes(kind, any, document, "kind") && field_passes(status, any, document, "status");
}

bool match_invoice_filters(const FilterValue& status, const FilterValue& student_id, const json::value& document) {
  return field_passes(status, any, document, "status") && field_passes(student_id, any, document, "studentId");
}

bool match_exam_result_filters(const FilterValue& exam_id, const FilterValue& student_id, const json::value& document) {
  return field_passes(exam_id, any, document, "examId") && field_passes(student_id, any, document, "studentId");
}

bool match_exam_filters(const FilterValue& kind, const FilterValue& status, const FilterValue& education_level,
                        const json::value& document) {
  return field_passes(kind, any, document, "kind") && field_passes(status, any, document, "status") &&
         field_passes(education_level, any, document, "educationLevel");
}

// Does not use field_passes for kind, because a missing kind needs a default. With kind "profile",
// {} stays and {"kind":"donor"} goes; with "donor" it is the other way round. When kind is absent
// or "all" the default plays no part.
bool match_alumni_filters(const FilterValue& kind, const FilterValue& education_level, const json::value& document) {
  if (kind && *kind != "all") {
    const json::object* object = document.if_object();
    if (object == nullptr) return false;
    if (text_member(*object, "kind").value_or("profile") != *kind) return false;
  }
  return field_passes(education_level, any, document, "educationLevel");
}

bool match_health_filters(const FilterValue& student_id, const FilterValue& record_type, const json::value& document) {
  return field_passes(student_id, exact, document, "studentId") && field_passes(record_type, any, document, "type");
}

bool match_security_filters(const FilterValue& kind, const FilterValue& student_id, const json::value& document) {
  return field_passes(kind, any, document, "kind") && field_passes(student_id, exact, document, "studentId");
}

bool match_programme_filters(const FilterValue& kind, const FilterValue& education_level, const json::value& document) {
  return field_passes(kind, any, document, "kind") && field_passes(education_level, any, document, "educationLevel");
}

bool match_timetable_filters(const FilterValue& class_id, const FilterValue& day, const json::value& document) {
  return field_passes(class_id, any, document, "classId") && field_passes(day, any, document, "day");
}

void filter_by_status(json::array& list, std::string_view status) {
  keep_documents(list, [&](const json::value& document) { return text_field_equals(document, "status", status); });
}
void filter_by_company_project(json::array& list, std::string_view company_id, std::string_view project_id) {
  keep_documents(list, [&](const json::value& document) {
    return text_field_equals(document, "companyId", company_id) && text_field_equals(document, "projectId", project_id);
  });
}

// Reads the field through id_value, so "u1" and {"$oid":"u1"} both match "u1". A document without
// userId, or whose userId gives no id, is dropped.
void filter_by_user_id(json::array& list, std::string_view user_id) {
  keep_documents(list, [&](const json::value& document) {
    const json::object* object = document.if_object();
    const json::value* user = object ? object->if_contains("userId") : nullptr;
    if (user == nullptr) return false;
    auto id = id_value(*user);
    return id && *id == user_id;
  });
}

void filter_queue_by_status(json::array& list) {
  keep_documents(list, [](const json::value& entry) {
    return text_field_equals(entry, "status", "pending") || text_field_equals(entry, "status", "failed");
  });
}

// Drops a document only when its orgId is a string naming another organisation. A missing, null or
// numeric orgId counts as unowned, and an entry that is not an object stays too.
void keep_org_or_unowned(json::array& list, std::string_view org_id) {
  keep_documents(list, [&](const json::value& document) {
    const json::object* object = document.if_object();
    const json::value* org = object ? object->if_contains("orgId") : nullptr;
    return org == nullptr || !org->is_string() || org->get_string() == org_id;
  });
}

// Both conditions must hold for a removal, so a document with the same id in another organisation
// stays.
void remove_org_document_by_id(json::array& list, std::string_view org_id, std::string_view id) {
  keep_documents(list, [&](const json::value& document) {
    return !(has_document_id(document, id) && belongs_to_org(document, org_id));
  });
}

void remove_local_user(json::array& list, std::string_view user_id) {
  keep_documents(list, [&](const json::value& document) {
    const json::object* object = document.if_object();
    if (object == nullptr) return true;
    // The mere presence of id decides which key is tested. {"id":"u1","clerkId":"u2"} goes for
    // "u1" but stays for "u2", and an id that is null or a number keeps the document whatever its
    // clerkId says.
    if (object->contains("id")) return !text_field_equals(document, "id", user_id);
    return !text_field_equals(document, "clerkId", user_id);
  });
}

std::optional<std::int64_t> audit_entry_time(const json::value& entry) {
  const json::object* object = entry.if_object();
  const json::value* timestamp = object ? object->if_contains("timestamp") : nullptr;
  if (timestamp == nullptr || !timestamp->is_string()) return std::nullopt;
  return stored_time_millis(timestamp->get_string());
}

// The cutoff itself is kept: with cutoff 1000, an entry at 999 goes and one at 1000 stays.
// Ownership is tested first, so other organisations' entries stay without their time being read.
void remove_audit_logs_before(json::array& list, std::string_view org_id, std::int64_t cutoff_millis) {
  keep_documents(list, [&](const json::value& document) {
    if (!belongs_to_org(document, org_id)) return true;
    const auto millis = audit_entry_time(document);
    return !millis || *millis >= cutoff_millis;
  });
}

// Negates the three matches as a whole, so one differing or missing field is enough to keep the
// document. Negating each match separately would also remove files that share only the project or
// only the path.
bool is_other_override_file(const json::value& document, std::string_view company_id, std::string_view project_id,
                            std::string_view path) {
  return !(text_field_equals(document, "companyId", company_id) &&
           text_field_equals(document, "projectId", project_id) && text_field_equals(document, "path", path));
}

void remove_override_file(json::array& list, std::string_view company_id, std::string_view project_id,
                          std::string_view path) {
  keep_documents(list, [&](const json::value& document) {
    return is_other_override_file(document, company_id, project_id, path);
  });
}

}  // namespace oak
