// The posting rules and the one write they share: the till's rule and the
// first entries of the records the ledger follows (accounts, memos, source
// references), the cashier tests, rounding to cents on the double product,
// posting once per source reference and organisation, and the gate.
#include "accounting/journal_posting.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <thread>
#include <vector>

#include <fstream>

#include "accounting/journal_entry_text.hpp"
#include "accounting/ledger_true_up.hpp"
#include "accounting/ops_postings.hpp"
#include "accounting/posting_sources.hpp"
#include "store/collection_text.hpp"
#include "json/json_writer.hpp"
#include "school/school_fixture.hpp"
#include "store/stored_forms.hpp"

namespace oak {
namespace {

using testing::keys_of;
using testing::parse;

class JournalPosting : public testing::SchoolStoreTest {
 protected:
  // The collection is read again on each call, so a test sees what has been stored so far and not
  // a copy taken earlier.
  json::array entries() { return stored("journal_entries"); }

  // The entry without the members that change from run to run.
  static std::string stable_text(const json::value& entry) {
    // Members are copied in their stored order, so comparing the resulting text also checks the
    // order in which the entry was written.
    json::object kept;
    for (const auto& member : entry.as_object()) {
      const std::string_view key = member.key();
      if (key != "_id" && key != "createdAt" && key != "date" && key != "postedAt") kept[key] = member.value();
    }
    return to_compact_json(kept);
  }

  // A record of a followed kind as its live create posts it.
  void post_record(const PostingSource& source, const std::string& record) {
    // Success does not mean that an entry was written: a record skipped because auto-posting is
    // off also passes this check.
    EXPECT_TRUE(post_new_record(app_, "org1", source, parse(record)));
  }

  void turn_auto_post(bool on) {
    // The settings record holds nothing but the flag and its ids; the posting gate needs no other
    // member.
    seed("accounting_settings",
         std::string(R"([{"_id":"s","orgId":"org1","autoPostFromOps":)") + (on ? "true" : "false") + "}]");
  }
};

// The live create's posting of `record`, a record of `source`'s kind, in org1.
std::function<void(const AppState&)> created(const PostingSource& source, std::string record) {
  // The source is captured by reference and must outlive the returned function, which holds for
  // the posting constants passed below. The record is captured by value because its argument ends
  // with this call.
  return [&source, record](const AppState& app) { EXPECT_TRUE(post_new_record(app, "org1", source, parse(record))); };
}

// The debit line comes first and the unused side of each line is 0.0. The amount is pasted in as
// text, so it must be spelled as the JSON writer prints a double: 150.0, not 150.
std::string lines_text(const char* debit_code, const char* debit_name, const char* credit_code,
                       const char* credit_name, const char* amount) {
  return std::string(R"("lines":[{"accountCode":")") + debit_code + R"(","accountName":")" + debit_name +
         R"(","debit":)" + amount + R"(,"credit":0.0},{"accountCode":")" + credit_code + R"(","accountName":")" +
         credit_name + R"(","debit":0.0,"credit":)" + amount + "}]";
}

// The stable part of an entry as the rules write it.
std::string entry_text(const std::string& memo, const char* type, const char* id, const std::string& ref,
                       const std::string& lines) {
  // The order of members here is part of the expectation, because the result is compared as text
  // with stable_text().
  return R"({"orgId":"org1","memo":")" + memo + R"(","sourceType":")" + type + R"(","sourceId":")" + id +
         R"(","sourceRef":")" + ref + R"(",)" + lines + R"(,"status":"posted"})";
}

TEST_F(JournalPosting, EachRuleWritesItsAccountsMemoAndSource) {
  struct Case {
    std::function<void(const AppState&)> post;
    std::string expected;
  };
  // The dash joins a name to the memo only when the record has one: an expense with category Chalk
  // gets it, one without a category is just "Expense".
  const std::string em = " \u2014 ";
  auto cash_in = [](const char* amount) { return lines_text("1000", "Cash on hand", "4100", "POS & cashier revenue", amount); };
  // Money leaving the till uses the same two accounts as cash_in with the sides swapped.
  auto cash_out = [](const char* amount) { return lines_text("4100", "POS & cashier revenue", "1000", "Cash on hand", amount); };
  auto expense = [](const char* amount) { return lines_text("5000", "Operating expenses", "2000", "Accounts payable", amount); };
  auto invoice = [](const char* amount) { return lines_text("1100", "Accounts receivable", "4000", "Sales revenue", amount); };
  auto payroll = [](const char* amount) { return lines_text("5100", "Payroll expense", "2100", "Payroll payable", amount); };
  // Cashier amounts are posted by size, with the type choosing the direction: a deposit of -5.5
  // moves 5.5 in and a refund of -40 moves 40 out. Expenses keep their sign and are posted even at
  // 0. A cashier memo given as an empty string stays empty, while a missing one becomes the type.
  // An invoice is referenced by invoiceId, or by _id when it has none, and payroll is read from
  // net or from amount.
  const Case cases[] = {
      {[](const AppState& app) { EXPECT_TRUE(post_cashier_transaction_entry(app, "org1", "t1", "sale", 150, "Bus fare")); },
       entry_text("Bus fare", "cashier", "t1", "cashier:sale:t1", cash_in("150.0"))},
      {[](const AppState& app) { EXPECT_TRUE(post_cashier_transaction_entry(app, "org1", "t2", "deposit", -5.5, "")); },
       entry_text("", "cashier", "t2", "cashier:deposit:t2", cash_in("5.5"))},
      {[](const AppState& app) { EXPECT_TRUE(post_cashier_transaction_entry(app, "org1", "t3", "refund", -40, std::nullopt)); },
       entry_text("refund", "cashier", "t3", "cashier:refund:t3", cash_out("40.0"))},
      {[](const AppState& app) { EXPECT_TRUE(post_cashier_transaction_entry(app, "org1", "t4", "withdrawal", 12, std::nullopt)); },
       entry_text("withdrawal", "cashier", "t4", "cashier:withdrawal:t4", cash_out("12.0"))},
      {created(kExpensePostings, R"({"_id":"e1","status":"approved","amount":-20,"category":"Chalk"})"),
       entry_text("Expense" + em + "Chalk", "expense", "e1", "expense:approved:e1", expense("-20.0"))},
      {created(kExpensePostings, R"({"_id":"e2","status":"approved","amount":0})"),
       entry_text("Expense", "expense", "e2", "expense:approved:e2", expense("0.0"))},
      {created(kInvoicePostings, R"({"_id":"i7","invoiceId":"INV-7","status":"sent","total":99.99,"customerName":"Ruth"})"),
       entry_text("Invoice issued" + em + "Ruth", "invoice", "INV-7", "invoice:issued:INV-7", invoice("99.99"))},
      {created(kInvoicePostings, R"({"_id":"i8","status":"overdue","total":10})"),
       entry_text("Invoice issued", "invoice", "i8", "invoice:issued:i8", invoice("10.0"))},
      {created(kPaymentPostings, R"({"_id":"p1","status":"completed","amount":30,"method":"check"})"),
       entry_text("Payment received", "payment", "p1", "payment:completed:p1",
                  lines_text("1010", "Bank", "1100", "Accounts receivable", "30.0"))},
      {created(kPayrollPostings, R"({"_id":"r1","net":812.5,"employeeName":"Tendai"})"),
       entry_text("Payroll" + em + "Tendai", "payroll", "r1", "payroll:accrued:r1", payroll("812.5"))},
      {created(kPayrollPostings, R"({"_id":"r2","amount":1})"),
       entry_text("Payroll", "payroll", "r2", "payroll:accrued:r2", payroll("1.0"))},
  };
  for (const Case& c : cases) {
    // The cases share one journal, so each needs its own source reference; a repeated one would
    // add nothing and the count would not grow.
    const std::size_t before = entries().size();
    c.post(app_);
    const json::array after = entries();
    // Stops the test unless exactly one entry was added, since back() is the entry of this case
    // only then.
    ASSERT_EQ(after.size(), before + 1) << c.expected;
    EXPECT_EQ(stable_text(after.back()), c.expected);
  }
  // The members removed by stable_text() are checked here by name and place: date and postedAt sit
  // among the rule's own members, _id and createdAt at the end.
  EXPECT_EQ(keys_of(entries().front()),
            (std::vector<std::string>{"orgId", "date", "memo", "sourceType", "sourceId", "sourceRef", "lines", "status",
                                      "postedAt", "_id", "createdAt"}));
}

// The method is matched exactly, including case: "Check" counts as cash, as does a payment without
// a method.
TEST_F(JournalPosting, OnlyCheckAndBankTransferPaymentsGoToTheBank) {
  // The payment's members after its amount, and the account its entry debits.
  const std::pair<const char*, const char*> cases[] = {
      {R"(,"method":"check")", "1010"}, {R"(,"method":"bank_transfer")", "1010"}, {R"(,"method":"Check")", "1000"},
      {R"(,"method":"cash")", "1000"},  {"", "1000"},
  };
  int n = 0;
  for (const auto& [method, account] : cases) {
    // The counter gives each payment a new _id and so a new source reference. With a repeated id
    // the second post would be taken as already done, and back() would still show the first entry.
    post_record(kPaymentPostings,
                R"({"_id":"p)" + std::to_string(++n) + R"(","status":"completed","amount":30)" + method + "}");
    EXPECT_EQ(entries().back().at("lines").at(0).at("accountCode"), account) << method;
  }
}

// These calls report success because there is nothing to post, which callers must not confuse with
// a failed write. The type is case-sensitive, so "Sale" is not a sale.
TEST_F(JournalPosting, CashierTransactionsOfZeroOrAnotherTypePostNothing) {
  EXPECT_TRUE(post_cashier_transaction_entry(app_, "org1", "t1", "withdrawal", 0, std::nullopt));
  EXPECT_TRUE(post_cashier_transaction_entry(app_, "org1", "t2", "Sale", 10, std::nullopt));
  EXPECT_TRUE(post_cashier_transaction_entry(app_, "org1", "t3", "", 10, std::nullopt));
  EXPECT_TRUE(post_cashier_transaction_entry(app_, "org1", "t4", "adjustment", 10, std::nullopt));
  EXPECT_TRUE(entries().empty());
}

TEST_F(JournalPosting, LinesRoundToCentsOnTheDoubleProduct) {
  // The amount is multiplied by 100 as a double, rounded with halves away from zero, and divided
  // again. 1.005 * 100 falls just below 100.5 and gives 1.0, while 2.675 * 100 is exactly 267.5
  // and gives 2.68. -0.125 becomes -12.5, then -13, so -0.13.
  const std::pair<double, const char*> cases[] = {
      {1.005, "1.0"}, {2.675, "2.68"}, {1.125, "1.13"}, {-0.125, "-0.13"}, {0.1 + 0.2, "0.3"}, {-1.005, "-1.0"},
  };
  for (const auto& [amount, expected] : cases) {
    const json::object line = journal_line("1000", "Cash on hand", amount, -amount);
    EXPECT_EQ(to_compact_json(line.at("debit")), expected) << amount;
    // The credit was given the negated amount, so this checks that rounding is symmetric about
    // zero and the two sides of an entry cannot drift apart by a cent.
    EXPECT_DOUBLE_EQ(line.at("credit").as_double(), -line.at("debit").as_double());
  }
  // JSON has no NaN, so such an amount becomes null in the line.
  EXPECT_TRUE(journal_line("1000", "Cash on hand", std::nan(""), 0).at("debit").is_null());
}

TEST_F(JournalPosting, ASourceIsPostedOncePerOrganisation) {
  const auto first = post_journal_entry(app_, "org1", "invoice:issued:A", "invoice", "A", "one", json::array{});
  // The second call succeeds and returns the entry already stored, so its memo "two" is dropped.
  // The same reference in org2 is a separate posting.
  const auto again = post_journal_entry(app_, "org1", "invoice:issued:A", "invoice", "A", "two", json::array{});
  const auto other = post_journal_entry(app_, "org2", "invoice:issued:A", "invoice", "A", "one", json::array{});
  // The results are dereferenced below, so a failure must end the test here.
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(again->at("_id"), first->at("_id"));
  EXPECT_EQ(again->at("memo"), "one");
  EXPECT_NE(other->at("_id"), first->at("_id"));
  EXPECT_EQ(entries().size(), 2u);

  // The live call and a later replay of the same cashier sale.
  EXPECT_TRUE(post_cashier_transaction_entry(app_, "org1", "t1", "sale", 5, std::nullopt));
  EXPECT_TRUE(post_cashier_transaction_entry(app_, "org1", "t1", "sale", 5, std::nullopt));
  EXPECT_EQ(entries().size(), 3u);
}

TEST_F(JournalPosting, TwoPostingsOfOneSourceAtOnceWriteOneEntry) {
  const json::value invoice = parse(R"({"_id":"i1","invoiceId":"INV-1","status":"sent","total":50})");
  std::vector<std::thread> posters;
  for (int i = 0; i < 4; ++i) {
    // All four calls must succeed although one of them writes. Looking up the reference and adding
    // the entry have to act as one step; otherwise two threads could both find it missing and both
    // write.
    posters.emplace_back([&] { EXPECT_TRUE(post_new_record(app_, "org1", kInvoicePostings, invoice)); });
  }
  // The threads use `invoice` and the fixture by reference, so they are joined before the journal
  // is counted and before those objects go away.
  for (auto& poster : posters) poster.join();
  EXPECT_EQ(entries().size(), 1u);
}

TEST_F(JournalPosting, NothingIsPostedWhileAutoPostingIsOff) {
  turn_auto_post(false);
  // A and B are skipped, not queued: once posting is on again, C is the only entry in the journal.
  post_record(kInvoicePostings, R"({"_id":"A","status":"sent","total":10})");
  post_record(kPayrollPostings, R"({"_id":"B","amount":10})");
  EXPECT_TRUE(entries().empty());
  turn_auto_post(true);
  post_record(kInvoicePostings, R"({"_id":"C","status":"sent","total":10})");
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].at("sourceRef"), "invoice:issued:C");
}

TEST_F(JournalPosting, AnUnreadableJournalIsNeverOverwrittenAndFailsThePostingWithTheStoresText) {
  damage("journal_entries");
  // The store's own message is taken first, so that the checks below can require the postings to
  // pass it on unchanged.
  const std::string store_text = load_collection(app_.db_dir(), "journal_entries").error();
  EXPECT_FALSE(post_journal_entry(app_, "org1", "x", "invoice", std::nullopt, "m", json::array{}));
  const Status invoice = post_new_record(app_, "org1", kInvoicePostings, parse(R"({"_id":"A","status":"sent","total":10})"));
  ASSERT_FALSE(invoice);
  EXPECT_EQ(invoice.error(), store_text);
  const Status sale = post_cashier_transaction_entry(app_, "org1", "t1", "sale", 5, std::nullopt);
  ASSERT_FALSE(sale);
  EXPECT_EQ(sale.error(), store_text);
  // The collection still fails to load after three attempts, so none of them replaced it with a
  // fresh journal holding only the new entry.
  EXPECT_FALSE(load_collection(app_.db_dir(), "journal_entries"));
}

// A posting is written from the journal's text: another school's entries keep
// their stored bytes, the school's own stay one run behind them (moved there
// when a raw write left them apart), and a reference is found in any stored form.
TEST_F(JournalPosting, APostingKeepsTheOtherEntriesAsStoredAndTheSchoolsLast) {
  const std::string mine = R"({"_id":"e1","orgId":"org1","sourceRef":"invoice:issued:\u0041","memo":"one"})";
  // 1.50 and the escaped letter would probably be spelled differently after parsing and rewriting,
  // so they reveal whether the entry was copied byte for byte. Its reference is the one posted for
  // org1 below and must not block that posting.
  const std::string foreign = R"({"_id":"f1","orgId":"org2","sourceRef":"invoice:issued:B","total":1.50,"note":"caf\u00e9"})";
  const std::string file_name = local_collection_file_name("journal_entries");
  std::filesystem::create_directories(app_.db_dir());
  // The file is written around the store to get this exact text and order, with org1's entry ahead
  // of the foreign one. The unnamed stream closes at the end of the statement, so the bytes are on
  // file before the first posting reads them.
  std::ofstream(app_.db_dir() / file_name, std::ios::binary | std::ios::trunc)
      << testing::sealed_envelope("[" + mine + "," + foreign + "]", file_name);

  const auto again = post_journal_entry(app_, "org1", "invoice:issued:A", "invoice", "A", "two", json::array{});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->at("memo"), "one");
  post_record(kInvoicePostings, R"({"_id":"B","status":"sent","total":10})");

  auto read = read_collection_text(app_.db_dir(), "journal_entries");
  ASSERT_TRUE(read);
  ASSERT_EQ((*read)->size(), 3u);
  // The foreign entry was second and is now first: org1's e1 moved behind it to join the new
  // entry, giving the order f1, e1, B.
  EXPECT_EQ((*read)->document_text(0), foreign);
  const json::array journal = entries();
  EXPECT_EQ(journal[1].at("_id"), "e1");
  EXPECT_EQ(journal[2].at("sourceRef"), "invoice:issued:B");
  EXPECT_EQ(keys_of(journal[2]), (std::vector<std::string>{"orgId", "date", "memo", "sourceType", "sourceId", "sourceRef",
                                                           "lines", "status", "postedAt", "_id", "createdAt"}));
}

// The batch writes drafted lines straight to text; a single posting writes
// their values. Both must give the same bytes and refuse the same amounts.
TEST(JournalDraftLines, AreWrittenAndCheckedAsTheirValues) {
  // The list mixes zero, amounts that need rounding, a negative, very small and very large ones,
  // and the non-finite values. The test fixes no verdict for any of them; it requires both paths
  // to agree.
  const double amounts[] = {0.0, 1.005, 0.1 + 0.2, 125, -42.5, 12'345'678.9, 1e-9, 9e13, 9.1e13,
                            1e300, std::numeric_limits<double>::infinity(), std::nan("")};
  for (double amount : amounts) {
    const std::array<JournalLine, 2> drafted = {JournalLine{&kCashAccount, amount, 0.0},
                                                JournalLine{&kReceivableAccount, 0.0, amount}};
    const json::array values = line_values(drafted);
    const std::optional<OriginalAmount> no_original;
    auto text_of = [&](JournalEntryFields fields) {
      std::string out;
      append_journal_entry_text(out, fields);
      return out;
    };
    // Everything but the lines is fixed, including the time, so a difference between the two texts
    // can come only from how the lines were written.
    JournalEntryFields fields{.org_id = "org1", .source_ref = "r", .source_type = "payment", .source_id = "p",
                              .memo = "m", .original = no_original, .posted_at = "2026-01-01T00:00:00.000Z"};
    fields.lines = &values;
    const std::string from_values = text_of(fields);
    // `lines` is cleared before the drafted lines are set, so the second text is built from the
    // drafts and not from the values again.
    fields.lines = nullptr;
    fields.drafted_lines = drafted;
    EXPECT_EQ(text_of(fields), from_values) << amount;
    // The array is wrapped in a span to call the check for drafted lines; the other call checks
    // the JSON values. An amount accepted by one and refused by the other would make batch and
    // single postings disagree.
    EXPECT_EQ(lines_fit(std::span<const JournalLine>(drafted)), lines_fit(values)) << amount;
  }
}

}  // namespace
}  // namespace oak
