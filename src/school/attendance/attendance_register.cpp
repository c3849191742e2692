#include "school/attendance/attendance_register.hpp"

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/change_times.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "store/document_edits.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "school/lookups/enrolment_history.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/school_term/calendar_math.hpp"
#include "record_life/reading_org.hpp"
#include "record_life/record_fields.hpp"
#include "org_documents/school_changes.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_life.hpp"
#include "json/json_members.hpp"
#include "json/member_readers.hpp"
#include "platform/text.hpp"
#include "sync/engine/incoming_ids.hpp"
#include "sync/engine/marks_of_one_day.hpp"
#include "sync/engine/natural_splits.hpp"

namespace oak {
namespace {

// One entry of an upsert, checked before the register is read.
struct AttendanceEntry {
  const json::object* input;
  std::string student_id;
  std::string date;
  std::optional<std::string> class_id;
  bool class_taken = false;  // the class is the pupil's that day, the user named none
};

Result<AttendanceEntry> read_entry(const json::value& input) {
  if (!input.is_object()) return fail("Invalid attendance payload");
  const json::object& object = input.get_object();
  // The pupil and the class are ids in any spelling; a blank class is none.
  std::optional<std::string> student_id = given_id_member(object, "studentId");
  if (!student_id) return fail("studentId is required");
  OAK_ASSIGN_OR_RETURN(std::string date, required_date(object, "date"));
  return AttendanceEntry{&object, *std::move(student_id), std::move(date), given_id_member(object, "classId")};
}

// The signed-in user as the register records it: never the password hash.
json::object recorded_by(const json::object& user) {
  json::object who;
  for (std::string_view key : {"id", "username", "email", "firstName", "lastName", "companyId", "metadata",
                               "createdAt"}) {
    const json::value* value = user.if_contains(key);
    const bool always = key == "id" || key == "email" || key == "createdAt";
    if (value != nullptr && !value->is_null()) {
      who[key] = *value;
    } else if (always) {
      who[key] = "";
    }
  }
  return who;
}

std::string identity_key(std::string_view student_id, std::string_view date) {
  std::string key = canonical_id_text(trim_if_valid_utf8(student_id));
  key.push_back('\0');
  key.append(date);
  return key;
}

// The members the upsert reads from the held register.
constexpr std::string_view kRegisterFields[] = {"studentId", "date", "classId", "classTaken"};

// The register's records an upsert changes or adds, staged over the held
// read: a record changed twice in one upsert is changed again from its
// changed form, and only the changed records are ever made values.
class StagedRegister {
 public:
  explicit StagedRegister(const CollectionText& read) : read_(read) {}

  std::size_t stored_count() const { return read_.size() + added_.size(); }

  // The record at `position` (of the read, or added after it) as changed so far.
  json::object& record(std::size_t position) {
    if (position >= read_.size()) return added_[position - read_.size()];
    auto [found, is_new] = changed_.try_emplace(position);
    if (is_new) found->second = read_.document(position).get_object();
    return found->second;
  }

  // Whether the record's `classId` is the text `class_id`: a record this
  // upsert changed on its changed form, a read one on its text.
  bool has_class(std::size_t position, std::string_view class_id) const {
    if (const json::object* record = staged(position)) {
      return mark_id_member(ValueMembers(*record), "classId") == class_id;
    }
    // A stored record of an older release may spell the id otherwise.
    const std::optional<std::string_view> stored = IndexedMembers(read_.index(), read_.text(), position).text("classId");
    return stored && canonical_id_text(trim_if_valid_utf8(*stored)) == class_id;
  }

  // Whether the record names no class (absent, null or blank).
  bool has_no_class(std::size_t position) const {
    if (const json::object* record = staged(position)) return !names_class(ValueMembers(*record));
    return !names_class(IndexedMembers(read_.index(), read_.text(), position));
  }

  // Whether the record's class was taken by the program, not named by a user.
  bool has_class_taken(std::size_t position) const {
    if (const json::object* record = staged(position)) return ValueMembers(*record).flag(kClassTakenKey);
    return IndexedMembers(read_.index(), read_.text(), position).flag(kClassTakenKey);
  }

  void add(json::object record) { added_.push_back(std::move(record)); }

  void stage(DocumentEdits& edits) {
    for (auto& [position, record] : changed_) edits.replace(position, std::move(record));
    for (json::object& record : added_) edits.append(std::move(record));
  }

 private:
  // The record as this upsert changed or added it; none for one it left as read.
  const json::object* staged(std::size_t position) const {
    if (position >= read_.size()) return &added_[position - read_.size()];
    auto found = changed_.find(position);
    return found == changed_.end() ? nullptr : &found->second;
  }

  const CollectionText& read_;
  std::map<std::size_t, json::object> changed_;
  std::vector<json::object> added_;
};

// The organisation's records of the entries' dates by student and date, in
// stored order, so a class register finds each of its records without a
// scan of the whole register per entry.
class RegisterIndex {
 public:
  RegisterIndex(const CollectionText& read, std::string_view org_id, const std::vector<AttendanceEntry>& entries) {
    std::unordered_set<std::string_view> dates;
    for (const AttendanceEntry& entry : entries) dates.insert(entry.date);
    for (std::size_t i = 0; i < read.size(); ++i) {
      const IndexedMembers record(read.index(), read.text(), i);
      const std::string_view date = record.text("date").value_or("");
      if (!dates.contains(date)) continue;
      const std::optional<std::string_view> student = record.text("studentId");
      if (!student || !belongs_to_org(read, i, org_id)) continue;
      positions_[identity_key(*student, date)].push_back(i);
    }
  }

  // The first record of the student and date, and of the class when the
  // entry names one.
  std::optional<std::size_t> find(const StagedRegister& records, const AttendanceEntry& entry) const {
    auto found = positions_.find(identity_key(entry.student_id, entry.date));
    if (found == positions_.end()) return std::nullopt;
    for (std::size_t position : found->second) {
      if (!entry.class_id || records.has_class(position, *entry.class_id)) return position;
    }
    return std::nullopt;
  }

  // The first record of the student and date that names no class, or whose
  // class the program took (from an older copy of the pupil's history).
  std::optional<std::size_t> find_to_fold(const StagedRegister& records, const AttendanceEntry& entry) const {
    auto found = positions_.find(identity_key(entry.student_id, entry.date));
    if (found == positions_.end()) return std::nullopt;
    for (std::size_t position : found->second) {
      if (records.has_no_class(position) || records.has_class_taken(position)) return position;
    }
    return std::nullopt;
  }

  void add(const AttendanceEntry& entry, std::size_t position) {
    positions_[identity_key(entry.student_id, entry.date)].push_back(position);
  }

 private:
  std::unordered_map<std::string, std::vector<std::size_t>> positions_;
};

json::object new_record(const AttendanceEntry& entry, std::string_view org_id, const json::object& who) {
  const json::object& input = *entry.input;
  json::object record;
  record["_id"] = nullptr;  // first among the members; given below
  record["orgId"] = std::string(org_id);
  record["studentId"] = entry.student_id;
  record["date"] = entry.date;
  record["status"] = text_member_or(input, "status", "present");
  record["method"] = text_member_or(input, "method", "manual");
  record["recordedBy"] = who;
  record["createdAt"] = now_iso_string();
  if (entry.class_id) record["classId"] = *entry.class_id;
  if (entry.class_taken) record[kClassTakenKey] = true;
  // One mark per pupil, date and class: the id every device gives it.
  record["_id"] = natural_or_new_id(kSchoolAttendance, record, org_id);
  for (std::string_view key : {"subjectId", "notes"}) {
    if (const json::value* value = input.if_contains(key)) record[key] = *value;
  }
  return record;
}

void change_record(json::object& record, const AttendanceEntry& entry, const json::object& who) {
  const json::object& input = *entry.input;
  record["status"] = text_member_or(input, "status", "present");
  record["method"] = text_member_or(input, "method", "manual");
  if (const json::value* notes = input.if_contains("notes")) record["notes"] = *notes;
  record["recordedBy"] = who;
  // The time of the change, the program's own (a mark keeps no `updatedAt`):
  // of two devices' corrections of one mark, the later wins.
  record[kChangedAtKey] = now_iso_string();
  if (!entry.class_taken) record.erase(kClassTakenKey);
}

// The school's pupils by id, each with what its enrolment history is read
// from: an entry must name one of them.
using Pupils = std::unordered_map<std::string, json::object>;
Result<Pupils> school_pupils(const AppState& app, const Caller& caller) {
  constexpr std::string_view kFields[] = {"_id",       "classId",         "status",          "enrollmentDate",
                                          "createdAt", "statusChangedAt", kEnrolmentHistoryKey};
  OAK_ASSIGN_OR_RETURN(json::array students, list_org_document_fields(app, kSchoolStudents, caller.company_id,
                                                                      kFields, json::storage_ptr()));
  Pupils known;
  for (json::value& student : students) {
    const std::optional<std::string> id = id_member(student, "_id");
    if (id && student.is_object()) known.try_emplace(canonical_id_text(*id), std::move(student.get_object()));
  }
  return known;
}

// The class the pupil was in on `date` by its enrolment history: the step in
// force at the day's end, the first step for a day before the history
// begins (a pupil typed in after its first days at the school); none when
// the step names no class.
std::optional<std::string> class_on_day(const json::object& pupil, std::string_view date) {
  const std::optional<CalendarDate> day = parse_calendar_date(date);
  const std::optional<std::int64_t> start = day ? first_millisecond_of(*day) : std::nullopt;
  const std::vector<EnrolmentStep> steps = enrolment_steps(json::value(enrolment_history_of(pupil)));
  if (!start || steps.empty()) return std::nullopt;
  std::optional<std::string> klass = steps.front().class_id;
  for (const EnrolmentStep& step : steps) {
    if (step.from < *start + kMillisPerDay) klass = step.class_id;
  }
  if (!klass) return std::nullopt;
  const std::string trimmed = trim_if_valid_utf8(*klass);
  return trimmed.empty() ? std::nullopt : std::optional<std::string>(canonical_id_text(trimmed));
}

// An entry read and checked against the school's pupils; one that names no
// class is of the pupil's class that day, so it is the class's mark.
Result<AttendanceEntry> read_pupil_entry(const json::value& input, const Pupils& pupils) {
  OAK_ASSIGN_OR_RETURN(AttendanceEntry entry, read_entry(input));
  const auto pupil = pupils.find(entry.student_id);
  if (pupil == pupils.end()) return fail("Student not found");
  if (!entry.class_id) {
    entry.class_id = class_on_day(pupil->second, entry.date);
    entry.class_taken = entry.class_id.has_value();
  }
  return entry;
}

// Upserts the entries into the register in one read-modify-write; gives the
// records as stored, in the entries' order.
Result<std::vector<json::object>> upsert_entries(const AppState& app, const Caller& caller,
                                                 const std::vector<AttendanceEntry>& entries) {
  const json::object who = recorded_by(caller.user);
  std::vector<json::object> stored;
  std::vector<std::string> made;  // the ids of the marks new to the register
  std::vector<std::string> folded;  // the ids of marks folded into another class's
  // Written from the old text: only the class's records are made values.
  OAK_TRY(modify_collection(
      app.db_dir(), kSchoolAttendance, kRegisterFields,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        stored.clear();
        made.clear();
        folded.clear();
        StagedRegister records(read);
        RegisterIndex index(read, caller.company_id, entries);
        for (const AttendanceEntry& entry : entries) {
          if (std::optional<std::size_t> position = index.find(records, entry)) {
            json::object& record = records.record(*position);
            change_record(record, entry, who);
            stored.push_back(record);
          } else if (std::optional<std::size_t> to_fold =
                         entry.class_id ? index.find_to_fold(records, entry) : std::nullopt) {
            // The pupil's mark of the day taken without its class, or of a
            // class taken before, becomes the class's mark.
            json::object& record = records.record(*to_fold);
            folded.push_back(id_member(record, "_id").value_or(""));
            record["studentId"] = entry.student_id;
            record["classId"] = *entry.class_id;
            if (entry.class_taken) record[kClassTakenKey] = true;
            record["_id"] = natural_or_new_id(kSchoolAttendance, record, caller.company_id);
            change_record(record, entry, who);
            stored.push_back(record);
            made.push_back(std::string(record.at("_id").as_string()));
          } else {
            index.add(entry, records.stored_count());
            stored.push_back(new_record(entry, caller.company_id, who));
            made.push_back(std::string(stored.back().at("_id").as_string()));
            records.add(stored.back());
          }
        }
        records.stage(edits);
        return WriteBack::yes;
      },
      {.after_write = [&] {
        for (const std::string& id : folded) {
          if (!id.empty()) queue_delete(app, caller.company_id, kSchoolAttendance, id);
        }
        for (const json::object& record : stored) queue_upsert(app, caller.company_id, kSchoolAttendance, record);
        // A mark deleted and taken again has its id again: it is a new mark.
        revive_remade_records(app.db_dir(), caller.company_id, kSchoolAttendance, made);
      }}));
  return stored;
}

}  // namespace

Result<json::object> upsert_attendance(const AppState& app, const Caller& caller, const json::value& input) {
  OAK_TRY(read_entry(input));  // the payload's own faults first
  OAK_ASSIGN_OR_RETURN(const Pupils pupils, school_pupils(app, caller));
  OAK_ASSIGN_OR_RETURN(AttendanceEntry entry, read_pupil_entry(input, pupils));
  OAK_ASSIGN_OR_RETURN(std::vector<json::object> stored, upsert_entries(app, caller, {entry}));
  return std::move(stored.front());
}

Result<json::object> bulk_upsert_attendance(const AppState& app, const Caller& caller, const json::array& entries) {
  OAK_ASSIGN_OR_RETURN(const Pupils pupils, school_pupils(app, caller));
  std::vector<AttendanceEntry> valid;
  std::optional<std::string> failure;
  for (const json::value& input : entries) {
    Result<AttendanceEntry> entry = read_pupil_entry(input, pupils);
    if (!entry) {
      failure = entry.error();
      break;
    }
    valid.push_back(std::move(*entry));
  }
  std::unordered_set<std::string> kept;  // the records stored: an entry repeated changes one
  if (!valid.empty()) {
    OAK_ASSIGN_OR_RETURN(const std::vector<json::object> stored, upsert_entries(app, caller, valid));
    for (const json::object& record : stored) kept.insert(id_member(record, "_id").value_or(""));
  }
  if (failure) return fail(*failure);
  return json::object{{"count", static_cast<std::int64_t>(kept.size())}};
}

const RecordKind kAttendanceKind{
    .collection = kSchoolAttendance, .word = "attendance", .not_found_name = "Attendance record"};

Result<json::array> attendance_matching(const AppState& app, const Caller& caller, const AttendanceFilters& filters) {
  OAK_ASSIGN_OR_RETURN(json::array records, list_org_documents(app, kSchoolAttendance, caller.company_id));
  // A pupil's day is one mark: one of no class beside a class's is passed over.
  const DaysWithClassMarks days = DaysWithClassMarks::of([&](const auto& use) {
    for (const json::value& record : records) {
      if (match_attendance_filters(filters.date, std::nullopt, filters.student_id, record)) use(ValueMembers(record));
    }
  });
  keep_documents(records, [&](const json::value& record) {
    return days.counted(ValueMembers(record)) &&
           match_attendance_filters(filters.date, filters.class_id, filters.student_id, record);
  });
  return records;
}

Result<json::array> list_attendance(const AppState& app, const Caller& caller,
                                    const std::optional<AttendanceFilters>& filters) {
  const AttendanceFilters given = filters.value_or(AttendanceFilters{});
  OAK_TRY(check_reading_org(caller, given.org_id));
  OAK_ASSIGN_OR_RETURN(json::array records, attendance_matching(app, caller, given));
  sort_by_date_desc(records);
  return records;
}

}  // namespace oak
