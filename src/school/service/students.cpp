#include "school/service/students.hpp"

#include <unordered_set>

#include "db/collection_store.hpp"
#include "lists/orderings.hpp"
#include "platform/text.hpp"
#include "json/json_members.hpp"
#include "school/service/education_level.hpp"
#include "school/service/org_lookup.hpp"
#include "school/service/school_settings.hpp"
#include "school/service/student_number.hpp"
#include "core/ids.hpp"
#include "store_util/record_fields.hpp"
#include "store_util/org_document_texts.hpp"
#include "store_util/org_documents.hpp"
#include "store_util/record_life.hpp"

namespace oak {
namespace {

std::optional<json::object> class_named_by(const AppState& app, std::string_view org_id, const json::object& payload) {
  const json::value* class_id = payload.if_contains("classId");
  if (class_id == nullptr) return std::nullopt;
  auto id = parse_object_id(*class_id);
  if (!id) return std::nullopt;
  return find_org_document(app, kSchoolClasses, org_id, *id);
}

struct ClassDerived {
  std::optional<std::string> class_name;
  std::string education_level;
};

ClassDerived class_derived_fields(const json::object& payload, const std::optional<json::object>& klass,
                                  std::string_view default_level) {
  ClassDerived derived;
  const std::optional<std::string_view> payload_name = text_member(payload, "className");
  const std::optional<std::string_view> payload_level = text_member(payload, "educationLevel");
  if (klass) {
    if (payload_name) {
      derived.class_name = std::string(*payload_name);
    } else if (const std::optional<std::string_view> name = text_member(*klass, "name")) {
      derived.class_name = std::string(*name);
    }
    const std::optional<std::string_view> class_level = text_member(*klass, "educationLevel");
    derived.education_level = normalize_education_level(class_level ? class_level : payload_level, default_level);
  } else {
    if (payload_name) derived.class_name = std::string(*payload_name);
    derived.education_level = std::string(payload_level.value_or(default_level));
  }
  return derived;
}

int current_two_digit_year() {
  const std::string now = now_iso_string();
  return (now[2] - '0') * 10 + (now[3] - '0');
}

std::unordered_set<std::string> numbers_in_use(const json::array& documents, std::string_view org_id) {
  std::unordered_set<std::string> numbers;
  for (const auto& document : documents) {
    if (!belongs_to_org(document, org_id) || !document.is_object()) continue;
    if (const std::optional<std::string_view> number = text_member(document, "studentNumber")) numbers.emplace(*number);
  }
  return numbers;
}

// A created student's document, in its key order: the class's name and
// level when the payload names a class of the organisation, the number
// given or "" until the held records settle it.
Status build_student(const AppState& app, const Caller& caller, json::object& document) {
  const json::object payload = std::move(document);
  const std::string_view org_id = caller.company_id;
  OAK_ASSIGN_OR_RETURN(json::object settings, load_school_settings(app, org_id));
  const std::string default_level(text_member(settings, "defaultLevel").value_or("primary"));
  const std::optional<json::object> klass = class_named_by(app, org_id, payload);
  const ClassDerived derived = class_derived_fields(payload, klass, default_level);
  if (!non_blank_text_member(payload, "firstName")) return fail("firstName is required");
  if (!non_blank_text_member(payload, "lastName")) return fail("lastName is required");

  document = json::object();
  document["_id"] = payload.at("_id");
  document["orgId"] = payload.at("orgId");
  document["educationLevel"] = derived.education_level;
  document["studentNumber"] = non_blank_text_member(payload, "studentNumber").value_or("");
  document["firstName"] = *non_blank_text_member(payload, "firstName");
  document["lastName"] = *non_blank_text_member(payload, "lastName");
  if (const json::value* class_id = payload.if_contains("classId")) document["classId"] = *class_id;
  if (derived.class_name) document["className"] = *derived.class_name;
  if (auto campus = non_blank_text_member(payload, "campusId")) {
    document["campusId"] = *campus;
  } else if (klass) {
    if (const std::optional<std::string_view> campus = text_member(*klass, "campusId")) document["campusId"] = *campus;
  }
  for (std::string_view key : {"guardianName", "guardianPhone", "guardianEmail"}) {
    if (auto text = non_blank_text_member(payload, key)) document[key] = *text;
  }
  for (std::string_view key : {"dateOfBirth", "gender"}) {
    if (const json::value* value = payload.if_contains(key)) document[key] = *value;
  }
  if (auto notes = non_blank_text_member(payload, "notes")) document["notes"] = *notes;
  document["status"] = text_member(payload, "status").value_or("active");
  reserve_time_stamps(document);
  return {};
}

// A student without a given number gets one that none of the held records
// holds, so two writers never hand out the same number.
Status issue_student_number(const HeldRecords& held, json::object& student) {
  if (text_member(student, "studentNumber") != "") return {};
  OAK_ASSIGN_OR_RETURN(student["studentNumber"], next_student_number(held.documents, held.caller.company_id));
  return {};
}

// A create builds the student's document; an update takes the class's name
// and level when it names a class of the organisation, and trims the texts
// people type.
Status prepare_student(const AppState& app, const Caller& caller, RecordChange change, json::object& patch) {
  if (change == RecordChange::created) return build_student(app, caller, patch);
  if (auto klass = class_named_by(app, caller.company_id, patch)) {
    if (const std::optional<std::string_view> name = text_member(*klass, "name")) patch["className"] = *name;
    patch["educationLevel"] = normalize_education_level(text_member(*klass, "educationLevel"), "primary");
  }
  for (std::string_view key : {"studentNumber", "firstName", "lastName", "className", "guardianName", "guardianPhone",
                               "guardianEmail", "notes"}) {
    if (const std::optional<std::string_view> text = text_member(patch, key)) patch[key] = trim_if_valid_utf8(*text);
  }
  return {};
}

}  // namespace

const RecordKind kStudentKind{
    .collection = kSchoolStudents,
    .word = "student",
    .prepare = &prepare_student,
    .check_insert = &issue_student_number,
};

Result<std::string> next_student_number(const json::array& students, std::string_view org_id) {
  auto number = generate_student_number(numbers_in_use(students, org_id), current_two_digit_year(),
                                        [] { return now_millis(); });
  if (!number) return fail("Could not generate a unique student number. Try again.");
  return *number;
}

Result<JsonTextArray> list_students(const AppState& app, std::string_view org_id, std::optional<std::string> status) {
  // The list is the hot read of the school: it is filtered and ordered on
  // the indexed fields and answered with the documents' stored text.
  constexpr std::string_view kFields[] = {"status", "lastName", "firstName"};
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts students,
                       list_org_document_texts(app, kStudentKind.collection, org_id, kFields));
  if (status && *status != "all") {
    std::erase_if(students.positions,
                  [&](std::size_t position) { return !students.member(position, "status").is_string(*status); });
  }
  students.sort(kLastFirstNameAsc);
  return students.texts();
}

}  // namespace oak
