// The one record life, as a table over the kinds that are not academic (the
// academic ones have their own table beside the academics tests): the
// payload and patch texts, another school's ids, protected keys, the key
// order of the stored answer, and the module gate, all through the
// dispatcher.
#include <fstream>

#include "academics/academics_fixture.hpp"
#include "store/collection_text.hpp"
#include "store/stored_forms.hpp"

namespace oak::testing {
namespace {

struct KindCase {
  std::string collection;
  std::string create;
  std::string update;
  std::string remove;
  std::string id_key;
  std::string input_key;  // "data" or "input"
  std::string payload_message;
  std::string patch_message;
  std::string not_found_message;
  std::string valid_input;
  std::string stored_keys;  // the answer's keys in order; empty: not pinned here
  bool module_gated = true;
};

const KindCase kKinds[] = {
    {"payroll_records", "payroll_create_record_cmd", "payroll_update_record_cmd", "payroll_delete_record_cmd",
     "recordId", "data", "Invalid payroll payload", "Invalid update payload", "Payroll record not found",
     R"({"employeeId":"u1","payPeriod":"2026-01","gross":100})", ""},
    {"leave_requests", "payroll_create_leave_request_cmd", "payroll_update_leave_request_cmd",
     "payroll_delete_leave_request_cmd", "requestId", "data", "Invalid leave request payload", "Invalid update payload",
     "Leave request not found", R"({"employeeId":"u1","type":"annual"})",
     "employeeId type createdAt updatedAt submittedDate requestId orgId _id"},
    {"assets", "assets_create_asset_cmd", "assets_update_asset_cmd", "assets_delete_asset_cmd", "assetId", "data",
     "Invalid asset payload", "Invalid asset patch", "Asset not found", R"({"_id":"given","name":"Laptop","tag":"A1"})",
     "tag name orgId _id createdAt"},
    {"user_requests", "user_requests_create_user_request_cmd", "user_requests_update_user_request_cmd",
     "user_requests_delete_user_request_cmd", "requestId", "data", "Invalid user request payload",
     "Invalid user request patch", "User request not found", R"({"title":"Fix the tap","requestId":"r9"})",
     "title orgId createdAt _id", false},
    {"budgets", "finance_create_budget_cmd", "finance_update_budget_cmd", "finance_delete_budget_cmd", "budgetId",
     "data", "Invalid budget payload", "Invalid budget patch", "Budget not found",
     R"({"_id":"given","name":"Books","category":"supplies","amount":10})",
     "name category amount orgId spent status createdBy createdAt updatedAt _id"},
    {"school_discipline", "discipline_create_cmd", "discipline_update_cmd", "discipline_delete_cmd", "recordId",
     "input", "Invalid discipline payload", "Invalid patch", "Discipline record not found",
     R"({"studentId":"st1","description":"Late","type":"warning"})", ""},
    {"school_fee_structures", "fees_create_structure_cmd", "fees_update_structure_cmd", "fees_delete_structure_cmd",
     "structureId", "input", "Invalid fee structure payload", "Invalid patch", "Fee structure not found",
     R"({"name":"Tuition","feeType":"tuition","amount":100})", ""},
};

class RecordKinds : public AcademicsTest {
 protected:
  void SetUp() override {
    AcademicsTest::SetUp();
    add_staff({"u1"});
  }
  std::string id_args(const KindCase& kind, const std::string& id, const std::string& more = "") {
    return R"({")" + kind.id_key + R"(":")" + id + R"(")" + more + "}";
  }
  std::string input_args(const KindCase& kind, const std::string& input) {
    return R"({")" + kind.input_key + R"(":)" + input + "}";
  }
};

TEST_F(RecordKinds, EveryKindRefusesBadInputAndOtherSchoolsRecords) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.collection);
    for (std::string input : {"[1]", "null", R"("text")"}) {
      EXPECT_EQ(error(kind.create, input_args(kind, input)), kind.payload_message);
    }
    const std::string own_id = text_of(data(kind.create, input_args(kind, kind.valid_input)), "_id");
    EXPECT_EQ(error(kind.update, id_args(kind, own_id, R"(,")" + kind.input_key + R"(":[1])")), kind.patch_message);

    put_collection(kind.collection, R"([{"_id":"f1","orgId":"elsewhere","title":"theirs"}])");
    EXPECT_EQ(error(kind.update, id_args(kind, "f1", R"(,")" + kind.input_key + R"(":{"title":"mine"})")),
              kind.not_found_message);
    EXPECT_EQ(error(kind.remove, id_args(kind, "f1")), kind.not_found_message);
    EXPECT_EQ(error(kind.remove, id_args(kind, "nothing")), kind.not_found_message);
    EXPECT_EQ(to_compact_json(json::value(collection(kind.collection))),
              R"([{"_id":"f1","orgId":"elsewhere","title":"theirs"}])");
  }
}

TEST_F(RecordKinds, TheAnswerIsTheStoredRecordInItsKeyOrder) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.collection);
    const json::value created = data(kind.create, input_args(kind, kind.valid_input));
    EXPECT_EQ(to_compact_json(json::value(collection(kind.collection).back())), to_compact_json(created));
    EXPECT_NE(text_of(created, "_id"), "given");
    EXPECT_EQ(text_of(created, "orgId"), company_);
    if (kind.stored_keys.empty()) continue;
    std::string keys;
    for (const std::string& key : keys_in(created)) keys += (keys.empty() ? "" : " ") + key;
    EXPECT_EQ(keys, kind.stored_keys);
  }
}

TEST_F(RecordKinds, APatchKeepsIdAndSchoolAndStoresWhatItCarries) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.collection);
    const json::value created = data(kind.create, input_args(kind, kind.valid_input));
    const std::string id = text_of(created, "_id");
    const json::value updated = data(
        kind.update, id_args(kind, id, R"(,")" + kind.input_key + R"(":{"_id":"forged","orgId":"elsewhere","notes":null,"extra":[1]})"));
    EXPECT_EQ(text_of(updated, "_id"), id);
    EXPECT_EQ(text_of(updated, "orgId"), company_);
    EXPECT_TRUE(updated.at("notes").is_null());
    EXPECT_EQ(updated.at("extra"), json::value(json::array{1}));
    EXPECT_EQ(to_compact_json(json::value(collection(kind.collection).back())), to_compact_json(updated));
  }
}

TEST_F(RecordKinds, AMemberWithoutTheModuleChangesNothing) {
  sign_in_as_member();
  for (const KindCase& kind : kKinds) {
    if (!kind.module_gated) continue;
    SCOPED_TRACE(kind.collection);
    EXPECT_EQ(answer(kind.create, input_args(kind, kind.valid_input)).at("success"), false);
    EXPECT_EQ(answer(kind.remove, id_args(kind, "x")).at("success"), false);
    EXPECT_TRUE(collection(kind.collection).empty());
  }
}

// The writes that decide inside the hold on the held records (the kinds'
// hooks, the register's upsert, a loan's and an allocation's two
// collections) change only the records they write: another school's
// document, stored in a form a write of values would not give back (1.50, an
// escape), keeps its bytes, and the write still decided on the held records
// (the school's own, stored with escapes in the fields it matches on).
TEST_F(RecordKinds, AHookedWriteKeepsTheOtherDocumentsAsStored) {
  struct HookedWrite {
    const char* collection;
    std::string own;  // the school's documents, stored before the write
    const char* command;
    std::string args;
  };
  const std::string mine = R"("orgId":")" + company_ + R"(")";
  const HookedWrite writes[] = {
      {"school_students", "{\"_id\":\"st1\"," + mine + R"(,"studentNumber":"ST1"})", "school_create_student_cmd",
       R"({"input":{"firstName":"A","lastName":"B"}})"},
      {"school_graduation", "", "graduation_create_cmd", R"({"input":{"studentId":"st1"}})"},
      {"school_classes", "{\"_id\":\"c1\"," + mine + R"(,"name":"Form 1","feesPerTerm":10})", "school_update_class_cmd",
       R"({"classId":"c1","input":{"feesPerTerm":20}})"},
      {"school_admissions", "", "admissions_create_cmd", R"({"input":{"firstName":"A","lastName":"B"}})"},
      {"school_timetable", "", "timetable_create_cmd", R"({"input":{"day":"monday","period":1,"classId":"c1"}})"},
      {"school_library_books", "{\"_id\":\"b1\"," + mine + R"(,"title":"Atlas","totalCopies":2})",
       "library_update_book_cmd", R"({"bookId":"b1","input":{"title":"World atlas"}})"},
      {"school_hostel_rooms", "{\"_id\":\"r1\"," + mine + R"(,"roomNumber":"1"})", "hostel_delete_room_cmd",
       R"({"roomId":"r1"})"},
      {"school_attendance", "{\"_id\":\"at1\"," + mine + R"(,"studentId":"st\u0031","date":"2026-02-02","classId":"c1"})",
       "attendance_bulk_upsert_cmd", R"({"entries":[{"studentId":"st1","date":"2026-02-02","classId":"c1"}]})"},
      {"school_library_books", "{\"_id\":\"b\u0032\"," + mine + R"(,"title":"Atlas","copies":2})",
       "library_create_loan_cmd", R"({"input":{"bookId":"b2","borrowerId":"st1","dueDate":"2026-03-01"}})"},
      {"school_library_loans",
       "{\"_id\":\"l1\"," + mine + R"(,"bookId":"b2","status":"active"},{"_id":"l2",)" + mine +
           R"(,"bookId":"b\u0032","status":"act\u0069ve"})",
       "library_return_loan_cmd", R"({"loanId":"l1"})"},
      {"school_hostel_rooms", "{\"_id\":\"r2\"," + mine + R"(,"roomNumber":"2","capacity":1})",
       "hostel_create_allocation_cmd", R"({"input":{"roomId":"r2","studentId":"st1"}})"},
      {"school_hostel_allocations",
       "{\"_id\":\"a1\"," + mine + R"(,"roomId":"r2","studentId":"st1","status":"active"},{"_id":"a2",)" + mine +
           R"(,"roomId":"r\u0032","studentId":"st2","status":"active"})",
       "hostel_update_allocation_cmd", R"({"allocationId":"a1","input":{"status":"checked_out"}})"},
  };
  const std::string foreign = R"({"_id":"f1","orgId":"elsewhere","studentId":"st1","fee":1.50,"note":"caf\u00e9"})";
  for (const HookedWrite& write : writes) {
    SCOPED_TRACE(write.command);
    const std::string file_name = local_collection_file_name(write.collection);
    const std::string plaintext = "[" + (write.own.empty() ? "" : write.own + ",") + foreign + "]";
    std::ofstream(app_.db_dir() / file_name, std::ios::binary | std::ios::trunc) << sealed_envelope(plaintext, file_name);
    data(write.command, write.args);
    auto read = read_collection_text(app_.db_dir(), write.collection);
    ASSERT_TRUE(read);
    std::vector<std::string_view> texts;
    for (std::size_t i = 0; i < (*read)->size(); ++i) texts.push_back((*read)->document_text(i));
    EXPECT_NE(std::find(texts.begin(), texts.end(), foreign), texts.end());
  }
  // The graduation list's hook read the index: a second record for st1 is refused.
  EXPECT_EQ(error("graduation_create_cmd", R"({"input":{"studentId":"st1"}})"),
            "Student is already on the graduation list");
  // The upsert found st1's record of the day by its escaped id; the book,
  // stored with an escaped id, was found, and the loan left open on it (escaped
  // too) keeps one of its two copies out; the resident left in r2 (by an
  // escaped room id) keeps it occupied.
  EXPECT_EQ(collection("school_attendance").size(), 2u);
  EXPECT_EQ(collection("school_library_books").at(0).at("available"), 1);
  EXPECT_EQ(collection("school_hostel_rooms").at(0).at("occupied"), 1);
}

}  // namespace
}  // namespace oak::testing
