/*
 * Turns an accepted application into a student record, touching two collections as one step. The
 * students are held on the outside and the applications inside, so the application is written
 * first and the student last. Three objects outside both changes carry the result: the application
 * before, the application as marked, and the new student. If the student cannot be stored after
 * the application was, the application is put back and the caller gets the original error.
 */
#include "school/admissions/enrolment.hpp"

#include <string>

#include "core/side_effect_failure.hpp"
#include "store/change_versions.hpp"
#include "json/json_members.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"
#include "school/admissions/application_number.hpp"
#include "school/admissions/applications.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/students/students.hpp"
#include "org_documents/school_changes.hpp"

namespace oak {
namespace {

// A missing or non-text status is an empty optional, equal to neither text, and is refused as not
// accepted. "enrolled" is tested first to get its own message.
Status check_can_enrol(const json::object& application) {
  const std::optional<std::string_view> status = text_member(application, "status");
  if (status == "enrolled") return fail("Application already enrolled");
  if (status != "accepted") return fail("Application must be accepted before enrolment");
  return {};
}

// The student gets a new id of its own; nothing in it refers back to the application.
json::object student_from(const json::object& application, std::string_view org_id, std::string number) {
  json::object student;
  student["_id"] = new_random_id();
  student["orgId"] = std::string(org_id);
  student["studentNumber"] = std::move(number);
  for (std::string_view key : {"firstName", "lastName"}) {
    const json::value* name = application.if_contains(key);
    // Both names are always set, with the empty text standing in for a missing one.
    student[key] = name != nullptr ? *name : json::value("");
  }
  student["status"] = "active";
  student["createdAt"] = now_iso_string();
  // These keys are copied as they are and left out when the application lacks them, unlike the
  // names above.
  for (std::string_view key : {"educationLevel", "dateOfBirth", "gender", "guardianName", "guardianPhone",
                               "guardianEmail", "previousSchool"}) {
    if (const json::value* value = application.if_contains(key)) student[key] = *value;
  }
  return student;
}

// Another organisation's application gives nullptr just like an unknown id, so the caller answers
// "not found" for both. The pointer leads into `applications` and is good only while that array is
// held and not resized.
json::value* org_application(json::array& applications, std::string_view id, std::string_view org_id) {
  json::value* application = find_by_id(applications, id);
  if (application == nullptr || !application->is_object() || !belongs_to_org(*application, org_id)) return nullptr;
  return application;
}

// Puts the application back as it was before the enrolment marked it, when
// the student could not be stored after all. Only the very document the
// enrolment wrote is replaced; a change made since is left alone.
void restore_application(const CollectionModifier& modify, const AppState& app, const Caller& caller,
                         std::string_view id, const json::object& marked, const json::object& before) {
  Status restored = modify(
      kSchoolAdmissions,
      [&](json::array& applications) -> Result<WriteBack> {
        json::value* application = org_application(applications, id, caller.company_id);
        // The whole document is compared, so a single field edited since the enrolment is enough
        // to stop the restore.
        if (application == nullptr || application->get_object() != marked) return WriteBack::no;
        *application = before;
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_upsert(app, caller.company_id, kSchoolAdmissions, before); }});
  // A failed restore is only reported, so that it does not replace the enrolment error the caller
  // is about to return.
  if (!restored) report_side_effect_failure("admissions", "restore the application", restored.error());
}

}  // namespace

// `modify` performs every write here, the restore included, so a caller can supply one that fails
// at a chosen point.
Result<json::object> enroll_admission_with(const AppState& app, const Caller& caller, std::string_view admission_id,
                                           const CollectionModifier& modify) {
  json::object before;
  json::object marked;
  // Separates a refusal, where nothing was written, from a failure after the application was
  // stored; only the latter needs a restore.
  bool application_written = false;
  json::object student;
  // The students come before the applications in the lock order, so the
  // application is judged and marked while the students are held, and the
  // student is stored last.
  Status enrolled = modify(
      kSchoolStudents,
      [&](json::array& students) -> Result<WriteBack> {
        // A failure inside leaves the outer change at once, before the student is appended.
        OAK_TRY(modify(
            kSchoolAdmissions,
            [&](json::array& applications) -> Result<WriteBack> {
              json::value* application = org_application(applications, admission_id, caller.company_id);
              if (application == nullptr) return fail("Application not found");
              json::object& stored = application->get_object();
              OAK_TRY(check_can_enrol(stored));
              // Worked out from the held students, so a parallel enrolment cannot add one between
              // this step and the append.
              OAK_ASSIGN_OR_RETURN(std::string number, next_student_number(students, caller.company_id));
              student = student_from(stored, caller.company_id, std::move(number));
              // Must precede the two assignments below, or the restore would put back an
              // application already marked as enrolled.
              before = stored;
              stored["status"] = "enrolled";
              stored["updatedAt"] = now_iso_string();
              marked = stored;
              return WriteBack::yes;
            },
            {.after_write = [&] {
              // Set after the write, not in the change itself, since a change that was made may
              // still fail to be stored.
              application_written = true;
              // As stored, with its new version: the restore below compares with it.
              take_raised_version(app.db_dir(), kSchoolAdmissions, marked);
              queue_upsert(app, caller.company_id, kSchoolAdmissions, marked);
            }}));
        // Copied, not moved: the queued upsert and the returned `studentId` still read `student`.
        students.emplace_back(student);
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_upsert(app, caller.company_id, kSchoolStudents, student); }});
  if (!enrolled) {
    // Runs after the outer modify has returned, so the students are no longer held when the
    // applications are taken again.
    if (application_written) restore_application(modify, app, caller, admission_id, marked, before);
    return fail(enrolled.error());
  }
  return json::object{{"admission", marked}, {"studentId", student.at("_id")}};
}

Result<json::object> enroll_admission(const AppState& app, const Caller& caller, std::string_view admission_id) {
  // The lambda holds `app` by reference, which is enough because it is used only during this call.
  return enroll_admission_with(app, caller, admission_id,
                               [&app](std::string_view collection, const CollectionChange& change,
                                      const ModifyOptions& options) {
                                 return modify_collection(app.db_dir(), collection, change, options);
                               });
}

}  // namespace oak
