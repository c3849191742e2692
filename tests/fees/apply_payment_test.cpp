// Spreading a cash-office payment over a student's open invoices: order,
// tolerance, which invoices are candidates, what is recorded, what is written.
#include "school/fees/apply_payment.hpp"

#include "json/json_writer.hpp"
#include "school/school_fixture.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

using testing::parse;


std::vector<std::string> ids_of(const PaymentApplication& application) { return application.invoice_ids; }

const json::object& invoice_with_id(const json::array& invoices, std::string_view id) {
  for (const auto& invoice : invoices) {
    if (invoice.at("_id").as_string() == id) return invoice.as_object();
  }
  ADD_FAILURE() << "no invoice " << id;
  static const json::object none;
  return none;
}

// Term 1 of 2026 as a school's calendar names it.
AcademicTerm calendar_term_one() {
  return {.id = "t1", .label = "First term 2026", .short_label = "First term", .start_ms = 1767225600000,
          .end_ms = 1777593599999};
}

class ApplyPayment : public testing::SchoolStoreTest {
 protected:
  Result<PaymentApplication> pay(double amount, std::optional<std::string_view> payment_id = std::nullopt,
                                 std::optional<AcademicTerm> term = std::nullopt) {
    return apply_payment_to_invoices(app_, {.org_id = "org1",
                                            .student_id = "s1",
                                            .amount = amount,
                                            .payment_id = payment_id,
                                            .term = std::move(term)});
  }
};

TEST_F(ApplyPayment, EarliestDueDateFirstThenTheRest) {
  seed(kSchoolFeeInvoices, R"([
    {"_id":"feb","orgId":"org1","studentId":"s1","amount":100,"paidAmount":0,"status":"pending","dueDate":"2025-02-10"},
    {"_id":"jan","orgId":"org1","studentId":"s1","amount":100,"paidAmount":0,"status":"overdue","dueDate":"2025-01-10"}])");
  auto result = pay(150, "pay1");
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(to_compact_json(json::value(payment_application_json(*result))),
            R"({"applied":150.0,"unapplied":0.0,"invoiceIds":["jan","feb"]})");
  const json::array stored_invoices = stored(kSchoolFeeInvoices);
  const json::object& jan = invoice_with_id(stored_invoices, "jan");
  const json::object& feb = invoice_with_id(stored_invoices, "feb");
  EXPECT_EQ(jan.at("status"), "paid");
  EXPECT_EQ(jan.at("paidAmount").as_double(), 100);
  // An overdue invoice that receives part of its amount is partial.
  EXPECT_EQ(feb.at("status"), "partial");
  EXPECT_EQ(feb.at("paidAmount").as_double(), 50);
  EXPECT_EQ(to_compact_json(feb.at("paymentIds")), R"(["pay1"])");
  EXPECT_EQ(feb.at("lastPaymentId"), "pay1");
}

TEST_F(ApplyPayment, TheTermsOpenInvoicesGoFirstThenTheStudentsOthers) {
  seed(kSchoolFeeInvoices, R"([
    {"_id":"other-student","orgId":"org1","studentId":"s2","amount":10,"status":"pending","termId":"t1"},
    {"_id":"other-school","orgId":"org2","studentId":"s1","amount":10,"status":"pending","termId":"t1"},
    {"_id":"cancelled","orgId":"org1","studentId":"s1","amount":10,"status":"cancelled","termId":"t1"},
    {"_id":"paid","orgId":"org1","studentId":"s1","amount":10,"paidAmount":5,"status":"paid","termId":"t1"},
    {"_id":"no-status","orgId":"org1","studentId":"s1","amount":10,"termId":"t1"},
    {"_id":"other-term","orgId":"org1","studentId":"s1","amount":10,"status":"pending","termId":"t2","dueDate":"2025-10-01"},
    {"_id":"no-term-undated","orgId":"org1","studentId":"s1","amount":10,"status":"pending"},
    {"_id":"this-term","orgId":"org1","studentId":"s1","amount":10,"status":"partial","paidAmount":4,"termId":"t1"},
    {"_id":"by-label","orgId":"org1","studentId":"s1","amount":10,"status":"pending","termId":"2026-T1","termLabel":"First Term 2026"},
    {"_id":"by-due-date","orgId":"org1","studentId":"s1","amount":10,"status":"pending","dueDate":"2026-02-01"},
    {"_id":"company","companyId":"org1","studentId":"s1","amount":10,"status":"pending","createdAt":"2026-03-01T08:00:00.000Z"},
    {"_id":"nearly-paid","orgId":"org1","studentId":"s1","amount":100,"paidAmount":99.9995,"status":"partial","termId":"t1"},
    {"_id":"no-amount","orgId":"org1","studentId":"s1","status":"pending","termId":"t1"}])");
  // The term's invoices first, as its balance counts them (by id, else by due
  // date or creation), then the older and undated ones: another term's id
  // ("2026-T1" is not the calendar's "t1") places an invoice outside it.
  auto result = pay(1000, std::nullopt, calendar_term_one());
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(ids_of(*result), (std::vector<std::string>{"by-due-date", "this-term", "company", "other-term",
                                                       "no-term-undated", "by-label"}));
  EXPECT_DOUBLE_EQ(result->applied, 56);
  EXPECT_DOUBLE_EQ(*result->unapplied, 944);
  // What the till put in is kept apart from what was recorded by hand.
  const json::array invoices = stored(kSchoolFeeInvoices);
  EXPECT_DOUBLE_EQ(invoice_with_id(invoices, "this-term").at("settledAmount").as_double(), 6);
}

TEST_F(ApplyPayment, UndatedInvoicesComeLastAndAnEmptyDateFirst) {
  json::array invoices = parse(R"([
    {"_id":"undated","orgId":"org1","studentId":"s1","amount":10,"status":"pending"},
    {"_id":"march","orgId":"org1","studentId":"s1","amount":10,"status":"pending","dueDate":"2025-03-01"},
    {"_id":"empty","orgId":"org1","studentId":"s1","amount":10,"status":"pending","dueDate":""},
    {"_id":"march-too","orgId":"org1","studentId":"s1","amount":10,"status":"pending","dueDate":"2025-03-01"}])")
                             .as_array();
  std::vector<std::size_t> changed;
  auto result = apply_payment_in_memory(invoices, {.org_id = "org1", .student_id = "s1", .amount = 35, .payment_id = {}, .term = {}},
                                        "2025-01-01T00:00:00.000Z", changed);
  EXPECT_EQ(result.invoice_ids, (std::vector<std::string>{"empty", "march", "march-too", "undated"}));
  EXPECT_EQ(invoices[0].at("status"), "partial");
  EXPECT_EQ(invoices[0].at("paidAmount").as_double(), 5);
  EXPECT_EQ(invoices[0].at("updatedAt"), "2025-01-01T00:00:00.000Z");
}

TEST_F(ApplyPayment, TheSamePaymentIdTwiceStandsTwice) {
  seed(kSchoolFeeInvoices, R"([{"_id":"a","orgId":"org1","studentId":"s1","amount":100,"status":"pending","paymentIds":"bad"}])");
  ASSERT_TRUE(pay(10, "pay1"));
  ASSERT_TRUE(pay(10, "pay1"));
  const json::array after = stored(kSchoolFeeInvoices);
  EXPECT_EQ(to_compact_json(after[0].at("paymentIds")), R"(["pay1","pay1"])");
  EXPECT_EQ(after[0].at("paidAmount").as_double(), 20);
}

TEST_F(ApplyPayment, MoneyWithinTheToleranceWritesNothing) {
  seed(kSchoolFeeInvoices, R"([{"_id":"a","orgId":"org1","studentId":"s1","amount":100,"status":"pending","updatedAt":"old"}])");
  auto result = pay(0.0005, "pay1");
  ASSERT_TRUE(result);
  EXPECT_EQ(to_compact_json(json::value(payment_application_json(*result))),
            R"({"applied":0.0,"unapplied":0.0005,"invoiceIds":[]})");
  EXPECT_EQ(stored(kSchoolFeeInvoices)[0].at("updatedAt"), "old");
}

TEST_F(ApplyPayment, NoAmountReadsNothing) {
  damage(kSchoolFeeInvoices);
  for (double amount : {0.0, -20.0}) {
    auto result = pay(amount);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(to_compact_json(json::value(payment_application_json(*result))), R"({"applied":0.0,"invoiceIds":[]})");
  }
  // With an amount, the unreadable collection is the failure.
  EXPECT_FALSE(pay(10));
}

}  // namespace
}  // namespace oak
