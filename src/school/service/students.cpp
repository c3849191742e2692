/*
 * Creates, lists and numbers an organisation's students and adjusts the patch of a student update.
 * create_student loads the settings and the class, derives the fields that depend on them, checks
 * the names and builds the document; only then does it open the collection, where the number is
 * settled and the student appended in one modification. Both next_student_number forms collect the
 * numbers in use and hand them to number_not_in.
 */
#include "school/service/students.hpp"

#include <unordered_set>

#include "db/collection_store.hpp"
#include "db/collection_text.hpp"
#include "db/document_edits.hpp"
#include "lists/orderings.hpp"
#include "platform/text.hpp"
#include "json/json_members.hpp"
#include "school/service/education_level.hpp"
#include "school/service/org_lookup.hpp"
#include "store_util/school_changes.hpp"
#include "school/service/school_settings.hpp"
#include "school/service/student_number.hpp"
#include "core/ids.hpp"
#include "store_util/org_document_texts.hpp"
#include "store_util/org_documents.hpp"
#include "store_util/record_life.hpp"

namespace oak {
namespace {

const json::value* string_member(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  return value != nullptr && value->is_string() ? value : nullptr;
}

// None covers a missing or malformed classId, an unknown class and a failed read alike; the
// callers then go on without a class.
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

// Name and level follow opposite precedence when a class is found: the payload's className wins
// over the class's name, but the class's level wins over the payload's. With a payload of "P5
// Blue" and "secondary" and a class "P5" at "primary", the name is "P5 Blue" and the level is
// normalised from "primary". Without a class the payload's level is kept as written, and
// default_level is used only when the payload has no level text.
ClassDerived class_derived_fields(const json::object& payload, const std::optional<json::object>& klass,
                                  std::string_view default_level) {
  ClassDerived derived;
  const json::value* payload_name = string_member(payload, "className");
  const json::value* payload_level = string_member(payload, "educationLevel");
  if (klass) {
    if (payload_name != nullptr) {
      derived.class_name = std::string(payload_name->get_string());
    } else if (const json::value* name = string_member(*klass, "name")) {
      derived.class_name = std::string(name->get_string());
    }
    const json::value* class_level = string_member(*klass, "educationLevel");
    derived.education_level =
        normalize_education_level(class_level != nullptr ? class_level : payload_level, default_level);
  } else {
    if (payload_name != nullptr) derived.class_name = std::string(payload_name->get_string());
    derived.education_level =
        payload_level != nullptr ? std::string(payload_level->get_string()) : std::string(default_level);
  }
  return derived;
}

int current_two_digit_year() {
  const std::string now = now_iso_string();
  // Characters 2 and 3 of the ISO time are the last two digits of the year: 2031 gives 3 * 10 + 1
  // = 31.
  return (now[2] - '0') * 10 + (now[3] - '0');
}

std::unordered_set<std::string> numbers_in_use(const json::array& documents, std::string_view org_id) {
  std::unordered_set<std::string> numbers;
  for (const auto& document : documents) {
    // Numbers of other organisations are skipped, so a generated number is unique only within its
    // own.
    if (!belongs_to_org(document, org_id) || !document.is_object()) continue;
    if (const json::value* number = string_member(document.get_object(), "studentNumber")) {
      numbers.emplace(number->get_string());
    }
  }
  return numbers;
}

// firstName and lastName must already be known to be non-blank, because both optionals are
// dereferenced untested. Keys are stored in the order they are set here.
json::object new_student_document(const json::object& payload, std::string_view org_id, const ClassDerived& derived,
                                  const std::optional<json::object>& klass) {
  json::object doc;
  doc["_id"] = new_random_id();
  doc["orgId"] = std::string(org_id);
  doc["educationLevel"] = derived.education_level;
  doc["studentNumber"] = "";  // filled once the number is known, keeping its place
  doc["firstName"] = *non_blank_text_member(payload, "firstName");
  doc["lastName"] = *non_blank_text_member(payload, "lastName");
  if (const json::value* class_id = payload.if_contains("classId")) doc["classId"] = *class_id;
  if (derived.class_name) doc["className"] = *derived.class_name;
  // The payload's campus wins, then the class's; with neither, the key is left out.
  if (auto campus = non_blank_text_member(payload, "campusId")) {
    doc["campusId"] = *campus;
  } else if (klass) {
    if (const json::value* class_campus = string_member(*klass, "campusId")) doc["campusId"] = *class_campus;
  }
  for (std::string_view key : {"guardianName", "guardianPhone", "guardianEmail"}) {
    if (auto text = non_blank_text_member(payload, key)) doc[key] = *text;
  }
  // These are copied whatever their type, so a null is stored as null, unlike the guardian texts,
  // which are left out when blank.
  for (std::string_view key : {"dateOfBirth", "gender"}) {
    if (const json::value* value = payload.if_contains(key)) doc[key] = *value;
  }
  if (auto notes = non_blank_text_member(payload, "notes")) doc["notes"] = *notes;
  const json::value* status = string_member(payload, "status");
  doc["status"] = status != nullptr ? *status : json::value("active");
  doc["createdAt"] = now_iso_string();
  doc["updatedAt"] = now_iso_string();
  return doc;
}

// An update takes the class's name and level when it names a class of the
// organisation, and trims the texts people type.
Status prepare_student_patch(const AppState& app, const Caller& caller, RecordChange change, json::object& patch) {
  if (change != RecordChange::updated) return {};
  // Here the class's name replaces a className in the patch, the reverse of creation. A patch
  // whose classId finds no class keeps its own className and educationLevel.
  if (auto klass = class_named_by(app, caller.company_id, patch)) {
    if (const json::value* name = string_member(*klass, "name")) patch["className"] = *name;
    // The default is the fixed text "primary", not the defaultLevel of the settings that creation
    // uses.
    patch["educationLevel"] = normalize_education_level(string_member(*klass, "educationLevel"), "primary");
  }
  // Trimming comes after the class step, so a name taken from the class is trimmed too. Keys
  // missing from the patch are not added, and a null stays null.
  for (std::string_view key : {"studentNumber", "firstName", "lastName", "className", "guardianName", "guardianPhone",
                               "guardianEmail", "notes"}) {
    if (const json::value* value = string_member(patch, key)) patch[key] = trim_if_valid_utf8(value->get_string());
  }
  return {};
}


Result<std::string> number_not_in(const std::unordered_set<std::string>& taken) {
  auto number = generate_student_number(taken, current_two_digit_year(), [] { return now_millis(); });
  if (!number) return fail("Could not generate a unique student number. Try again.");
  return *number;
}

}  // namespace

const RecordKind kStudentKind{.collection = kSchoolStudents, .word = "student", .prepare = prepare_student_patch};

Result<std::string> next_student_number(const json::array& students, std::string_view org_id) {
  return number_not_in(numbers_in_use(students, org_id));
}

Result<std::string> next_student_number(const CollectionText& students, std::string_view org_id) {
  std::unordered_set<std::string> numbers;
  // Without a slot for studentNumber the loop does not run and no number counts as taken, so the
  // caller has to open the collection with that field indexed, as create_student does through
  // kNumberField.
  const std::optional<std::size_t> slot = students.slot_of("studentNumber");
  for (std::size_t position = 0; slot && position < students.size(); ++position) {
    if (!belongs_to_org(students, position, org_id)) continue;
    const IndexedMember number = students.member_in_slot(position, *slot);
    if (number.kind == IndexedMember::Kind::text) {
      numbers.emplace(number.text);
    } else if (number.kind == IndexedMember::Kind::json) {
      // An escaped text: its characters.
      const json::value value = number.value();
      if (value.is_string()) numbers.emplace(value.get_string());
    }
  }
  return number_not_in(numbers);
}

Result<JsonTextArray> list_students(const AppState& app, std::string_view org_id, std::optional<std::string> status) {
  // The list is the hot read of the school: it is filtered and ordered on
  // the indexed fields and answered with the documents' stored text.
  constexpr std::string_view kFields[] = {"status", "lastName", "firstName"};
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts students,
                       list_org_document_texts(app, kStudentKind.collection, org_id, kFields));
  // No status and the text "all" both keep every student; otherwise the status must match exactly.
  if (status && *status != "all") {
    std::erase_if(students.positions,
                  [&](std::size_t position) { return !students.member(position, "status").is_string(*status); });
  }
  // The order rests on lastName and firstName, which is why kFields names them beside status.
  students.sort(kLastFirstNameAsc);
  return students.texts();
}

Result<json::object> create_student(const AppState& app, std::string_view org_id, const json::value& input) {
  if (!input.is_object()) return fail("Invalid student payload");
  const json::object& payload = input.get_object();
  OAK_ASSIGN_OR_RETURN(json::object settings, load_school_settings(app, org_id));
  const json::value* default_value = string_member(settings, "defaultLevel");
  const std::string default_level = default_value != nullptr ? std::string(default_value->get_string()) : "primary";
  const std::optional<json::object> klass = class_named_by(app, org_id, payload);
  const ClassDerived derived = class_derived_fields(payload, klass, default_level);
  // These checks must stay ahead of new_student_document, which dereferences both names.
  if (!non_blank_text_member(payload, "firstName")) return fail("firstName is required");
  if (!non_blank_text_member(payload, "lastName")) return fail("lastName is required");

  json::object document = new_student_document(payload, org_id, derived, klass);
  const std::optional<std::string_view> given_number = non_blank_text_member(payload, "studentNumber");
  // The numbers in use are read from the index of the held collection; the
  // other students are written back as their stored bytes.
  constexpr std::string_view kNumberField[] = {"studentNumber"};
  // The lambda works on document by reference, so the number set inside it is also in what is
  // queued after the write and in the returned object.
  OAK_TRY(modify_collection(
      app.db_dir(), kSchoolStudents, kNumberField,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        if (given_number) {
          document["studentNumber"] = *given_number;
        } else {
          // A failure returns before the append, so no student is added without a number.
          OAK_ASSIGN_OR_RETURN(document["studentNumber"], next_student_number(read, org_id));
        }
        edits.append(document);
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_upsert(app, org_id, kSchoolStudents, document); }}));
  return document;
}

}  // namespace oak
