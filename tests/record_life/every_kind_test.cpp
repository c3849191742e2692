// The one record life over every record kind: one table naming each kind, a
// payload it accepts and its two texts, and one property per test over every
// row. The kinds are driven through the life itself (create_record and its
// neighbours) as the caller's school, whose class c1 and student st1 stand in
// the store; the commands' own tables beside them pin the dispatcher's side.
#include "academics/academics_fixture.hpp"
#include "assets/asset_register.hpp"
#include "finance/records/budgets.hpp"
#include "finance/records/finance_record_kinds.hpp"
#include "payroll/leave_requests.hpp"
#include "payroll/payroll_records.hpp"
#include "school/academics/subjects_and_programmes.hpp"
#include "school/admissions/applications.hpp"
#include "school/alumni/alumni_records.hpp"
#include "school/attendance/attendance_register.hpp"
#include "school/communications/communications_records.hpp"
#include "school/discipline/discipline_records.hpp"
#include "school/exams/exam_results.hpp"
#include "school/exams/exams.hpp"
#include "school/fees/fee_invoices.hpp"
#include "school/fees/fee_structures.hpp"
#include "school/fees/scholarships.hpp"
#include "school/graduation/graduation_list.hpp"
#include "school/health/health_records.hpp"
#include "school/hostel/hostel_rooms.hpp"
#include "school/library/library_books.hpp"
#include "school/lms/learning_items.hpp"
#include "school/security/security_records.hpp"
#include "school/classes/classes.hpp"
#include "school/students/students.hpp"
#include "school/timetable/timetable.hpp"
#include "school/transport/transport_allocations.hpp"
#include "school/transport/transport_routes.hpp"
#include "record_life/record_life.hpp"
#include "user_requests/user_requests.hpp"

namespace oak::testing {
namespace {

using Update = Result<json::value> (*)(const AppState&, const Caller&, std::string_view, const json::value&);

// One row of the table that each test below walks. A row that leaves out the last member gets a
// null update, and the fixture then uses the life's own update_record.
struct EveryKind {
  const RecordKind* kind;
  // Parsed again for each create. Any student, class, exam, route or employee it names has to be
  // in the store first, so a new row may need a new seed in SetUp.
  const char* valid_input;
  const char* payload_text;    // a create whose payload is not an object
  const char* not_found_text;  // a change or delete of a record the school does not hold
  Update update = nullptr;     // the kind's own update where its rows bind one, else the life's
};

// Two rows share the texts "Invalid invoice payload" and "Invoice not found", so a failure is told
// apart by the collection name each test puts in its trace. Only the fee invoice row names its own
// update.
const EveryKind kEveryKind[] = {
    {&kAdmissionKind, R"({"firstName":"A","lastName":"B"})", "Invalid application payload", "Application not found"},
    {&kAlumniKind, R"({"kind":"donation","amount":5})", "Invalid alumni payload", "Alumni record not found"},
    {&kAssetKind, R"({"name":"Laptop","tag":"A1"})", "Invalid asset payload", "Asset not found"},
    {&kAttendanceKind, R"({"studentId":"st1","date":"2026-02-02","classId":"c1","status":"present"})",
     "Invalid attendance payload", "Attendance record not found"},
    {&kBookKind, R"({"title":"Atlas","copies":1})", "Invalid book payload", "Book not found"},
    {&kBudgetKind, R"({"name":"Books","category":"supplies","amount":10})", "Invalid budget payload",
     "Budget not found"},
    {&kClassKind, R"({"name":"Form 3C"})", "Invalid class payload", "Class not found"},
    {&kCommunicationKind, R"({"title":"Term dates","kind":"announcement"})", "Invalid communication payload",
     "Communication not found"},
    {&kDisciplineKind, R"({"studentId":"st1","description":"Late","type":"warning"})", "Invalid discipline payload",
     "Discipline record not found"},
    {&kExamKind, R"({"title":"Mid","kind":"test","examDate":"2026-03-01"})", "Invalid exam payload",
     "Exam not found"},
    {&kFeeInvoiceKind, R"({"studentId":"st1","feeType":"tuition","amount":100})", "Invalid invoice payload",
     "Invoice not found", &update_fee_invoice},
    {&kFeeStructureKind, R"({"name":"Tuition","feeType":"tuition","amount":100})", "Invalid fee structure payload",
     "Fee structure not found"},
    {&kFinanceExpenseKind, R"({"description":"Chalk","amount":5})", "Invalid expense payload", "Expense not found"},
    {&kFinanceInvoiceKind, R"({"invoiceNumber":"N1","amount":5})", "Invalid invoice payload", "Invoice not found"},
    {&kFinancePaymentKind, R"({"invoiceId":"N1","amount":5})", "Invalid payment payload", "Payment not found"},
    {&kGraduationKind, R"({"studentId":"st1"})", "Invalid graduation payload", "Graduation record not found"},
    {&kHealthKind, R"({"studentId":"st1","title":"Check-up"})", "Invalid health payload", "Health record not found"},
    {&kItemKind, R"({"title":"Week 1","kind":"course"})", "Invalid LMS payload", "LMS item not found"},
    {&kLeaveRequestKind, R"({"employeeId":"u1","type":"annual"})", "Invalid leave request payload",
     "Leave request not found"},
    {&kPayrollRecordKind, R"({"employeeId":"u1","payPeriod":"2026-01","gross":100})", "Invalid payroll payload",
     "Payroll record not found"},
    {&kProgrammeKind, R"({"name":"Science","kind":"faculty"})", "Invalid programme payload", "Programme not found"},
    {&kResultKind, R"({"examId":"e1","studentId":"st1","score":40})", "Invalid result payload", "Result not found"},
    {&kRoomKind, R"({"hostelName":"East","roomNumber":"1","capacity":2})", "Invalid room payload", "Room not found"},
    {&kRouteKind, R"({"name":"North"})", "Invalid route payload", "Route not found"},
    {&kScholarshipKind, R"({"studentId":"st1","name":"Merit","percent":10})", "Invalid scholarship payload",
     "Scholarship not found"},
    {&kSecurityKind, R"({"kind":"id_card","studentId":"st1"})", "Invalid security payload",
     "Security record not found"},
    {&kSlotKind, R"({"day":"monday","period":1,"classId":"c1"})", "Invalid timetable payload",
     "Timetable slot not found"},
    {&kStudentKind, R"({"firstName":"Ada","lastName":"Moyo"})", "Invalid student payload", "Student not found"},
    {&kSubjectKind, R"({"name":"Biology"})", "Invalid subject payload", "Subject not found"},
    {&kTransportAllocationKind, R"({"routeId":"rt1","studentId":"st1"})", "Invalid allocation payload",
     "Allocation not found"},
    {&kUserRequestKind, R"({"title":"Fix the tap"})", "Invalid user request payload", "User request not found"},
};

// Holds the caller and the helpers that let a test treat every row alike. The helpers call the
// life's functions directly with this caller, so a failure here does not come from the dispatcher.
class EveryRecordKind : public AcademicsTest {
 protected:
  void SetUp() override {
    // Must come first: the lines below build on the school and owner ids inherited from the base
    // fixture.
    AcademicsTest::SetUp();
    // u1 is the employee named by the leave request and payroll rows.
    add_staff({"u1"});
    // The result row scores 40 on e1, which stays within this maxScore of 50.
    put_collection("school_exams", R"([{"_id":"e1","orgId":")" + company_ + R"(","title":"Mock","maxScore":50}])");
    // rt1 is the route the transport allocation row refers to.
    put_collection("school_transport_routes", R"([{"_id":"rt1","orgId":")" + company_ + R"(","name":"North"}])");
    caller_ = Caller{{}, owner_id_, company_};
  }
  // The whole collection as one text, so a comparison before and after a call shows a changed
  // value, a reordered key and an added or lost document alike.
  std::string stored(const RecordKind& kind) { return to_compact_json(json::value(collection(kind.collection))); }
  // A failed create is reported without stopping the test, and an empty object is returned in
  // place of a result that is not there.
  json::object create(const RecordKind& kind, const char* input) {
    Result<json::object> created = create_record(app_, caller_, kind, parse(input));
    EXPECT_TRUE(created) << (created ? "" : created.error());
    return created ? *created : json::object();
  }
  static json::value parse(std::string_view text) { return parse_json(text).value(); }
  // Tests must update through this helper. Calling update_record directly would pass over the
  // function that the fee invoice row binds.
  Result<json::value> update(const EveryKind& row, std::string_view id, const char* patch) {
    return row.update != nullptr ? row.update(app_, caller_, id, parse(patch))
                                 : update_record(app_, caller_, *row.kind, id, parse(patch));
  }

  Caller caller_;
};

TEST_F(EveryRecordKind, ACreateOfAPayloadThatIsNoObjectFailsWithTheKindsText) {
  for (const EveryKind& row : kEveryKind) {
    SCOPED_TRACE(row.kind->collection);
    const std::string before = stored(*row.kind);
    // An array, a null and a bare text: three valid JSON values that are not objects.
    for (const char* input : {"[1]", "null", R"("text")"}) {
      Result<json::object> created = create_record(app_, caller_, *row.kind, parse(input));
      // An unexpected success becomes an empty text, which matches no row, so it fails the
      // comparison without reading an error that does not exist.
      EXPECT_EQ(created ? "" : created.error(), row.payload_text) << input;
    }
    // A refused create must leave the collection exactly as it was.
    EXPECT_EQ(stored(*row.kind), before);
  }
}

TEST_F(EveryRecordKind, ACreateAnswersTheStoredRecordWithANewIdAndTheCallersSchool) {
  for (const EveryKind& row : kEveryKind) {
    SCOPED_TRACE(row.kind->collection);
    json::object input = parse(row.valid_input).as_object();
    // The caller offers an id of its own, which the create has to replace.
    input["_id"] = "given";
    const json::object created = create(*row.kind, to_compact_json(json::value(input)).c_str());
    const json::array documents = collection(row.kind->collection);
    // Stops the test here, because back() on an empty array is undefined.
    ASSERT_FALSE(documents.empty());
    // The new record is the last one even where the collection was seeded, as exams are with e1.
    // Comparing texts also pins the order of the keys.
    EXPECT_EQ(to_compact_json(documents.back()), to_compact_json(json::value(created)));
    EXPECT_NE(text_of(json::value(created), "_id"), "given");
    EXPECT_EQ(text_of(json::value(created), "orgId"), company_);
  }
}

TEST_F(EveryRecordKind, AnotherSchoolsRecordIsNeitherChangedNorDeleted) {
  for (const EveryKind& row : kEveryKind) {
    SCOPED_TRACE(row.kind->collection);
    const std::string theirs = R"([{"_id":"f1","orgId":"elsewhere","title":"theirs"}])";
    // Replaces the whole collection, including seeds such as st1 when the loop reaches the
    // students. That does no harm here because this test creates nothing.
    put_collection(row.kind->collection, theirs);
    Result<json::value> updated = update(row, "f1", R"({"title":"mine"})");
    EXPECT_EQ(updated ? "" : updated.error(), row.not_found_text);
    // f1 exists in another school and "nothing" exists nowhere. Both must give the same text, so
    // the answer does not reveal that another school holds the id.
    for (const char* id : {"f1", "nothing"}) {
      Status deleted = delete_record(app_, caller_, *row.kind, id);
      EXPECT_EQ(deleted ? "" : deleted.error(), row.not_found_text) << id;
    }
    // Neither the update nor the two deletes may alter a byte of the compact text.
    EXPECT_EQ(stored(*row.kind), theirs);
  }
}

TEST_F(EveryRecordKind, APatchKeepsTheIdAndTheSchoolAndStoresANull) {
  for (const EveryKind& row : kEveryKind) {
    SCOPED_TRACE(row.kind->collection);
    const std::string id = text_of(json::value(create(*row.kind, row.valid_input)), "_id");
    // The patch tries to move the record to another id and school, and carries a null for a field
    // of its own.
    Result<json::value> updated = update(row, id, R"({"_id":"forged","orgId":"elsewhere","notes":null})");
    // Ends the whole test on failure, so later rows are not reached, because the lines below
    // dereference the result.
    ASSERT_TRUE(updated) << updated.error();
    EXPECT_EQ(text_of(*updated, "_id"), id);
    EXPECT_EQ(text_of(*updated, "orgId"), company_);
    // The null is kept as a value under its key; it does not remove the key.
    EXPECT_TRUE(updated->at("notes").is_null());
    // The updated record is still the last in its collection, and the answer is what was stored,
    // not just the patch.
    EXPECT_EQ(to_compact_json(collection(row.kind->collection).back()), to_compact_json(*updated));
  }
}

TEST_F(EveryRecordKind, ADeleteRemovesTheIdInTextAndOidFormAndKeepsTheRest) {
  for (const EveryKind& row : kEveryKind) {
    SCOPED_TRACE(row.kind->collection);
    // The shared tail of each document below: it adds the school and closes the object, so the
    // pieces before it leave their brace open.
    const std::string school = R"(,"orgId":")" + company_ + R"("})";
    // The same id stands first in its $oid form and last as plain text, with an unrelated record
    // between them.
    put_collection(row.kind->collection,
                   R"([{"_id":{"$oid":"0a1b"})" + school + R"(,{"_id":"keep")" + school + R"(,{"_id":"0a1b")" + school + "]");
    Status deleted = delete_record(app_, caller_, *row.kind, "0a1b");
    EXPECT_TRUE(deleted) << deleted.error();
    // One delete takes out both forms, so three documents become one, and "keep" is left as it
    // was.
    EXPECT_EQ(stored(*row.kind), R"([{"_id":"keep")" + school + "]");
  }
}

}  // namespace
}  // namespace oak::testing
