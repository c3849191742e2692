// Mirrored payments of cash-office and point-of-sale money, and the payroll
// expenses: what each source becomes, at most once, and only for its own
// organisation.
#include "finance/payment_mirror.hpp"
#include "finance/payroll_expense_mirror.hpp"
#include "finance/finance_fixture.hpp"

namespace oak::testing {
namespace {

// The result has two layers: the outer one says whether the mirror could be built, the inner one
// whether the transaction becomes a payment at all. Both are tested before the double dereference.
// A failed check is recorded and an empty object returned, because a fatal ASSERT cannot be used
// in a function that returns a value.
json::object mirror_of(const char* transaction) {
  auto mirror = cashier_payment_mirror(parse(transaction));
  EXPECT_TRUE(mirror && *mirror) << transaction;
  return mirror && *mirror ? **mirror : json::object();
}

TEST(PaymentMirror, CashierTransactionsBecomeCompletedPayments) {
  json::object refund = mirror_of(
      R"({"_id":"t1","type":"refund","amount":25,"paymentMethod":"check","reference":"R-1","cashierName":"Tendai","createdAt":"2024-03-01T08:00:00Z"})");
  // The whole object is compared, so an extra or missing key fails as well as a wrong value. The
  // refund of 25 becomes -25.0, "check" becomes "bank_transfer", and the reference "R-1" fills
  // both `transactionId` and `reference`. The amount is written as a decimal because the JSON
  // library does not treat a double and an integer as equal.
  EXPECT_EQ(json::value(refund), parse(R"({"amount":-25.0,"method":"bank_transfer","status":"completed",
    "sourceType":"cashier","sourceRef":"cashier:t1","sourceId":"t1","transactionId":"R-1","reference":"R-1",
    "notes":"Cashier refund","receivedBy":"Tendai","createdAt":"2024-03-01T08:00:00Z"})"));

  struct Case {
    const char* transaction;
    const char* key;
    const char* want;
  };
  // Each row pins one rule. A withdrawal already entered as -9 stays -9.0 and is not flipped to 9.
  // An empty description is kept as the note, and only an absent one gives "Cashier deposit". The
  // method "card" is folded into "credit_card", while "paynow" falls back to "cash".
  const Case cases[] = {
      {R"({"_id":"t","type":"withdrawal","amount":-9})", "amount", "-9.0"},
      {R"({"_id":"t","type":"sale","amount":12.50})", "amount", "12.5"},
      {R"({"_id":"t","type":"sale","amount":1,"description":""})", "notes", R"("")"},
      {R"({"_id":"t","type":"deposit","amount":1})", "notes", R"("Cashier deposit")"},
      {R"({"_id":"t","type":"sale","amount":1,"paymentMethod":"credit_card"})", "method", R"("credit_card")"},
      {R"({"_id":"t","type":"sale","amount":1,"paymentMethod":"card"})", "method", R"("credit_card")"},
      {R"({"_id":"t","type":"sale","amount":1,"paymentMethod":"paynow"})", "method", R"("cash")"},
      {R"({"_id":"t","type":"sale","amount":1,"isSchoolPayment":true,"studentName":"Ada"})", "studentName",
       R"("Ada")"},
  };
  for (const Case& c : cases) EXPECT_EQ(mirror_of(c.transaction).at(c.key), parse(c.want)) << c.transaction;
  // The flag must be a JSON boolean: the text "true" does not count, so the student's name stays
  // out of the payment.
  EXPECT_FALSE(mirror_of(R"({"_id":"t","type":"sale","amount":1,"isSchoolPayment":"true","studentName":"Ada"})")
                   .contains("studentName"));
}

TEST(PaymentMirror, SourcesThatDoNotQualifyAreSkippedOrNamed) {
  // Skipping is a success with an empty inner value, not an error. Types match by exact case, so
  // "Sale" is skipped, and an amount held as text is not parsed, even "12.50". The transfer has no
  // `_id` and is still skipped, so the type is judged before the id is required.
  for (const char* skipped : {R"({"_id":"t","type":"Sale","amount":5})", R"({"type":"transfer","amount":5})",
                              R"({"_id":"t","type":"sale","amount":0})", R"({"_id":"t","type":"sale","amount":"x"})",
                              R"({"_id":"t","type":"sale","amount":null})", R"({"_id":"t","type":"sale","amount":"12.50"})"}) {
    auto mirror = cashier_payment_mirror(parse(skipped));
    EXPECT_TRUE(mirror && !*mirror) << skipped;
  }
  // This deposit qualifies, so its missing id is an error: without one there is no `sourceRef` to
  // recognise the mirror by later.
  auto missing = cashier_payment_mirror(parse(R"({"type":"deposit","amount":5})"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "Cashier transaction id missing");

  const std::pair<const char*, const char*> orders[] = {
      {R"({"_id":"p","status":"completed","total":19.99,"paymentMethod":"credit_card"})", "credit_card"},
      {R"({"_id":"p","status":"completed","total":5,"paymentMethod":"check"})", "bank_transfer"},
  };
  for (const auto& [order, method] : orders) {
    auto mirror = pos_payment_mirror(parse(order));
    ASSERT_TRUE(mirror && *mirror) << order;
    EXPECT_EQ((**mirror).at("method"), method);
  }
  // As at the till, a total held as text is not read as a number, so "19.99" is skipped just as
  // zero is. An order that is not completed gives no payment whatever its total.
  for (const char* skipped : {R"({"_id":"p","status":"completed","total":0})",
                              R"({"_id":"p","status":"completed","total":"-3"})",
                              R"({"_id":"p","status":"completed","total":"19.99"})", R"({"_id":"p","status":"open","total":5})"}) {
    auto mirror = pos_payment_mirror(parse(skipped));
    EXPECT_TRUE(mirror && !*mirror) << skipped;
  }
  // A null `completedByName` does not fall back to `createdByName`: the expected payment has no
  // `receivedBy`. With no payment method given, the method is "cash".
  auto order = pos_payment_mirror(parse(R"({"_id":"p","status":"completed","total":19.99,"orderId":"O-1",
    "completedByName":null,"createdByName":"Rudo","createdAt":"2024-01-02T00:00:00Z"})"));
  ASSERT_TRUE(order && *order);
  EXPECT_EQ(json::value(**order), parse(R"({"amount":19.99,"method":"cash","status":"completed","sourceType":"pos",
    "sourceRef":"pos:p","sourceId":"p","transactionId":"O-1","notes":"POS sale","createdAt":"2024-01-02T00:00:00Z"})"));
}

class MirrorSweeps : public FinanceStoreTest {};

TEST_F(MirrorSweeps, TheSweepMirrorsOnlyTheOrganisationsOwnSourcesOnce) {
  // Only p1 qualifies: p2 is not completed and p3 belongs to another organisation.
  put_collection("pos_orders", R"([
    {"_id":"p1","orgId":"org","status":"completed","total":30,"completedAt":"2024-03-01T09:00:00Z"},
    {"_id":"p2","orgId":"org","status":"pending","total":30},
    {"_id":"p3","orgId":"other","status":"completed","total":30}])");
  // A transaction with a missing or empty `orgId` is not adopted by the organisation being swept,
  // so t2 and t3 yield nothing.
  put_collection("cashier_transactions", R"([
    {"_id":"t1","orgId":"org","type":"sale","amount":10},
    {"_id":"t2","type":"sale","amount":10},
    {"_id":"t3","orgId":"","type":"sale","amount":10}])");
  // Another organisation already holds the reference cashier:t1. It must not stop "org" from
  // getting its own mirror, so the duplicate check has to compare the organisation as well as the
  // reference.
  put_collection("payments", R"([{"_id":"x","orgId":"other","sourceRef":"cashier:t1","amount":1}])");

  // The repeated sweep and the direct call for t1 go over sources already mirrored; each reference
  // must still appear once, with the order's payment ahead of the till's.
  ASSERT_TRUE(sync_pos_payments(app_, "org"));
  ASSERT_TRUE(sync_pos_payments(app_, "org"));
  ASSERT_TRUE(sync_cashier_payments(app_, "org", parse(R"({"_id":"t1","orgId":"org","type":"sale","amount":10})")));
  json::array payments = collection("payments");
  std::vector<std::string> refs;
  for (const auto& payment : payments) {
    if (payment.at("orgId") == "org") refs.emplace_back(payment.at("sourceRef").as_string());
  }
  EXPECT_EQ(refs, (std::vector<std::string>{"pos:p1", "cashier:t1"}));
  // The dereference reads the answer itself; testing the bare result would only show that the
  // lookup succeeded.
  EXPECT_TRUE(*payment_source_ref_exists(app_, "org", "pos:p1"));
  EXPECT_FALSE(*payment_source_ref_exists(app_, "other", "pos:p1"));
}

TEST_F(MirrorSweeps, UnreadableTransactionsFailTheSweepAfterTheOrdersAreMirrored) {
  put_collection("pos_orders", R"([{"_id":"p1","orgId":"org","status":"completed","total":30}])");
  corrupt_collection("cashier_transactions");
  // The sweep is not all or nothing: p1's payment is stored before the transactions are read, and
  // it stays when that read fails.
  EXPECT_FALSE(sync_pos_payments(app_, "org"));
  EXPECT_EQ(collection("payments").size(), 1u);
  corrupt_collection("pos_orders");
  EXPECT_FALSE(sync_pos_payments(app_, "org"));
}

TEST_F(MirrorSweeps, PayrollRecordsBecomeApprovedExpensesInTheirCurrency) {
  // The expense takes the gross, 1234.5, not the net. The second argument supplies both `date` and
  // `createdAt`.
  auto expense = payroll_expense_of(parse(R"({"_id":"r1","gross":1234.5,"net":1000,"zwPaye":180.25,
    "zwNssaEmployee":31.5,"employeeName":"Ada Moyo","payPeriod":"2024-03","currency":"ZWG"})"),
                                    "2024-03-31T00:00:00.000Z");
  ASSERT_TRUE(expense && *expense);
  EXPECT_EQ(json::value(**expense), parse(R"({"amount":1234.5,"category":"Payroll","status":"approved",
    "sourceType":"payroll","sourceRef":"payroll:r1","sourceId":"r1","description":"Salary \u2014 Ada Moyo \u2014 2024-03",
    "notes":"Zimbabwe payroll \u00b7 Gross 1234.50 \u00b7 Net 1000.00 \u00b7 PAYE 180.25 \u00b7 NSSA 31.50",
    "currency":"ZWG","date":"2024-03-31T00:00:00.000Z","createdAt":"2024-03-31T00:00:00.000Z"})"));

  struct Case {
    const char* record;
    const char* key;
    const char* want;
  };
  // A `net` that is present but null still wins over `netPay` and prints 0.00; `netPay` is used
  // only when `net` is absent. A deduction held as text counts as 0.00. The description falls back
  // from the name to `employeeId`, then to "Employee", and a currency that is not text becomes
  // "USD".
  const Case cases[] = {
      {R"({"_id":"r","gross":2500})", "amount", "2500.0"},
      {R"({"_id":"r","gross":1,"net":null,"netPay":900})", "notes",
       R"("Zimbabwe payroll \u00b7 Gross 1.00 \u00b7 Net 0.00 \u00b7 PAYE 0.00 \u00b7 NSSA 0.00")"},
      {R"({"_id":"r","gross":1,"netPay":900,"zwPaye":"5"})", "notes",
       R"("Zimbabwe payroll \u00b7 Gross 1.00 \u00b7 Net 900.00 \u00b7 PAYE 0.00 \u00b7 NSSA 0.00")"},
      {R"({"_id":"r","gross":1,"employeeId":"E-17"})", "description", R"("Salary \u2014 E-17 \u2014 Pay period")"},
      {R"({"_id":"r","gross":1})", "description", R"("Salary \u2014 Employee \u2014 Pay period")"},
      {R"({"_id":"r","gross":1,"currency":5})", "currency", R"("USD")"},
  };
  for (const Case& c : cases) {
    auto built = payroll_expense_of(parse(c.record), "now");
    ASSERT_TRUE(built && *built) << c.record;
    EXPECT_EQ((**built).at(c.key), parse(c.want)) << c.record;
  }
  for (const char* skipped : {R"({"_id":"r","gross":0})", R"({"_id":"r","gross":-4})", R"({"_id":"r","gross":"x"})",
                              R"({"_id":"r"})"}) {
    auto built = payroll_expense_of(parse(skipped), "now");
    EXPECT_TRUE(built && !*built) << skipped;
  }
  EXPECT_EQ(payroll_expense_of(parse(R"({"gross":5})"), "now").error(), "Payroll record id missing");
}

TEST_F(MirrorSweeps, PayrollSweepMirrorsOnceAndRepairsOnlyUndatedPayrollExpenses) {
  // The second record has no `_id`. Built alone it would be an error, yet the sweep must still
  // succeed and pass over it.
  put_collection("payroll_records", R"([{"_id":"r1","orgId":"org","gross":100},{"orgId":"org","gross":5},
    {"_id":"r2","orgId":"other","gross":100}])");
  // The dates of e1 and e2 count as undated although they are well formed, 1999 included. The
  // others must stay as they are: e3 has a real date, e4 differs in the case of its source type,
  // and e5 is another organisation's.
  put_collection("expenses", R"([
    {"_id":"e1","orgId":"org","sourceType":"payroll","date":"1970-01-01T00:00:00.000Z"},
    {"_id":"e2","orgId":"org","sourceType":"payroll","date":"1999-12-31T23:59:59.000Z"},
    {"_id":"e3","orgId":"org","sourceType":"payroll","date":"2024-03-01","createdAt":"2024-03-01T08:00:00.000Z"},
    {"_id":"e4","orgId":"org","sourceType":"Payroll"},
    {"_id":"e5","orgId":"other","sourceType":"payroll"}])");
  ASSERT_TRUE(sync_all_payroll_expenses(app_, "org"));
  ASSERT_TRUE(sync_all_payroll_expenses(app_, "org"));
  ASSERT_TRUE(sync_payroll_expenses(app_, "org", parse(R"({"_id":"r1","gross":100})")));

  json::array expenses = collection("expenses");
  // Five seeded expenses and one new mirror for r1, despite three calls. The check is fatal
  // because the lines below index up to 5.
  ASSERT_EQ(expenses.size(), 6u);
  for (const char* repaired : {"e1", "e2"}) {
    // The digit in the id gives the position, so "e2" becomes '2' - '1' = 1. This relies on the
    // sweep keeping the stored order and appending new expenses at the end.
    const json::object& e = expenses[repaired[1] - '1'].as_object();
    // A repair stamps `date`, `createdAt` and `updatedAt` with one and the same time.
    EXPECT_EQ(e.at("date"), e.at("createdAt"));
    EXPECT_EQ(e.at("date"), e.at("updatedAt"));
    EXPECT_NE(e.at("date"), "1970-01-01T00:00:00.000Z");
  }
  // An absent `updatedAt` shows that e3 was not rewritten.
  EXPECT_FALSE(expenses[2].as_object().contains("updatedAt"));
  EXPECT_FALSE(expenses[3].as_object().contains("date"));
  EXPECT_FALSE(expenses[4].as_object().contains("date"));
  EXPECT_EQ(expenses[5].at("sourceRef"), "payroll:r1");
  EXPECT_EQ(expenses[5].at("orgId"), "org");
}

}  // namespace
}  // namespace oak::testing
