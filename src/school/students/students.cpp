#include "school/students/students.hpp"

#include <algorithm>
#include <unordered_set>

#include "store/collection_text.hpp"
#include "lists/iso_time.hpp"
#include "lists/orderings.hpp"
#include "platform/text.hpp"
#include "json/json_members.hpp"
#include "json/member_readers.hpp"
#include "school/levels/education_level.hpp"
#include "school/lookups/enrolment_history.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/school_term/calendar_math.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/settings/school_settings.hpp"
#include "school/students/student_number.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_fields.hpp"
#include "record_life/record_life.hpp"

namespace oak {
namespace {

std::optional<json::object> class_named_by(const AppState& app, std::string_view org_id, const json::object& payload) {
  const json::value* class_id = payload.if_contains("classId");
  if (class_id == nullptr) return std::nullopt;
  auto id = id_value(*class_id);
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
    const std::optional<std::string_view> name = payload_name ? payload_name : text_member(*klass, "name");
    if (name) derived.class_name = std::string(*name);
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
    if (!belongs_to_org(document, org_id)) continue;
    if (auto number = text_member(document, "studentNumber")) numbers.emplace(*number);
  }
  return numbers;
}

// The start of the earliest term the school's records reach: its first
// recorded or calendar term (else the current one), or the term in which its
// earliest pupil started. Fails with the store's text.
Result<std::int64_t> earliest_reached_term_start(const AppState& app, std::string_view org_id,
                                                 const json::object& settings) {
  std::int64_t earliest = earliest_term_start(&settings, now_millis());
  OAK_ASSIGN_OR_RETURN(const json::array students, list_org_documents(app, kSchoolStudents, org_id));
  for (const json::value& student : students) {
    if (!student.is_object()) continue;
    std::optional<std::int64_t> start;
    if (const json::value* history = student.get_object().if_contains(kEnrolmentHistoryKey)) {
      for (const EnrolmentStep& step : enrolment_steps(*history)) start = std::min(start.value_or(step.from), step.from);
    } else if (const std::optional<std::string> entered =
                   entered_at_text(text_member(student, "enrollmentDate"), text_member(student, "createdAt"))) {
      start = document_date_to_millis(*entered);
    }
    if (start) earliest = std::min(earliest, current_academic_term(&settings, *start).start_ms);
  }
  return earliest;
}

// The first moment of the day an `enrollmentDate` names: a day of the
// calendar, alone or with a time of it, by the rule of every stored date
// ("2026-12-17garbage", "2026-9-1" or a 25th hour name no day).
std::optional<std::int64_t> enrolment_day_start(std::string_view text) {
  const std::optional<std::string_view> day = day_of_stored_date(text);
  const std::optional<CalendarDate> date = day ? parse_calendar_date(*day) : std::nullopt;
  return date ? first_millisecond_of(*date) : std::nullopt;
}

// When a pupil entered the school, by the one rule of a create and an
// update: its `enrollmentDate` (a day of the calendar, not before the
// earliest term the school's records reach: no charge reaches before the
// terms the school has), else now.
Result<std::string> entered_on(const AppState& app, std::string_view org_id, const json::object& payload,
                               const json::object& settings) {
  const json::value* given = payload.if_contains("enrollmentDate");
  const std::optional<std::string_view> text = non_blank_text_member(payload, "enrollmentDate");
  if (given == nullptr || given->is_null() || (given->is_string() && !text)) return now_iso_string();
  const std::optional<std::int64_t> first = text ? enrolment_day_start(*text) : std::nullopt;
  if (!first) return fail("enrollmentDate is not a calendar date");
  if (*first < earliest_term_start(&settings, now_millis())) {
    OAK_ASSIGN_OR_RETURN(const std::int64_t earliest, earliest_reached_term_start(app, org_id, settings));
    if (*first < earliest) {
      return fail("enrollmentDate is before the school's first term (" + utc_date_text(earliest) + ")");
    }
  }
  return millis_to_iso_string(*first);
}

// The standings a pupil has: the fee account charges only "active", and
// "graduated" is the graduation mark, so no other text is stored.
constexpr std::string_view kStudentStatuses[] = {"active", "graduated", "withdrawn"};

Status check_status(const json::object& student) {
  if (is_text_among(student.if_contains("status"), kStudentStatuses)) return {};
  return fail("status must be one of active, graduated, withdrawn");
}

// A create builds the student in its fixed key order from the payload and
// the class it names (its name, level and campus); the number is the one
// given, or issued inside the hold in its place.
Status build_student(const AppState& app, const Caller& caller, json::object& document) {
  const json::object payload = std::move(document);
  OAK_ASSIGN_OR_RETURN(json::object settings, load_school_settings(app, caller.company_id));
  const std::string default_level = text_member_or(settings, "defaultLevel", "primary");
  const std::optional<json::object> klass = class_named_by(app, caller.company_id, payload);
  const ClassDerived derived = class_derived_fields(payload, klass, default_level);
  const std::optional<std::string_view> first_name = non_blank_text_member(payload, "firstName");
  if (!first_name) return fail("firstName is required");
  const std::optional<std::string_view> last_name = non_blank_text_member(payload, "lastName");
  if (!last_name) return fail("lastName is required");

  document = record_ids_of(payload);
  document["educationLevel"] = derived.education_level;
  document["studentNumber"] = non_blank_text_member(payload, "studentNumber").value_or("");
  document["firstName"] = *first_name;
  document["lastName"] = *last_name;
  if (const json::value* class_id = payload.if_contains("classId")) document["classId"] = *class_id;
  if (derived.class_name) document["className"] = *derived.class_name;
  if (auto campus = non_blank_text_member(payload, "campusId")) {
    document["campusId"] = *campus;
  } else if (auto class_campus = klass ? text_member(*klass, "campusId") : std::nullopt) {
    document["campusId"] = *class_campus;
  }
  for (std::string_view key : {"guardianName", "guardianPhone", "guardianEmail"}) {
    if (auto text = non_blank_text_member(payload, key)) document[key] = *text;
  }
  for (std::string_view key : {"dateOfBirth", "gender"}) {
    if (const json::value* value = payload.if_contains(key)) document[key] = *value;
  }
  if (auto notes = non_blank_text_member(payload, "notes")) document["notes"] = *notes;
  document["status"] = text_member_or(payload, "status", "active");
  OAK_TRY(check_status(document));
  OAK_ASSIGN_OR_RETURN(const std::string entered, entered_on(app, caller.company_id, payload, settings));
  if (auto date = non_blank_text_member(payload, "enrollmentDate")) document["enrollmentDate"] = *date;
  json::array history;
  history.emplace_back(enrolment_entry(document.if_contains("classId"), text_member_or(document, "status", "active"),
                                       entered));
  document[kEnrolmentHistoryKey] = std::move(history);
  return {};
}

// An update takes the class's name and level when it names a class of the
// organisation, and trims the texts people type.
Status prepare_student(const AppState& app, const Caller& caller, RecordChange change, json::object& document) {
  if (change == RecordChange::created) return build_student(app, caller, document);
  if (document.contains("enrollmentDate")) {
    OAK_ASSIGN_OR_RETURN(const json::object settings, load_school_settings(app, caller.company_id));
    OAK_TRY(entered_on(app, caller.company_id, document, settings));
  }
  if (auto klass = class_named_by(app, caller.company_id, document)) {
    if (auto name = text_member(*klass, "name")) document["className"] = *name;
    document["educationLevel"] = normalize_education_level(text_member(*klass, "educationLevel"), "primary");
  }
  for (std::string_view key : {"studentNumber", "firstName", "lastName", "className", "guardianName", "guardianPhone",
                               "guardianEmail", "notes"}) {
    if (auto value = text_member(document, key)) document[key] = trim_if_valid_utf8(*value);
  }
  return {};
}

// A number not given is issued against the numbers held in the write, read
// from the index, so two parallel creates never issue the same one.
Status issue_student_number(const HeldRecords& held, json::object& student) {
  if (!text_member(student, "studentNumber").value_or("").empty()) return {};
  OAK_ASSIGN_OR_RETURN(student["studentNumber"], next_student_number(held.read, held.caller.company_id));
  return {};
}

Result<std::string> number_not_in(const std::unordered_set<std::string>& taken) {
  auto number = generate_student_number(taken, current_two_digit_year(), [] { return now_millis(); });
  if (!number) return fail("Could not generate a unique student number. Try again.");
  return *number;
}

constexpr std::string_view kStudentNumberField[] = {"studentNumber"};

// A changed `enrollmentDate` moves the pupil's start to its day (the step in
// force then begins at it), in `stored` as the rest of the update reads it,
// so the record and the charges say one thing. No ended term's charge moves:
// a start moved out of its term is refused when either day is before the
// current term, and so is one on or after the pupil's next recorded change
// of class or status (the history keeps every step after the start).
Status move_start(const HeldRecords& held, const json::object& student, json::object& stored) {
  const std::optional<std::string_view> given = non_blank_text_member(student, "enrollmentDate");
  if (!given || given == non_blank_text_member(stored, "enrollmentDate")) return {};
  const std::optional<std::int64_t> start = enrolment_day_start(*given);
  if (!start) return fail("enrollmentDate is not a calendar date");
  const json::array history = enrolment_history_of(stored);
  const std::vector<EnrolmentStep> steps = enrolment_steps(json::value(history));
  const std::int64_t was = steps.empty() ? *start : steps.front().from;
  if (utc_date_text(was) == utc_date_text(*start)) return {};
  if (steps.size() > 1 && utc_date_text(*start) >= utc_date_text(steps[1].from)) {
    return fail("enrollmentDate must be before the pupil's next recorded change of class or status (" +
                utc_date_text(steps[1].from) + ")");
  }
  OAK_ASSIGN_OR_RETURN(const json::object settings, load_school_settings(held.app, held.caller.company_id));
  const std::int64_t term_start = current_academic_term(&settings, now_millis()).start_ms;
  const bool same_term = current_academic_term(&settings, was).id == current_academic_term(&settings, *start).id;
  if (!same_term && std::min(was, *start) < term_start) {
    return fail("enrollmentDate cannot move a start into or out of an ended term (the current term began " +
                utc_date_text(term_start) + ")");
  }
  stored[kEnrolmentHistoryKey] = history_started_at(history, millis_to_iso_string(*start));
  return {};
}

// The program's record of an update: a change of class or status goes into
// the enrolment history at the program's time (the fee account reads it),
// and a change of status into `statusChangedAt`.
Status record_enrolment(const HeldRecords& held, json::object& student) {
  if (held.stored == nullptr || !held.stored->is_object()) return {};
  json::object stored = held.stored->get_object();
  // A standing kept as it was stored is no change (an older record's).
  const json::value* status = student.if_contains("status");
  const json::value* was = stored.if_contains("status");
  if (status == nullptr ? was != nullptr : was == nullptr || *status != *was) OAK_TRY(check_status(student));
  OAK_TRY(move_start(held, student, stored));
  const std::string clock = now_iso_string();
  std::string now = clock;
  // A change made before the pupil's recorded start stands from that start,
  // in place of the starting step.
  if (const json::value* kept = stored.if_contains(kEnrolmentHistoryKey); kept != nullptr && kept->is_array()) {
    for (const json::value& entry : kept->get_array()) {
      if (const std::optional<std::string_view> from = text_member(entry, "from"); from && *from > now) now = *from;
    }
  }
  if (text_member(student, "status") != text_member(stored, "status")) student["statusChangedAt"] = now;
  record_enrolment_change(student, stored, now, now != clock);
  return {};
}

// The program's own records of a pupil: no patch sets them.
constexpr std::string_view kStudentProtected[] = {kEnrolmentHistoryKey, "statusChangedAt"};

template <bool Graduated>
Status record_mark(const HeldRecords&, json::object& student) {
  const std::optional<std::string> before(text_member(student, "status"));
  record_graduation_mark(student, Graduated, now_iso_string());
  if (before != text_member(student, "status")) student["statusChangedAt"] = now_iso_string();
  return {};
}

// An update that writes only the mark into the pupil's history.
template <bool Graduated>
const RecordKind kMarkKind{.collection = kSchoolStudents,
                           .word = "student",
                           .protected_keys = kStudentProtected,
                           .after_merge = &record_mark<Graduated>};

}  // namespace

Status record_graduation_of(const AppState& app, const Caller& caller, std::string_view student_id, bool graduated) {
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> student, lookup_record(app, caller, kStudentKind, student_id));
  if (!student) return {};  // a pupil deleted since: nothing is charged to it
  const RecordKind& kind = graduated ? kMarkKind<true> : kMarkKind<false>;
  OAK_TRY(update_record(app, caller, kind, student_id, json::value(json::object())));
  return {};
}

const RecordKind kStudentKind{.collection = kSchoolStudents,
                              .word = "student",
                              .protected_keys = kStudentProtected,
                              .held_fields = kStudentNumberField,
                              .prepare = &prepare_student,
                              .check_insert = &issue_student_number,
                              .after_merge = &record_enrolment};

Result<std::string> next_student_number(const json::array& students, std::string_view org_id) {
  return number_not_in(numbers_in_use(students, org_id));
}

Result<std::string> next_student_number(const CollectionText& students, std::string_view org_id) {
  std::unordered_set<std::string> numbers;
  for (std::size_t position : org_positions(students, org_id)) {
    const IndexedMembers student(students.index(), students.text(), position);
    if (auto number = student.text("studentNumber")) numbers.emplace(*number);
  }
  return number_not_in(numbers);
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
