// The reconciliation (surplus, shortfall, the one-cent threshold, the first
// run against owner equity, the memo and the settings it records) and the
// backfill (what qualifies, the ids it reads, posting off and on, run twice).
#include "accounting/backfill.hpp"
#include "accounting/reconciliation.hpp"

#include "accounting/ledger_records.hpp"
#include "accounting/ledger_true_up.hpp"
#include "accounting/ops_postings.hpp"
#include "accounting/posting_sources.hpp"
#include "accounting/trial_balance.hpp"
#include <fstream>

#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "json/json_writer.hpp"
#include "school/school_fixture.hpp"
#include "store/stored_forms.hpp"

namespace oak {
namespace {

using testing::keys_of;

// Both tests that check accounts and the one that checks the threshold start from the same books,
// so the expected differences below are counted cash minus 500 and counted bank minus 1000.
class Reconciliation : public testing::SchoolStoreTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because the postings below already work through app_.
    SchoolStoreTest::SetUp();
    // Book cash 500 and bank 1000; reconciled once before.
    EXPECT_TRUE(post_cashier_transaction_entry(app_, "org1", "t1", "sale", 500, std::nullopt));
    // The bank_transfer method is what puts this payment on account 1010; together with the sale
    // above, cash and bank each hold one known balance.
    EXPECT_TRUE(post_new_record(app_, "org1", kPaymentPostings,
                                testing::parse(R"({"_id":"p1","status":"completed","amount":1000,"method":"bank_transfer"})")));
    // A stored lastReconciledAt makes the next reconciliation a repeat run. Without it the
    // differences would go to owner equity (3000) and not to accounts 5000 and 4200.
    mark_reconciled();
  }
  void mark_reconciled() {
    // A failed ASSERT in a void helper leaves only this helper; the set-up that called it goes on,
    // with the failure recorded.
    ASSERT_TRUE(update_accounting_settings(app_, "org1", json::object{{"lastReconciledAt", "2026-01-01"}}));
  }
  // Filters on sourceType so that the two set-up entries don't count. Stored order is kept, which
  // lets the tests take index 0 as the cash adjustment and index 1 as the bank adjustment.
  json::array adjustments() {
    json::array found;
    for (auto& entry : stored("journal_entries")) {
      if (entry.at("sourceType") == "reconciliation") found.push_back(entry);
    }
    return found;
  }
  // Comparing the lines as text also pins the order of the two lines, the account names and the
  // number form, such as 20.0 for a whole amount.
  static std::string lines_of(const json::value& entry) { return to_compact_json(entry.at("lines")); }
};

// Cash is 480 - 500 = -20, a shortfall: expenses are debited and cash credited. Bank is 1000.75 -
// 1000 = 0.75, a surplus: bank is debited and other income credited. Amounts on the lines are
// positive either way; the sign only picks the sides.
TEST_F(Reconciliation, ShortfallAndSurplusPostAgainstExpensesAndOtherIncome) {
  auto answer = accounting_reconcile(app_, "org1", 480, 1000.75, std::nullopt);
  ASSERT_TRUE(answer);
  EXPECT_EQ(to_compact_json(*answer), R"({"bookCash":500.0,"bookBank":1000.0,"countedCash":480.0,)"
                                      R"("countedBank":1000.75,"cashDiff":-20.0,"bankDiff":0.75})");
  const json::array posted = adjustments();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(lines_of(posted[0]), R"([{"accountCode":"5000","accountName":"Operating expenses","debit":20.0,)"
                                 R"("credit":0.0},{"accountCode":"1000","accountName":"Cash on hand","debit":0.0,)"
                                 R"("credit":20.0}])");
  EXPECT_EQ(lines_of(posted[1]), R"([{"accountCode":"1010","accountName":"Bank","debit":0.75,"credit":0.0},)"
                                 R"({"accountCode":"4200","accountName":"Other income","debit":0.0,"credit":0.75}])");
  // No memo was passed (nullopt), so the default text is stored. An empty string is a memo of its
  // own and stays empty, as the threshold test expects.
  EXPECT_EQ(posted[0].at("memo"), "Reconciliation adjustment");
  // Only the prefix is fixed here; what follows it is left open.
  EXPECT_TRUE(posted[0].at("sourceRef").as_string().starts_with("reconciliation:cash:"));
  // An adjustment has no business record behind it, so the member is absent altogether and not
  // stored as null.
  EXPECT_FALSE(posted[0].as_object().contains("sourceId"));

  const json::value settings = *get_accounting_settings(app_, "org1");
  // The settings take the counted amounts, 480 and 1000.75, not the booked 500 and 1000.
  EXPECT_DOUBLE_EQ(settings.at("cashOpeningBalance").as_double(), 480);
  EXPECT_DOUBLE_EQ(settings.at("bankOpeningBalance").as_double(), 1000.75);
  // Compared against the old value only, since the new one depends on when the test runs.
  EXPECT_NE(settings.at("lastReconciledAt"), "2026-01-01");
  // The adjusted books now agree with the count, and stay even.
  const json::array balance = *trial_balance(app_, "org1");
  double debits = 0, credits = 0;
  for (const auto& r : balance) {
    debits += r.at("debit").as_double();
    credits += r.at("credit").as_double();
    if (r.at("code") == "1000") EXPECT_DOUBLE_EQ(r.at("balance").as_double(), 480);
    if (r.at("code") == "1010") EXPECT_DOUBLE_EQ(r.at("balance").as_double(), 1000.75);
  }
  // The sums are built from doubles, so evenness is checked within a tolerance.
  EXPECT_NEAR(debits, credits, 0.001);
}

TEST_F(Reconciliation, DifferencesOfACentOrLessPostNothing) {
  // Each case is counted cash, counted bank and the number of new entries expected. 500.01 and
  // 999.99 are both one cent off and post nothing; 500.02 is two cents off, so cash posts one
  // entry while the matching bank count adds none.
  const std::tuple<double, double, std::size_t> cases[] = {
      {500, 1000, 0}, {500.01, 999.99, 0}, {499.99, 1000.01, 0}, {500.02, 1000, 1}, {500.004, 1000.014, 0},
  };
  for (const auto& [cash, bank, expected] : cases) {
    // The growth of the journal is measured per run, so a case doesn't rely on what the earlier
    // ones left behind.
    const std::size_t before = adjustments().size();
    auto answer = accounting_reconcile(app_, "org1", cash, bank, "");
    ASSERT_TRUE(answer);
    EXPECT_EQ(adjustments().size() - before, expected) << cash << " " << bank;
    if (expected == 1) {
      // The empty memo passed in is kept as given and not replaced by the default text.
      EXPECT_EQ(adjustments().back().at("memo"), "");
      break;  // the books have moved
    }
  }
}

TEST_F(Reconciliation, TheFirstRunBooksDifferencesAgainstOwnerEquity) {
  // This settings document carries no lastReconciledAt, which is what makes the run below the
  // first one, in spite of the date recorded in the set-up.
  seed("accounting_settings", R"([{"_id":"s","orgId":"org1","autoPostFromOps":true}])");
  // Cash is 650 - 500 = 150 over, so cash is debited and owner equity credited. Bank is 900 - 1000
  // = 100 short, so owner equity is debited and bank credited.
  ASSERT_TRUE(accounting_reconcile(app_, "org1", 650, 900, "Opening count"));
  const json::array posted = adjustments();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(lines_of(posted[0]), R"([{"accountCode":"1000","accountName":"Cash on hand","debit":150.0,"credit":0.0},)"
                                 R"({"accountCode":"3000","accountName":"Owner equity","debit":0.0,"credit":150.0}])");
  EXPECT_EQ(lines_of(posted[1]), R"([{"accountCode":"3000","accountName":"Owner equity","debit":100.0,"credit":0.0},)"
                                 R"({"accountCode":"1010","accountName":"Bank","debit":0.0,"credit":100.0}])");
  EXPECT_EQ(posted[0].at("memo"), "Opening count");
}

// Unlike the reconciliation fixture, this one posts nothing in advance: each test seeds its own
// records and starts with an empty journal.
class Backfill : public testing::SchoolStoreTest {
 protected:
  json::array entries() { return stored("journal_entries"); }
  // References come back in stored order, so comparing the whole list checks the order of posting
  // and the absence of duplicates along with the ids. An entry without a text sourceRef makes the
  // read throw.
  std::vector<std::string> refs() {
    std::vector<std::string> found;
    for (const auto& entry : entries()) found.emplace_back(entry.at("sourceRef").as_string());
    return found;
  }
  // Writes `plaintext` as the collection's file, in a form no store write
  // would give it (escapes, exponents, a key given twice).
  void seed_text(std::string_view collection, const std::string& plaintext) {
    const std::string file_name = local_collection_file_name(collection);
    // An output stream doesn't create missing directories, and a test may call this before
    // anything else has been stored.
    std::filesystem::create_directories(app_.db_dir());
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the backfill reads them. Binary mode keeps the line breaks unchanged on every platform.
    std::ofstream(app_.db_dir() / file_name, std::ios::binary | std::ios::trunc) << testing::sealed_envelope(plaintext, file_name);
  }
  // Plants seven records that post an entry for org1 (i1, i2, abc, e1, t1, o1, o2) among others
  // that must not. The counts of 6 and 7 in the tests rest on this, so a record added here changes
  // them.
  void plant() {
    // i1 is referenced by its _id and i2 by its invoiceId; a null invoiceId, as in i3, is also
    // accepted input. The draft i4 and the other school's i5 don't qualify.
    seed("invoices", R"([
      {"_id":"i1","orgId":"org1","status":"sent","total":100,"customerName":"Ruth"},
      {"_id":"i2","orgId":"org1","status":"paid","invoiceId":"INV-2","total":50},
      {"_id":"i3","orgId":"org1","status":"overdue","invoiceId":null,"total":"7"},
      {"_id":"i4","orgId":"org1","status":"draft","total":10},
      {"_id":"i5","orgId":"org2","status":"sent","total":10}])");
    // The $oid form of an id is reduced to its text, abc. Payments that came from the cashier or
    // the point of sale are left out, since those sales post from their own collections and would
    // count twice.
    seed("payments", R"([
      {"_id":{"$oid":"abc"},"orgId":"org1","status":"completed","amount":30,"method":"check"},
      {"_id":"p2","orgId":"org1","status":"completed","amount":5,"sourceType":"cashier"},
      {"_id":"p3","orgId":"org1","status":"completed","amount":5,"sourceType":"pos"},
      {"_id":"p4","orgId":"org1","status":"pending","amount":5}])");
    // A sourceType that is no text (7) doesn't exclude an expense, while payroll does.
    seed("expenses", R"([
      {"_id":"e1","orgId":"org1","status":"approved","amount":20,"category":"Chalk","sourceType":7},
      {"_id":"e2","orgId":"org1","status":"approved","amount":20,"sourceType":"payroll"}])");
    // Only the sale posts; neither a void nor a transaction without a type qualifies.
    seed("cashier_transactions", R"([
      {"_id":"t1","orgId":"org1","type":"sale","amount":15},
      {"_id":"t2","orgId":"org1","type":"void","amount":15},
      {"_id":"t3","orgId":"org1","amount":15}])");
    // A negative total and a missing one both post, the latter as 0; the open order doesn't.
    seed("pos_orders", R"([
      {"_id":"o1","orgId":"org1","status":"completed","total":-4},
      {"_id":"o2","orgId":"org1","status":"completed"},
      {"_id":"o3","orgId":"org1","status":"open","total":9}])");
  }
};

// An amount that is no number (i3's text) posts nothing, a missing one posts
// 0: the backfill answers the entries it wrote, not the records that qualified.
TEST_F(Backfill, PostsEachQualifyingRecordOnceAndAnswersWhatItWrote) {
  plant();
  // The live posting came first.
  EXPECT_TRUE(post_new_record(app_, "org1", kInvoicePostings, stored("invoices")[0]));
  auto answer = accounting_backfill(app_, "org1");
  ASSERT_TRUE(answer);
  // Seven records post in all, and i1 already has its entry from the live posting, which leaves 6.
  EXPECT_EQ(to_compact_json(*answer), R"({"posted":6})");
  // The live entry stands first, then the backfill's entries follow by collection: invoices,
  // payments, expenses, cashier, point of sale.
  EXPECT_EQ(refs(), (std::vector<std::string>{"invoice:issued:i1", "invoice:issued:INV-2", "payment:completed:abc",
                                              "expense:approved:e1", "cashier:sale:t1", "pos:completed:o1",
                                              "pos:completed:o2"}));
  const json::array journal = entries();
  EXPECT_EQ(journal[2].at("lines").at(0).at("accountCode"), "1010");
  EXPECT_EQ(journal[5].at("memo"), "POS sale");
  // The sign is kept on the debit side; a negative total doesn't swap debit and credit.
  EXPECT_DOUBLE_EQ(journal[5].at("lines").at(0).at("debit").as_double(), -4);

  EXPECT_EQ(to_compact_json(*accounting_backfill(app_, "org1")), R"({"posted":0})");
  EXPECT_EQ(entries().size(), 7u);
}

TEST_F(Backfill, PostsNothingWhileAutoPostingIsOff) {
  plant();
  seed("accounting_settings", R"([{"_id":"s","orgId":"org1","autoPostFromOps":false}])");
  EXPECT_EQ(to_compact_json(*accounting_backfill(app_, "org1")), R"({"posted":0})");
  EXPECT_TRUE(entries().empty());
  seed("accounting_settings", R"([{"_id":"s","orgId":"org1","autoPostFromOps":true}])");
  // Nothing was posted live here, so i1 counts too: 7, not 6. The earlier run with posting off
  // must leave no mark that would keep these records from posting now.
  EXPECT_EQ(to_compact_json(*accounting_backfill(app_, "org1")), R"({"posted":7})");
  EXPECT_EQ(entries().size(), 7u);
}

TEST_F(Backfill, AnUnreadableCollectionFailsItWritingNothing) {
  plant();
  // One is a source of records, the other the journal in which the existing references are looked
  // up; failing to read either must stop the run.
  for (const char* unreadable : {"invoices", "journal_entries"}) {
    SCOPED_TRACE(unreadable);
    damage(unreadable);
    // The store's own error is taken first, so the check below shows that the backfill passes it
    // on word for word.
    const std::string store_text = load_collection(app_.db_dir(), unreadable).error();
    const auto refused = accounting_backfill(app_, "org1");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), store_text);
    plant();
    // plant() rewrites the five source collections only, so the journal has to be restored
    // separately.
    seed("journal_entries", "[]");
  }
  EXPECT_TRUE(entries().empty());
}

// A reference stored with escapes (a quote, a backslash in the record's id)
// is read back as the reference it stands for, so a second run posts nothing.
TEST_F(Backfill, AnEscapedStoredReferenceIsFoundAgain) {
  seed("invoices", R"([{"_id":"i\"1\\","orgId":"org1","status":"sent","total":5}])");
  ASSERT_EQ(to_compact_json(*accounting_backfill(app_, "org1")), R"({"posted":1})");
  ASSERT_EQ(refs(), (std::vector<std::string>{"invoice:issued:i\"1\\"}));
  // Matching the escaped bytes against the plain reference would miss it and post the invoice a
  // second time.
  ASSERT_EQ(to_compact_json(*accounting_backfill(app_, "org1")), R"({"posted":0})");
  EXPECT_EQ(entries().size(), 1u);
}

// The records are read from the index: each rule sees the stored form as the
// value it stands for, and every entry is written as the store writes its value.
TEST_F(Backfill, RecordsInEveryStoredFormPostAsTheirValues) {
  seed_text("invoices", R"([{"_id":{"$oid":"i1"},"orgId":"org1","status":"s\u0065nt","total":1.25e2,"customerName":"R\u00fcth \"Q\""},
    {"_id":"i2","orgId":"org1","status":"draft","total":10,"status":"paid","invoiceId":"INV\/2"}])");
  // The amount is in ZAR: 200 * 0.05 gives the 10 that is posted. t2 belongs to another school and
  // stays out.
  seed_text("cashier_transactions", R"([ {"_id":"t1", "orgId":"org1", "type":"s\u0061le", "amount":200,
    "currency":"ZAR", "exchangeRateToUsd":0.05, "paymentMethod":"bank\u005ftransfer", "description":"Tuition\tFees"} ,
    {"_id":"t2","orgId":"org2","type":"sale","amount":9}])");
  // The escaped source type of p1 reads as cashier, so p1 is excluded like a plain one. p2 posts
  // although its amount is negative zero and its method is an object and no text.
  seed_text("payments", R"([{"_id":"p1","orgId":"org1","status":"completed","amount":30,"sourceType":"cash\u0069er"},
    {"_id":"p2","orgId":"org1","status":"completed","amount":-0.0,"method":{"kind":"check"}}])");
  ASSERT_EQ(to_compact_json(*accounting_backfill(app_, "org1")), R"({"posted":4})");

  const json::array journal = entries();
  // The payment comes before the cashier sale although the cashier file was written first: the
  // order is the backfill's, not that of the files.
  ASSERT_EQ(refs(), (std::vector<std::string>{"invoice:issued:i1", "invoice:issued:INV/2", "payment:completed:p2",
                                              "cashier:sale:t1"}));
  EXPECT_EQ(journal[0].at("memo"), "Invoice issued \u2014 R\u00fcth \"Q\"");
  EXPECT_DOUBLE_EQ(journal[0].at("lines").at(0).at("debit").as_double(), 125);
  EXPECT_DOUBLE_EQ(journal[1].at("lines").at(0).at("debit").as_double(), 10);
  EXPECT_EQ(journal[2].at("memo"), "Payment received");
  const json::value& sale = journal[3];
  EXPECT_EQ(sale.at("memo"), "Tuition\tFees");
  EXPECT_EQ(sale.at("lines").at(0).at("accountCode"), "1010");
  // The lines carry the converted amount, 10; the 200 ZAR and the rate stay beside them in the
  // members checked next.
  EXPECT_DOUBLE_EQ(sale.at("lines").at(0).at("debit").as_double(), 10);
  EXPECT_EQ(to_compact_json(json::array{sale.at("originalAmount"), sale.at("originalCurrency"), sale.at("exchangeRateToUsd")}),
            R"([200.0,"ZAR",0.05])");
  EXPECT_EQ(keys_of(sale), (std::vector<std::string>{"orgId", "date", "memo", "sourceType", "sourceId", "sourceRef", "lines",
                                                     "originalAmount", "originalCurrency", "exchangeRateToUsd", "status",
                                                     "postedAt", "_id", "createdAt"}));

  // Each new entry's text is the store's own writing of its value.
  auto read = read_collection_text(app_.db_dir(), "journal_entries");
  ASSERT_TRUE(read);
  // Byte equality, and not just equal values, shows that directly written entries can't be told
  // from those the store serialises itself.
  for (std::size_t i = 0; i < journal.size(); ++i) EXPECT_EQ((*read)->document_text(i), to_compact_json(journal[i]));
}

}  // namespace
}  // namespace oak
