// Every money command refuses an amount it cannot keep to the cent (above
// 90,071,992,547,409.91, or not finite) with one text and stores nothing,
// and the journal refuses a line that would be stored as null.
#include <span>

#include "accounting/journal_posting.hpp"
#include "finance/finance_command_fixture.hpp"

namespace oak::testing {
namespace {

// Drives commands through the signed-in owner fixture with amounts they must refuse, and one test
// calls the journal posting function directly. Most tests first create valid records, splice their
// ids into a table of JSON arguments, then run the table: each call must give the exact refusal
// text and leave its collection's compact JSON as it was before. Values that are taken are sent
// beside the refused ones, so the limit is held from both sides. This helper builds the text for
// an amount beyond the limit; the wordings for other refusals are written out in their tests.
std::string out_of_range(std::string_view field) {
  return std::string(field) + " is out of range: an amount must be a finite number of at most 90,071,992,547,409.91";
}

// A call that must be refused for `field`, leaving `collection` as it was.
struct RefusedAmount {
  // The arguments are sent as JSON text, so a number reaches the command as it is spelled here,
  // without passing through a C++ double first.
  std::string command;
  std::string args;
  // The collection the command would write to on success, which need not share the command's name:
  // a reconcile is checked against journal_entries.
  std::string collection;
  // Spelled as the refusal spells it. The cashier command says "Amount" with a capital even though
  // its JSON member is "amount".
  std::string field;
};

// Adds only the shared table loop to the command fixture; the tests with other wordings run their
// own loops.
class AmountLimits : public FinanceCommandTest {
 protected:
  // Takes a span so that tables of different lengths can be passed. The checks are EXPECT, not
  // ASSERT, so one failing case does not hide those after it, and the command name in the message
  // tells which row failed.
  void expect_refused(std::span<const RefusedAmount> cases) {
    for (const RefusedAmount& c : cases) {
      // Taken again for each case and before the call. If a command did store something, only its
      // own row fails, since the next row starts from the collection as it then stands.
      const std::string before = to_compact_json(collection(c.collection));
      EXPECT_EQ(error(c.command, c.args), out_of_range(c.field)) << c.command;
      EXPECT_EQ(to_compact_json(collection(c.collection)), before) << c.command;
    }
  }
};

// Two rows do not use the huge value. The payment of 90071992547409.92 is one cent over the limit,
// and the expense of -1e300 shows that the size is judged without regard to sign.
TEST_F(AmountLimits, EveryMoneyCommandRefusesAnAmountTooLargeForCents) {
  // The invoice row names this student, so that its amount is the only thing left to refuse.
  const std::string student =
      text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
  // Written without quotes into the JSON, where it is a valid number and a finite double. It is
  // therefore refused for its size, not for being no number.
  const std::string huge = "1e300";
  // The limit is 2^53 - 1 cents, that is 9007199254740991. Near it doubles lie 1/64 apart, so .91
  // is held as .90625 and .92 as .921875: two neighbouring values, which is as close to the limit
  // as a test can come. In the reconcile row countedBank is a plain 0, so the refusal must name
  // countedCash.
  const RefusedAmount cases[] = {
      {"finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":)" + huge + "}}", "cashier_transactions", "Amount"},
      {"fees_create_invoice_cmd", R"({"input":{"studentId":")" + student + R"(","feeType":"tuition","amount":)" + huge + "}}", "school_fee_invoices", "amount"},
      {"fees_create_structure_cmd", R"({"input":{"name":"Bus","feeType":"transport","amount":)" + huge + "}}", "school_fee_structures", "amount"},
      {"finance_create_invoice_cmd", R"({"data":{"total":)" + huge + "}}", "invoices", "total"},
      {"finance_create_payment_cmd", R"({"data":{"amount":90071992547409.92}})", "payments", "amount"},
      {"finance_create_expense_cmd", R"({"data":{"amount":-1e300}})", "expenses", "amount"},
      {"finance_create_budget_cmd", R"({"data":{"amount":)" + huge + "}}", "budgets", "amount"},
      {"payroll_create_record_cmd", R"({"data":{"employeeId":"e1","gross":)" + huge + "}}", "payroll_records", "gross"},
      {"accounting_reconcile_cmd", R"({"orgId":")" + company_ + R"(","countedCash":)" + huge + R"(,"countedBank":0})", "journal_entries", "countedCash"},
  };
  // The accepted payment below is one cent under the one refused in the table, so a limit set too
  // low fails as surely as one set too high.
  expect_refused(cases);
  // The largest amount kept to the cent is taken.
  data("finance_create_payment_cmd", R"({"data":{"amount":90071992547409.91}})");
}

// The commands of the other areas that carry an amount: creates and changes
// alike refuse it and leave their collection as it was.
TEST_F(AmountLimits, EveryOtherAmountCarryingCommandRefusesAnAmountTooLargeForCents) {
  ::setenv("PAYNOW_INTEGRATION_ID", "integration-1", 1);
  // A valid asset for the update row to aim at; its cost of 10 must still be there after the
  // refused change.
  const std::string asset = text_of(data("assets_create_asset_cmd", R"({"data":{"name":"Bus","purchaseCost":10}})"), "_id");
  // Alumni records and donations share the school_alumni collection, so the create and the update
  // row are both compared against it.
  const std::string donation =
      text_of(data("alumni_create_cmd", R"({"input":{"kind":"donation","amount":5}})"), "_id");
  // The loan below needs a book with a copy to lend.
  const std::string book = text_of(data("library_create_book_cmd", R"({"input":{"title":"Atlas","copies":1}})"), "_id");
  // The due date lies far ahead, so the loan does not become overdue as the years pass and the
  // fine sent in the table is the only amount in play.
  const std::string loan = text_of(
      data("library_create_loan_cmd", R"({"input":{"bookId":")" + book + R"(","borrowerId":"b","borrowerType":"staff","dueDate":"2999-12-31"}})"), "_id");
  // Must come before the table runs, so that the settings record already stands when the snapshot
  // for the patch row is taken. org_arg gives the member without braces, hence the braces added
  // here.
  data("accounting_get_settings_cmd", "{" + org_arg() + "}");  // seeds the settings the patch would change
  // Rows that change a record use the ids made above. Those records stay as they were through the
  // whole table because each call is refused.
  const RefusedAmount cases[] = {
      {"payments_initiate_pos_paynow_payment_cmd", R"({"input":{"orgId":")" + company_ + R"(","amount":1e300}})", "plan_payments", "amount"},
      {"assets_create_asset_cmd", R"({"data":{"name":"Van","purchaseCost":1e300}})", "assets", "purchaseCost"},
      {"assets_update_asset_cmd", R"({"assetId":")" + asset + R"(","data":{"purchaseCost":-1e300}})", "assets", "purchaseCost"},
      {"alumni_create_cmd", R"({"input":{"kind":"donation","amount":90071992547409.92}})", "school_alumni", "amount"},
      {"alumni_update_cmd", R"({"recordId":")" + donation + R"(","input":{"amount":1e300}})", "school_alumni", "amount"},
      {"library_return_loan_cmd", R"({"loanId":")" + loan + R"(","fine":1e300})", "school_library_loans", "fine"},
      {"accounting_update_settings_cmd", "{" + org_arg() + R"(,"patch":{"cashOpeningBalance":1e300}})", "accounting_settings", "cashOpeningBalance"},
  };
  // A failed EXPECT inside does not leave the test, so the line that unsets the environment
  // variable is still reached. The variable belongs to the whole process and would otherwise carry
  // over into later tests.
  expect_refused(cases);
  ::unsetenv("PAYNOW_INTEGRATION_ID");
}

// Covers the update path in two halves: refused patches that change neither invoice nor audit log,
// then accepted ones from which the status is worked out.
TEST_F(AmountLimits, InvoiceUpdatesRefuseAnAmountThatIsNoFiniteNumberOfAtLeastZero) {
  const std::string student =
      text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
  // The amount of 200 is what the later payment of 200 is measured against.
  const std::string id = text_of(
      data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + student + R"(","feeType":"tuition","amount":200}})"), "_id");
  // One snapshot serves the whole loop, since all the patches aim at the same invoice and none may
  // change it.
  const std::string before = to_compact_json(collection("school_fee_invoices"));
  // Pairs a patch with its refusal. A number below zero and a value that is no number get
  // different texts. The patch with notes shows that a good member beside a bad one is not stored
  // either: the patch is taken whole or not at all.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"paidAmount":-500})", "paidAmount must be a number of at least 0"},
      {R"({"amount":"abc"})", "amount must be a number"},
      {R"({"amount":null})", "amount must be a number"},
      {R"({"notes":"x","paidAmount":true})", "paidAmount must be a number"},
      {R"({"amount":1e300})", out_of_range("amount")},
  };
  // The patch is spliced in as the input object itself, so each one carries its own braces.
  for (const auto& [patch, text] : refused) {
    EXPECT_EQ(error("fees_update_invoice_cmd", R"({"invoiceId":")" + id + R"(","input":)" + patch + "}"), text) << patch;
  }
  EXPECT_EQ(to_compact_json(collection("school_fee_invoices")), before);
  // Neither creating the invoice nor the refused updates leave an audit entry, so the single entry
  // found further down must come from the payment.
  EXPECT_TRUE(collection("audit_logs").empty());
  // No status is sent. Paying 200 of 200 is what turns the invoice to paid.
  const json::value paid = data("fees_update_invoice_cmd", R"({"invoiceId":")" + id + R"(","input":{"paidAmount":200}})");
  EXPECT_EQ(text_of(paid, "status"), "paid");
  // Marking an invoice paid leaves a trail: who, which invoice, from what to what.
  const json::array audit = collection("audit_logs");
  // ASSERT, because the lines below read the first entry and must not run on an empty log.
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(text_of(audit[0], "action"), "fees.invoice.update");
  EXPECT_EQ(text_of(audit[0], "resource"), "fee_invoice:" + id);
  EXPECT_EQ(text_of(audit[0], "actorId"), owner_id_);
  // Compared as text, which also fixes the kind of number: amounts already stored print as 200.0
  // and 0.0, while the paidAmount just sent as 200 prints without a fraction in the entry's after
  // state.
  EXPECT_EQ(to_compact_json(audit[0].at("before")), R"({"amount":200.0,"paidAmount":0.0,"status":"pending"})");
  EXPECT_EQ(to_compact_json(audit[0].at("after")), R"({"amount":200.0,"paidAmount":200,"status":"paid"})");
  // The status follows the paid amount downwards too: setting it back to 0 returns the invoice to
  // pending.
  EXPECT_EQ(text_of(data("fees_update_invoice_cmd", R"({"invoiceId":")" + id + R"(","input":{"paidAmount":0}})"), "status"),
            "pending");
}

// A number below its field's least, or none where a number is kept, is
// refused with the field's words and nothing is stored: never raised to the
// least, taken as 0 or stored as null.
TEST_F(AmountLimits, ANumberOutsideItsFieldIsRefusedNotTakenOtherwise) {
  // The refusals here differ in wording by field, so each row carries its full text instead of a
  // field name.
  const std::string student =
      text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
  const std::string klass = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":100}})"), "_id");
  // The update rows all aim at this one book, which can be used again because no row may change
  // it.
  const std::string book = text_of(data("library_create_book_cmd", R"({"input":{"title":"Atlas","copies":2}})"), "_id");
  // The least value depends on the field: copies start at 1, so 0 is refused, while available may
  // be 0 and is refused at -1. The text "5" is refused although it reads as a number, and null, a
  // list and an object get the same words as 7.5.
  const struct {
    std::string command, args, collection, text;
  } cases[] = {
      {"library_create_book_cmd", R"({"input":{"title":"Maps","copies":-5}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_create_book_cmd", R"({"input":{"title":"Maps","copies":0}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_update_book_cmd", R"({"bookId":")" + book + R"(","input":{"copies":-5}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_update_book_cmd", R"({"bookId":")" + book + R"(","input":{"available":-1}})", "school_library_books", "available must be a whole number of at least 0"},
      {"library_create_book_cmd", R"({"input":{"title":"Maps","copies":7.5}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_update_book_cmd", R"({"bookId":")" + book + R"(","input":{"copies":7.5}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_create_book_cmd", R"({"input":{"title":"Maps","copies":null}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_update_book_cmd", R"({"bookId":")" + book + R"(","input":{"copies":null}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_create_book_cmd", R"({"input":{"title":"Maps","copies":"abc"}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_update_book_cmd", R"({"bookId":")" + book + R"(","input":{"copies":"abc"}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_create_book_cmd", R"({"input":{"title":"Maps","copies":"5"}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_update_book_cmd", R"({"bookId":")" + book + R"(","input":{"copies":"5"}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_create_book_cmd", R"({"input":{"title":"Maps","copies":[]}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_update_book_cmd", R"({"bookId":")" + book + R"(","input":{"copies":[]}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_create_book_cmd", R"({"input":{"title":"Maps","copies":{}}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_update_book_cmd", R"({"bookId":")" + book + R"(","input":{"copies":{}}})", "school_library_books", "copies must be a whole number of at least 1"},
      {"library_update_book_cmd", R"({"bookId":")" + book + R"(","input":{"available":0.5}})", "school_library_books", "available must be a whole number of at least 0"},
      {"school_update_class_cmd", R"({"classId":")" + klass + R"(","input":{"feesPerTerm":null}})", "school_classes", "feesPerTerm must be a number of at least 0"},
      {"fees_create_invoice_cmd", R"({"input":{"studentId":")" + student + R"(","feeType":"tuition","amount":100,"paidAmount":-20}})", "school_fee_invoices", "paidAmount must be a number of at least 0"},
  };
  // Failures are labelled with the arguments, since many rows share a command and its name would
  // not tell them apart.
  for (const auto& c : cases) {
    const std::string before = to_compact_json(collection(c.collection));
    EXPECT_EQ(error(c.command, c.args), c.text) << c.args;
    EXPECT_EQ(to_compact_json(collection(c.collection)), before) << c.args;
  }
}

// An amount given with a fraction of a cent is refused by every money
// command with the field's words, and nothing is stored; cents written out, and
// a sum of them a double rounds, are taken.
TEST_F(AmountLimits, AnAmountWithAFractionOfACentIsRefused) {
  // Needed by the two invoice rows, one with the fraction in amount and one in paidAmount beside a
  // valid amount of 10.
  const std::string student =
      text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
  const std::string klass = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":100}})"), "_id");
  // The values would become other amounts if rounded: 0.004 would turn into 0, 999.996 into
  // 1000.00, and 10.005 is 1000.5 cents, halfway between two.
  const struct {
    std::string command, args, collection, field;
  } cases[] = {
      {"finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":0.004}})", "cashier_transactions", "Amount"},
      {"finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":123.456}})", "cashier_transactions", "Amount"},
      {"fees_create_invoice_cmd", R"({"input":{"studentId":")" + student + R"(","feeType":"tuition","amount":0.001}})", "school_fee_invoices", "amount"},
      {"fees_create_invoice_cmd", R"({"input":{"studentId":")" + student + R"(","feeType":"tuition","amount":10,"paidAmount":0.001}})", "school_fee_invoices", "paidAmount"},
      {"school_update_class_cmd", R"({"classId":")" + klass + R"(","input":{"feesPerTerm":0.001}})", "school_classes", "feesPerTerm"},
      {"finance_create_expense_cmd", R"({"data":{"amount":999.996}})", "expenses", "amount"},
      {"payroll_create_record_cmd", R"({"data":{"employeeId":"e1","gross":10.005}})", "payroll_records", "gross"},
      {"transport_create_route_cmd", R"({"input":{"name":"North","fee":12.345}})", "school_transport_routes", "fee"},
  };
  for (const auto& c : cases) {
    const std::string before = to_compact_json(collection(c.collection));
    // The wording is the same for all fields, so only the field name comes from the row.
    EXPECT_EQ(error(c.command, c.args), c.field + " must be a whole number of cents") << c.args;
    EXPECT_EQ(to_compact_json(collection(c.collection)), before) << c.args;
  }
  // The last two are not exact cents as doubles. 0.30000000000000004 is what 0.1 + 0.2 gives, and
  // the limit is held as 90071992547409.90625, whose product with 100 rounds to 9007199254740991.
  // A check that demands an exact fit would refuse amounts like these.
  for (const char* taken : {"0.01", "123.45", "0.30000000000000004", "90071992547409.91"}) {
    data("finance_create_payment_cmd", std::string(R"({"data":{"amount":)") + taken + "}}");
  }
}

// An amount a double rounds to whole cents (0.1 + 0.2) is taken and kept as
// those cents, never as the noise it was sent with.
TEST_F(AmountLimits, AnAmountIsStoredRoundedToTheCent) {
  // Sends the same noisy amount through five creates and one update, then reads what was stored.
  const std::string student =
      text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
  const std::string noise = "0.30000000000000004";
  // The id is kept for the update at the end, which checks paidAmount on the same invoice.
  const std::string invoice = text_of(
      data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + student + R"(","feeType":"tuition","amount":)" + noise + "}}"),
      "_id");
  data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":)" + noise + "}}");
  data("finance_create_expense_cmd", R"({"data":{"amount":)" + noise + "}}");
  data("finance_create_budget_cmd", R"({"data":{"name":"Books","amount":)" + noise + "}}");
  data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":)" + noise + "}}");
  // The member differs by collection: a class keeps its amount as feesPerTerm.
  const struct {
    std::string collection, key;
  } kept[] = {{"school_fee_invoices", "amount"}, {"cashier_transactions", "amount"}, {"expenses", "amount"},
              {"budgets", "amount"}, {"school_classes", "feesPerTerm"}};
  for (const auto& k : kept) {
    const json::array records = collection(k.collection);
    // Exactly one record makes the first one the record created above, and ASSERT keeps the read
    // below off an empty list.
    ASSERT_EQ(records.size(), 1u) << k.collection;
    // An exact comparison is needed. 0.3 and 0.30000000000000004 are neighbouring doubles, so
    // EXPECT_DOUBLE_EQ, which allows 4 units in the last place, would pass on the unrounded value.
    EXPECT_EQ(records[0].at(k.key).to_number<double>(), 0.3) << k.collection;
  }
  // Rounding must hold for changes as well as creates.
  data("fees_update_invoice_cmd", R"({"invoiceId":")" + invoice + R"(","input":{"paidAmount":)" + noise + "}}");
  EXPECT_EQ(collection("school_fee_invoices")[0].at("paidAmount").to_number<double>(), 0.3);
}

// Calls the posting function itself, so the refusal seen is the journal's own and not that of a
// command in front of it.
TEST_F(AmountLimits, TheJournalRefusesALineItWouldStoreAsNull) {
  json::array lines;
  // The product overflows a double to infinity, which JSON cannot write as a number. The second
  // line carries the same value on the other side, so neither side is larger than the other.
  lines.push_back(journal_line("1000", "Cash on hand", 1e300 * 1e10, 0.0));
  lines.push_back(journal_line("4100", "POS & cashier revenue", 0.0, 1e300 * 1e10));
  const auto posted = post_journal_entry(app_, company_, "cashier:sale:x", "cashier", "x", "m", std::move(lines));
  // Stops here if the entry was accepted, because an error can be read only from a refused result.
  ASSERT_FALSE(posted);
  EXPECT_EQ(posted.error(), kUnfitLineText);
  EXPECT_TRUE(collection("journal_entries").empty());
}

}  // namespace
}  // namespace oak::testing
