// An invoice's stored paid amount and status are its pupil's account's after
// every change of what the account reads: a change of the pupil's class or
// status, a graduation mark, a class fee changed, a class deleted, a
// calendar saved, records imported or restored, and the upgrade of old data
// each write them again, in the command that made the change. Each case
// starts from invoices whose stored figures went stale (as a copy written
// elsewhere leaves them) and reads them after the change.
#include <functional>
#include <string>

#include "json/json_members.hpp"
#include "upgrade/history_upgrade.hpp"
#include "upgrade/invoice_rule_upgrade.hpp"
#include "school/fees/invoice_payments.hpp"
#include "support/school_clock_fixture.hpp"

namespace oak::testing {
namespace {

constexpr const char* kPassphrase = "a long passphrase";

class InvoiceFiguresFollow : public SchoolClockTest {
 public:
  using SchoolClockTest::data;

  struct Pupil {
    std::string id;
    std::string klass;
    std::string invoice;
  };

  // A pupil of a new 1,000 class who paid 1,600, with a library invoice of
  // 600: the invoice holds 600 of it, paid in full after the term's fee.
  Pupil paid_pupil(std::string_view class_name) {
    Pupil pupil;
    pupil.klass = text_of(data("school_create_class_cmd", R"({"input":{"name":")" + std::string(class_name) +
                                                              R"(","feesPerTerm":1000}})"),
                          "_id");
    pupil.id = text_of(data("school_create_student_cmd",
                            R"({"input":{"firstName":"Ada","lastName":"Moyo","classId":")" + pupil.klass + R"("}})"),
                       "_id");
    pupil.invoice = text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil.id +
                                                                R"(","feeType":"library","dueDate":"2030-03-01","amount":600}})"),
                            "_id");
    data("finance_create_cashier_transaction_cmd",
         R"({"data":{"type":"sale","amount":1600,"paymentType":"Tuition Fees","studentId":")" + pupil.id + R"("}})");
    return pupil;
  }

  // The pupil's invoice as a stale copy holds it: nothing paid in.
  void go_stale(const Pupil& pupil) {
    json::array invoices = collection("school_fee_invoices");
    for (json::value& invoice : invoices) {
      if (text_of(invoice, "_id") != pupil.invoice) continue;
      invoice.as_object()["paidAmount"] = 0;
      invoice.as_object()["paidByHand"] = 0;
      invoice.as_object()["status"] = "pending";
    }
    put_collection("school_fee_invoices", to_compact_json(json::value(invoices)));
    ASSERT_DOUBLE_EQ(stored(pupil.invoice).at("paidAmount").to_number<double>(), 0);
  }

  json::value stored_in(std::string_view name, const std::string& id) {
    for (const json::value& one : collection(name)) {
      if (text_of(one, "_id") == id) return one;
    }
    return json::object();
  }
  json::value stored(const std::string& invoice) { return stored_in("school_fee_invoices", invoice); }

  // The stored invoice says what the pupil's account puts into it.
  void expect_follows(const Pupil& pupil) {
    const json::value invoice = stored(pupil.invoice);
    const Result<std::optional<InvoiceMoney>> account = invoice_money(app_, company_, pupil.id, pupil.invoice);
    ASSERT_TRUE(account && *account);
    EXPECT_NEAR(invoice.at("paidAmount").to_number<double>(), (*account)->paid, 0.005);
    EXPECT_NEAR(invoice.at("paidAmount").to_number<double>(), 600, 0.005);
    EXPECT_EQ(text_of(invoice, "status"), "paid");
  }

  void update_student(const Pupil& pupil, std::string_view patch) {
    data("school_update_student_cmd", R"({"studentId":")" + pupil.id + R"(","input":)" + std::string(patch) + "}");
  }
  std::string mark_graduated(const Pupil& pupil) {
    return text_of(data("graduation_create_cmd", R"({"input":{"studentId":")" + pupil.id + R"(","status":"graduated"}})"),
                   "_id");
  }
  // This device lost the school's payments that `taken_in` brings back.
  void lose_payments() { put_collection("cashier_transactions", "[]"); }
};

TEST_F(InvoiceFiguresFollow, EveryChangeOfWhatTheAccountReadsWritesTheInvoicesAgain) {
  struct Case {
    const char* change;
    bool whole_school;  // every pupil's invoices, not only the pupil's
    std::function<void(InvoiceFiguresFollow&, const InvoiceFiguresFollow::Pupil&)> before;  // fresh figures
    std::function<void(InvoiceFiguresFollow&, const InvoiceFiguresFollow::Pupil&)> make;
  };
  using P = InvoiceFiguresFollow::Pupil;
  const auto nothing = [](InvoiceFiguresFollow&, const P&) {};
  const Case cases[] = {
      {"moved to another class", false, nothing,
       [](auto& t, const P& p) {
         const P other = t.paid_pupil("Form 2");  // writes only that pupil's invoices
         t.update_student(p, R"({"classId":")" + other.klass + R"("})");
       }},
      {"withdrawn", false, nothing, [](auto& t, const P& p) { t.update_student(p, R"({"status":"withdrawn"})"); }},
      {"re-admitted", false, [](auto& t, const P& p) { t.update_student(p, R"({"status":"withdrawn"})"); },
       [](auto& t, const P& p) { t.update_student(p, R"({"status":"active"})"); }},
      {"marked graduated", false, nothing, [](auto& t, const P& p) { t.mark_graduated(p); }},
      {"graduation mark deferred", false, nothing,
       [](auto& t, const P& p) {
         const std::string mark = t.mark_graduated(p);
         t.go_stale(p);
         t.data("graduation_update_cmd", R"({"recordId":")" + mark + R"(","input":{"status":"deferred"}})");
       }},
      {"graduation mark removed", false, nothing,
       [](auto& t, const P& p) {
         const std::string mark = t.mark_graduated(p);
         t.go_stale(p);
         t.data("graduation_delete_cmd", R"({"recordId":")" + mark + R"("})");
       }},
      {"its class's fee raised from the next term", true, nothing,
       [](auto& t, const P& p) {
         const std::string next(text_of(t.data("school_get_current_academic_term_cmd").at("nextTerm"), "id"));
         t.data("school_update_class_cmd",
                R"({"classId":")" + p.klass + R"(","input":{"feesPerTerm":1500},"termId":")" + next + R"("})");
       }},
      {"its class deleted", true, nothing,
       [](auto& t, const P& p) { t.data("school_delete_class_cmd", R"({"classId":")" + p.klass + R"("})"); }},
      {"a calendar saved", true, nothing,
       [](auto& t, const P&) {
         t.data("school_update_settings_cmd", R"({"input":{"academicCalendar":[
             {"_id":"t1","name":"Term 1","startDate":"2030-01-06","endDate":"2030-04-30"}]}})");
       }},
      {"its payment imported", true, nothing,
       [](auto& t, const P&) {
         const json::value exported = t.data("database_export_local_cmd");
         t.lose_payments();
         t.data("database_import_local_cmd", to_compact_json(json::object{{"payload", exported}}));
       }},
      {"its payment restored", true, nothing,
       [](auto& t, const P&) {
         const json::value backup =
             t.data("backup_export_server_cmd", std::string(R"({"passphrase":")") + kPassphrase + "\"}");
         t.lose_payments();
         t.data("backup_restore_server_cmd",
                to_compact_json(json::object{{"payload", backup}, {"passphrase", kPassphrase}}));
       }},
  };
  move_to(2030, 1, 10);
  const Pupil bystander = paid_pupil("Form 9");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const Pupil pupil = paid_pupil("Form 1");
    c.before(*this, pupil);
    go_stale(pupil);
    go_stale(bystander);
    c.make(*this, pupil);
    expect_follows(pupil);
    if (c.whole_school) expect_follows(bystander);
  }
}

// The change and the invoices it writes commit together: when the invoices
// cannot be written, the change is not stored either.
TEST_F(InvoiceFiguresFollow, AChangeWhoseInvoicesCannotBeWrittenStoresNothing) {
  move_to(2030, 1, 10);
  const Pupil pupil = paid_pupil("Form 1");
  const Pupil other = paid_pupil("Form 2");
  damage("school_fee_invoices");
  EXPECT_FALSE(error("school_update_student_cmd",
                     R"({"studentId":")" + pupil.id + R"(","input":{"classId":")" + other.klass + R"("}})")
                   .empty());
  EXPECT_FALSE(error("school_update_class_cmd", R"({"classId":")" + pupil.klass + R"(","input":{"feesPerTerm":1500}})")
                   .empty());
  EXPECT_EQ(text_of(stored_in("school_students", pupil.id), "classId"), pupil.klass);
  EXPECT_DOUBLE_EQ(stored_in("school_classes", pupil.klass).at("feesPerTerm").to_number<double>(), 1000);
}

// The upgrade of a data folder of the previous release writes every old
// invoice by the account: one raised after the pupil had paid holds what the
// term's class fee left of that money, and one holding a typed amount beside
// a till payment keeps the typed part apart.
TEST_F(InvoiceFiguresFollow, TheUpgradeWritesTheOldInvoicesByTheAccount) {
  move_to(2030, 3, 1);
  const std::string org = R"(","orgId":")" + company_ + "\"";
  put_collection("school_classes", R"([{"_id":"form1)" + org + R"(,"name":"Form 1","feesPerTerm":1000}])");
  put_collection("school_students", R"([{"_id":"prepaid)" + org + R"(,"firstName":"A","lastName":"B","classId":"form1",)"
                                    R"("status":"active","createdAt":"2030-01-05T09:00:00.000Z"},)"
                                    R"({"_id":"typed)" + org + R"(,"firstName":"C","lastName":"D","classId":"form1",)"
                                    R"("status":"active","createdAt":"2030-01-05T09:00:00.000Z"}])");
  const auto payment = [&](std::string_view id, std::string_view student, int amount) {
    return R"({"_id":")" + std::string(id) + org + R"(,"type":"sale","isSchoolPayment":true,"currency":"USD",)" +
           R"("paymentType":"Tuition Fees","studentId":")" + std::string(student) + R"(","amount":)" +
           std::to_string(amount) + R"(,"createdAt":"2030-01-20T09:00:00.000Z"})";
  };
  put_collection("cashier_transactions", "[" + payment("p1", "prepaid", 1600) + "," + payment("p2", "typed", 400) + "," +
                                            payment("p3", "typed", 1000) + "]");
  put_collection("school_fee_invoices",
                 R"([{"_id":"after)" + org + R"(,"studentId":"prepaid","feeType":"library","amount":600,)"
                 R"("paidAmount":0,"status":"pending","dueDate":"2030-06-01","createdAt":"2030-02-01T09:00:00.000Z"},)"
                 R"({"_id":"beside)" + org + R"(,"studentId":"typed","feeType":"library","amount":1000,)"
                 R"("paidAmount":700,"status":"partial","paymentIds":["p2"],"dueDate":"2030-06-01",)"
                 R"("createdAt":"2030-01-10T09:00:00.000Z"}])");
  ASSERT_TRUE(record_history_of_old_data(app_));

  const json::value after = stored("after");
  EXPECT_NEAR(after.at("paidAmount").to_number<double>(), 600, 0.005);
  EXPECT_EQ(text_of(after, "status"), "paid");
  const json::value beside = stored("beside");
  EXPECT_NEAR(beside.at("paidAmount").to_number<double>(), 700, 0.005);
  EXPECT_NEAR(beside.at("paidByHand").to_number<double>(), 300, 0.005);
  EXPECT_EQ(text_of(beside, "status"), "partial");
}

// Invoices an earlier build wrote by its own rule are written again once, at
// the first start of this one; after that only a change writes them.
TEST_F(InvoiceFiguresFollow, TheFirstStartOfThisRuleWritesTheStoredInvoicesAgain) {
  move_to(2030, 1, 10);
  const Pupil pupil = paid_pupil("Form 1");
  go_stale(pupil);
  ASSERT_TRUE(refigure_invoices_for_this_rule(app_));
  expect_follows(pupil);
  go_stale(pupil);
  ASSERT_TRUE(refigure_invoices_for_this_rule(app_));
  EXPECT_DOUBLE_EQ(stored(pupil.invoice).at("paidAmount").to_number<double>(), 0);
}

// The same folder run by the previous release between two starts: a paid
// amount it typed as the invoice's whole counts as typed money once, and the
// start writes the invoice again by the account; a start after that writes
// nothing.
TEST_F(InvoiceFiguresFollow, AStartAfterThePreviousReleaseTypedOnAnInvoiceWritesItAgain) {
  move_to(2030, 1, 10);
  const Pupil pupil = paid_pupil("Form 1");
  data("fees_create_invoice_cmd",
       R"({"input":{"studentId":")" + pupil.id + R"(","feeType":"misc","dueDate":"2030-03-02","amount":300}})");
  json::array invoices = collection("school_fee_invoices");
  for (json::value& invoice : invoices) {
    if (text_of(invoice, "feeType") == "misc") invoice.as_object()["paidAmount"] = 300;  // typed there
  }
  put_collection("school_fee_invoices", to_compact_json(json::value(invoices)));
  EXPECT_NEAR(data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil.id + R"("})").at("remainingBalance").to_number<double>(), 0, 0.005);

  ASSERT_TRUE(refigure_invoices_others_wrote(app_));
  for (const json::value& invoice : collection("school_fee_invoices")) {
    if (text_of(invoice, "feeType") != "misc") continue;
    EXPECT_DOUBLE_EQ(invoice.at("paidByHand").to_number<double>(), 300);
    EXPECT_EQ(text_of(invoice, "status"), "paid");
  }
  const std::string written = to_compact_json(json::value(collection("school_fee_invoices")));
  ASSERT_TRUE(refigure_invoices_others_wrote(app_));
  EXPECT_EQ(to_compact_json(json::value(collection("school_fee_invoices"))), written);
  EXPECT_NEAR(data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil.id + R"("})").at("remainingBalance").to_number<double>(), 0, 0.005);
}

}  // namespace
}  // namespace oak::testing
