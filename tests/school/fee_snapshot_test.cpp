/*
 * Checks the fee figures of one student and of a whole organisation against a small seeded store.
 * The fixture lays down classes and students of two organisations, and a test adds the payments or
 * invoices it needs before it asks for an answer. The single-student tests go through
 * build_fee_snapshot, student_term_fee_balance and receipt_fee_info, the list tests through
 * students_with_balances. Expected amounts are worked out by hand from the seeded records, so a
 * change to a seeded amount shifts the figures in several tests.
 */
#include "school/fee_balances/fee_snapshot.hpp"

#include "school/school_term/academic_term.hpp"
#include "school/fee_balances/students_with_balances.hpp"
#include "school_fixture.hpp"
#include "core/clock.hpp"
#include "store/collection_names.hpp"
#include "json/json_writer.hpp"

#include <fstream>

namespace oak {
namespace {

using testing::keys_of;
using testing::parse;

// The fixed three-term year's current term, as a schoolTermId text.
std::string current_term_id() { return default_term_for_structure("terms", now_millis()).id; }
// Payments stamped with the present moment fall in the current term on whatever day the tests run.
std::string now_text() { return now_iso_string(); }

// The two organisations share one store, so every lookup has records of the other one to leave
// out: student s2 points at a class of org2, and s3 belongs to org2 itself.
class FeeSnapshot : public testing::SchoolStoreTest {
 protected:
  void SetUp() override {
    SchoolStoreTest::SetUp();
    seed("school_classes", R"([{"_id":"c1","orgId":"org1","name":"Form 1A","feesPerTerm":600},
                               {"_id":"c2","orgId":"org2","name":"Theirs","feesPerTerm":999}])");
    // The className stored on s1 differs from its class's name, which shows which of the two an
    // answer took. The names of s2 are single spaces, to be treated as no name.
    seed("school_students", R"([
      {"_id":"s1","orgId":"org1","firstName":"Anesu","lastName":"Moyo","studentNumber":"ST261000A","classId":"c1","className":"old"},
      {"_id":"s2","orgId":"org1","firstName":" ","lastName":" ","classId":"c2","className":"Own name"},
      {"_id":"s3","orgId":"org2","firstName":"Not","lastName":"Ours"}])");
  }

  // For s1 in org1 the fee money is 200 - 50 + 100 = 250. t3 has no createdAt and is placed in the
  // term by its schoolTermId alone. The others must stay out of that sum: t4 is no school payment,
  // t5 is transport money and t6 is another organisation's, though it names the same student id.
  void seed_payments() {
    seed("cashier_transactions", R"([
      {"_id":"t1","orgId":"org1","studentId":"s1","isSchoolPayment":true,"type":"sale","amount":200,"createdAt":")" +
                                     now_text() + R"("},
      {"_id":"t2","orgId":"org1","studentId":"s1","isSchoolPayment":true,"amount":50,"type":"refund","createdAt":")" +
                                     now_text() + R"("},
      {"_id":"t3","orgId":"org1","studentId":"s1","isSchoolPayment":true,"type":"sale","amount":100,"schoolTermId":")" +
                                     current_term_id() + R"("},
      {"_id":"t4","orgId":"org1","studentId":"s1","isSchoolPayment":false,"amount":1000,"createdAt":")" +
                                     now_text() + R"("},
      {"_id":"t5","orgId":"org1","studentId":"s1","isSchoolPayment":true,"type":"sale","amount":70,"paymentTypeId":"transport","createdAt":")" +
                                     now_text() + R"("},
      {"_id":"t6","orgId":"org2","studentId":"s1","isSchoolPayment":true,"type":"sale","amount":5000,"createdAt":")" +
                                     now_text() + R"("}])");
  }
};

TEST_F(FeeSnapshot, FromClassFeeAndThisTermsPayments) {
  seed_payments();
  // The 30 is counted on top of the stored payments, and t3 is left out of them by its id: 250 -
  // 100 + 30 = 180.
  auto snapshot = build_fee_snapshot(app_, "org1", "s1", 30, std::string_view("t3"));
  ASSERT_TRUE(snapshot) << snapshot.error();
  // The result holds an optional: the check above rules out a failed read, this one a student who
  // was not found.
  ASSERT_TRUE(*snapshot);
  const json::object& s = **snapshot;
  EXPECT_EQ(keys_of(s), (std::vector<std::string>{"schoolTermId", "schoolTermLabel", "termFeesTotal", "termFeesPaid",
                                                  "termFeesRemaining", "fromInvoices", "balance"}));
  EXPECT_EQ(s.at("termFeesTotal").as_double(), 600);
  EXPECT_EQ(s.at("termFeesPaid").as_double(), 180);  // 200 - 50 + 30
  EXPECT_EQ(s.at("termFeesRemaining").as_double(), 420);
  EXPECT_FALSE(s.at("fromInvoices").as_bool());
  const json::object& balance = s.at("balance").as_object();
  EXPECT_EQ(balance.at("className").as_string(), "Form 1A");
  EXPECT_EQ(balance.at("studentName").as_string(), "Anesu Moyo");
  // 180 of 600 is 30 percent, given as an integer.
  EXPECT_EQ(balance.at("percentPaid").as_int64(), 30);
  EXPECT_EQ(s.at("schoolTermId").as_string(), current_term_id());
}

// The term's invoices add to its class fee, unless a tuition invoice stands
// for it; what was typed on the term's invoice stays in it, and the payments
// (250 and the additional 100; the 70 of transport money has no transport
// invoice to pay) pay the oldest invoice due first: last century's.
TEST_F(FeeSnapshot, InvoicesOfThisTermAddToTheClassFeeATuitionOneStandsForIt) {
  seed_payments();
  // A library invoice is charged beside the class fee, 600 + 500 = 1100, while a tuition invoice
  // replaces it, leaving 500.
  for (const char* fee_type : {"library", "tuition"}) {
    SCOPED_TRACE(fee_type);
    seed("school_fee_invoices", R"([
      {"orgId":"org1","studentId":"s1","feeType":")" + std::string(fee_type) + R"(","termId":")" + current_term_id() +
                                    R"(","amount":500,"paidAmount":200,"status":"partial"},
      {"orgId":"org1","studentId":"s1","termId":"1999-T1","dueDate":"1999-02-01","amount":900,"paidAmount":0,"status":"overdue"}])");
    // No payment is excluded here, so t3 counts as well: 250 stored and 100 additional make 350.
    auto snapshot = build_fee_snapshot(app_, "org1", "s1", 100, std::nullopt);
    ASSERT_TRUE(snapshot && *snapshot);
    const bool tuition = std::string_view(fee_type) == "tuition";
    EXPECT_EQ((*snapshot)->at("termFeesTotal").as_double(), tuition ? 500 : 1100);
    // Just the 200 typed on the term's invoice, since the whole 350 goes to the older one and
    // leaves 900 - 350 = 550 of it.
    EXPECT_EQ((*snapshot)->at("termFeesPaid").as_double(), 200);
    // All that is owed, what is left of last century's invoice among it.
    EXPECT_EQ((*snapshot)->at("termFeesRemaining").as_double(), (tuition ? 300 : 900) + 550);
    EXPECT_EQ((*snapshot)->at("balance").at("arrears").as_double(), 550);
    EXPECT_EQ((*snapshot)->at("balance").at("credit").as_double(), 0);
    EXPECT_TRUE((*snapshot)->at("fromInvoices").as_bool());
  }
}

// An invoice of another term neither replaces nor raises this term's total: it stays at the class
// fee of 600, and fromInvoices is false although an invoice exists.
TEST_F(FeeSnapshot, OnlyEarlierTermsInvoicesFallBackToTheClassFee) {
  seed("school_fee_invoices", R"([
    {"orgId":"org1","studentId":"s1","termId":"1999-T1","dueDate":"1999-02-01","createdAt":"1999-01-01T00:00:00Z","amount":900,"paidAmount":0,"status":"overdue"}])");
  seed("cashier_transactions", "[]");
  auto snapshot = build_fee_snapshot(app_, "org1", "s1", 0, std::nullopt);
  ASSERT_TRUE(snapshot && *snapshot);
  EXPECT_EQ((*snapshot)->at("termFeesTotal").as_double(), 600);
  EXPECT_FALSE((*snapshot)->at("fromInvoices").as_bool());
}

TEST_F(FeeSnapshot, MissingStudentsAndUnreadableCollections) {
  // The dereference matters: the read itself succeeds and the optional inside is empty. The checks
  // on damaged collections below test the result without it, because there the read fails.
  EXPECT_FALSE(*build_fee_snapshot(app_, "org1", "s3", 0, std::nullopt));  // another organisation's
  EXPECT_FALSE(*build_fee_snapshot(app_, "org1", "nobody", 0, std::nullopt));
  // The same missing student is an error from the balance function and a null from the receipt
  // function, so callers of the two must handle it differently.
  EXPECT_EQ(student_term_fee_balance(app_, "org1", "s3", 0).error(), "Student not found");
  EXPECT_TRUE(receipt_fee_info(app_, "org1", "s3")->is_null());

  // A class of another organisation is no class: fee 0, the student's own class name.
  auto other_class = student_term_fee_balance(app_, "org1", "s2", 0);
  ASSERT_TRUE(other_class);
  EXPECT_EQ(other_class->at("feesPerTerm").as_double(), 0);
  EXPECT_EQ(other_class->at("className").as_string(), "Own name");
  // A name made of blanks leaves the member out instead of giving an empty text.
  EXPECT_FALSE(other_class->contains("studentName"));
  EXPECT_TRUE(receipt_fee_info(app_, "org1", "s2")->is_null());  // nothing owed

  // Unreadable payments must give an error, not a snapshot that shows the student as having paid
  // nothing.
  damage("cashier_transactions");
  EXPECT_FALSE(build_fee_snapshot(app_, "org1", "s1", 0, std::nullopt));
  damage("school_fee_invoices");
  EXPECT_FALSE(build_fee_snapshot(app_, "org1", "s1", 0, std::nullopt));
}

TEST_F(FeeSnapshot, ReceiptInfoCopiesTheFiveFigures) {
  seed_payments();
  auto info = receipt_fee_info(app_, "org1", "s1");
  ASSERT_TRUE(info && info->is_object());
  // The balance object and the fromInvoices flag of the full snapshot are not passed on to the
  // receipt.
  EXPECT_EQ(keys_of(*info), (std::vector<std::string>{"schoolTermId", "schoolTermLabel", "termFeesTotal",
                                                      "termFeesPaid", "termFeesRemaining"}));
  // Nothing is excluded or added for a receipt, so t3 counts: 200 - 50 + 100.
  EXPECT_EQ(info->at("termFeesPaid").as_double(), 250);
}

TEST_F(FeeSnapshot, StudentsWithBalancesUseOnlySchoolPaymentsAndTheClassLookup) {
  seed_payments();
  // Seeding again replaces the fixture's students, so s2 is not in the list. The classId of s4 is
  // wrapped in an $oid object and must still find class c1.
  seed("school_students", R"([
    {"_id":"s1","orgId":"org1","firstName":"Tendai","lastName":"Moyo","classId":"c1","educationLevel":"Tertiary"},
    {"_id":"s4","orgId":"org1","firstName":"Anesu","lastName":"Moyo","classId":{"$oid":"c1"},"feeBalance":1,"x":2},
    {"_id":"s5","orgId":"org1","firstName":"Zoe","lastName":"Banda","className":"Typed"}])");
  auto answered = students_with_balances(app_, "org1");
  ASSERT_TRUE(answered) << answered.error();
  auto listed = answered->to_array();
  ASSERT_EQ(listed->size(), 3u);
  // The order is by last name, then first name: s5 comes first, and the two who share a last name
  // follow as s4 and s1.
  EXPECT_EQ(listed->at(0).at("_id").as_string(), "s5");
  EXPECT_EQ(listed->at(0).at("feeBalance").at("className").as_string(), "Typed");
  EXPECT_EQ(listed->at(1).at("_id").as_string(), "s4");
  // A stored feeBalance keeps its place; a missing level is appended.
  EXPECT_EQ(keys_of(listed->at(1)), (std::vector<std::string>{"_id", "orgId", "firstName", "lastName", "classId",
                                                              "feeBalance", "x", "educationLevel"}));
  EXPECT_EQ(listed->at(1).at("educationLevel").as_string(), "primary");
  const json::value& tendai = listed->at(2);
  EXPECT_EQ(tendai.at("educationLevel").as_string(), "primary");  // own odd text wins over the class
  EXPECT_EQ(tendai.at("feeBalance").at("paidThisTerm").as_double(), 250);
  EXPECT_EQ(tendai.at("feeBalance").at("feesPerTerm").as_double(), 600);
  // s1 had no stored feeBalance, so the new one goes to the end, unlike that of s4.
  EXPECT_EQ(keys_of(tendai).back(), "feeBalance");

  // Without readable classes the whole list fails, rather than coming back with fees of 0.
  damage("school_classes");
  EXPECT_FALSE(students_with_balances(app_, "org1"));
}

// Each answer is the stored student with the two members set as on its
// value: byte for byte what writing that value gives, for students the store
// wrote; the same object for a file another writer laid out.
TEST_F(FeeSnapshot, StudentsWithBalancesAreTheStoredStudentsWithTwoMembersSet) {
  seed_payments();
  // Each student carries something a text-level edit could get wrong: escapes and number spellings
  // in s1, members named educationLevel or feeBalance nested inside others in s4 and s5, a level
  // that is not text in s5, and loose spacing in s6. s7 belongs to org2, which leaves four
  // answers.
  const std::string students = R"([
    {"_id":"s1","orgId":"org1","firstName":"A\"n\u00e9su","lastName":"Moyo","classId":"c1","n":1.0,"e":1e300},
    {"feeBalance":{"educationLevel":"x"},"_id":"s4","orgId":"org1","lastName":"Banda","educationLevel":"tertiary"},
    {"_id":"s5","orgId":"org1","educationLevel":3,"lastName":"Zulu","tags":["a",{"feeBalance":1}]},
    { "_id" : "s6" ,"orgId":"org1" }, {"_id":"s7","orgId":"org2","lastName":"Theirs"}])";
  for (const bool store_wrote_it : {true, false}) {
    SCOPED_TRACE(store_wrote_it);
    if (store_wrote_it) {
      seed("school_students", students);
    } else {
      // A bare array, as an older installation wrote it.
      std::ofstream(app_.db_dir() / local_collection_file_name("school_students"), std::ios::binary | std::ios::trunc)
          << students;
    }
    auto answered = students_with_balances(app_, "org1");
    ASSERT_TRUE(answered) << answered.error();
    ASSERT_EQ(answered->elements.size(), 4u);
    json::array documents = stored("school_students");
    for (std::string_view element : answered->elements) {
      const json::object answer = parse(std::string(element)).as_object();
      json::object expected;
      for (const json::value& document : documents) {
        if (document.at("_id") == answer.at("_id")) expected = document.as_object();
      }
      // The order of these two assignments counts: a member already there keeps its place and a
      // missing one is appended, so the level has to come before the balance for the bytes to
      // match.
      expected["educationLevel"] = answer.at("educationLevel");
      expected["feeBalance"] = answer.at("feeBalance");
      if (store_wrote_it) {
        EXPECT_EQ(element, to_compact_json(expected));
      } else {
        // The file's own spacing may survive in the answer, so both sides are written out again
        // and compared by content and member order.
        EXPECT_EQ(to_compact_json(answer), to_compact_json(expected));
      }
    }
  }
}

}  // namespace
}  // namespace oak
