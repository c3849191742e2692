// The trial balance and statements on a small journal with known figures,
// malformed lines counted as the empty code or 0, codes outside the chart,
// and every posted entry counted however many there are.
#include "accounting/trial_balance.hpp"

#include "json/json_writer.hpp"
#include "school/school_fixture.hpp"

namespace oak {
namespace {

using testing::parse;

// Tests seed a journal for org1, compute the balance through rows() and pick single accounts out
// with row().
class LedgerFigures : public testing::SchoolStoreTest {
 protected:
  json::array rows() {
    auto balance = trial_balance(app_, "org1");
    // A failure is recorded with its error text, and the caller then goes on with an empty array
    // instead of dereferencing a failed result.
    EXPECT_TRUE(balance) << (balance ? "" : balance.error());
    return balance ? *balance : json::array();
  }
  // The pointer leads into the array passed in, so that array must outlive its use. A code without
  // a row gives nullptr.
  const json::value* row(const json::array& rows, std::string_view code) {
    for (const auto& r : rows) {
      if (r.at("code").as_string() == code) return &r;
    }
    return nullptr;
  }
};

// A two-line entry moving `amount` from `credit` to `debit`.
std::string entry(const char* id, const char* org, const char* status, const char* debit, const char* credit,
                  const char* amount) {
  // The text ends with a comma, so another element must follow it in the array. The amount is
  // pasted in unquoted and appears once on each side, which keeps the entry balanced.
  return std::string(R"({"_id":")") + id + R"(","orgId":")" + org + R"(","status":")" + status +
         R"(","lines":[{"accountCode":")" + debit + R"(","debit":)" + amount + R"(,"credit":0},{"accountCode":")" +
         credit + R"(","debit":0.0,"credit":)" + amount + "}]},";
}

// Revenue 1000 (4000 600, 4100 400), expenses 400 (5000 250, 5100 150),
// receivable 600 of which 100 came in to cash; cash 400 + 100 - 250 = 250.
// A void entry, another school's entry and malformed lines change nothing.
const std::string kJournal =
    "[" + entry("a", "org1", "posted", "1100", "4000", "600") + entry("b", "org1", "posted", "1000", "4100", "400.004") +
    entry("c", "org1", "posted", "1000", "1100", "100") + entry("d", "org1", "posted", "5000", "1000", "250") +
    entry("e", "org1", "posted", "5100", "2100", "150") + entry("f", "org1", "void", "1000", "4000", "9999") +
    entry("g", "org2", "posted", "1000", "4000", "7") +
    R"({"_id":"h","orgId":"org1","status":"posted","lines":"broken"},
  {"_id":"i","orgId":"org1","status":"posted","lines":[{"accountCode":"2000","debit":"5","credit":null}, 3]},
  {"_id":"j","orgId":"org1","status":"posted","lines":[{"accountCode":"2000","debit":40,"credit":40}]}])";

TEST_F(LedgerFigures, TrialBalanceAndStatementsOfASmallJournal) {
  seed("journal_entries", kJournal);
  // Cash is debited 400.004 + 100, shown as 500.0 after rounding, and credited 250. Account 2000
  // shows only the 40 on each side from entry j, because the text "5" and the null in entry i
  // count as 0; it keeps its row at balance 0. Accounts without any line, such as 1010, have no
  // row. Assets and expenses are debit minus credit, the other types here credit minus debit.
  EXPECT_EQ(to_compact_json(json::value(rows())),
            R"([{"code":"1000","name":"Cash on hand","type":"asset","debit":500.0,"credit":250.0,"balance":250.0},)"
            R"({"code":"1100","name":"Accounts receivable","type":"asset","debit":600.0,"credit":100.0,"balance":500.0},)"
            R"({"code":"2000","name":"Accounts payable","type":"liability","debit":40.0,"credit":40.0,"balance":0.0},)"
            R"({"code":"2100","name":"Payroll payable","type":"liability","debit":0.0,"credit":150.0,"balance":150.0},)"
            R"({"code":"4000","name":"Sales revenue","type":"revenue","debit":0.0,"credit":600.0,"balance":600.0},)"
            R"({"code":"4100","name":"POS & cashier revenue","type":"revenue","debit":0.0,"credit":400.0,)"
            R"("balance":400.0},)"
            R"({"code":"5000","name":"Operating expenses","type":"expense","debit":250.0,"credit":0.0,"balance":250.0},)"
            R"({"code":"5100","name":"Payroll expense","type":"expense","debit":150.0,"credit":0.0,"balance":150.0}])");

  auto statements = financial_statements(app_, "org1");
  ASSERT_TRUE(statements);
  // Payroll account 5100 is part of expenses: 250 + 150 = 400, and 1000 - 400 leaves 600.
  EXPECT_EQ(to_compact_json(statements->at("incomeStatement")),
            R"({"revenue":1000.0,"expenses":400.0,"payroll":0.0,"netIncome":600.0,"lines":[)"
            R"({"code":"4000","name":"Sales revenue","amount":600.0,"section":"revenue"},)"
            R"({"code":"4100","name":"POS & cashier revenue","amount":400.0,"section":"revenue"},)"
            R"({"code":"5000","name":"Operating expenses","amount":250.0,"section":"expense"},)"
            R"({"code":"5100","name":"Payroll expense","amount":150.0,"section":"expense"}]})");
  // Assets are 250 cash + 500 receivable = 750, liabilities 0 + 150. Equity of 600 makes both
  // sides meet and equals the net income.
  EXPECT_EQ(to_compact_json(statements->at("balanceSheet")),
            R"({"assets":750.0,"liabilities":150.0,"equity":600.0,"lines":[]})");
  EXPECT_EQ(statements->at("basis"), "hybrid");
}

TEST_F(LedgerFigures, AnEmptyLedgerHasNoRowsAndZeroStatements) {
  EXPECT_TRUE(rows().empty());
  auto statements = financial_statements(app_, "org1");
  ASSERT_TRUE(statements);
  // The statements keep their full shape with zeros and empty lists, so a reader of the result
  // need not handle missing members.
  EXPECT_EQ(to_compact_json(*statements),
            R"({"basis":"hybrid","incomeStatement":{"revenue":0.0,"expenses":0.0,"payroll":0.0,"netIncome":0.0,)"
            R"("lines":[]},"balanceSheet":{"assets":0.0,"liabilities":0.0,"equity":0.0,"lines":[]},"trialBalance":[]})");
}

TEST_F(LedgerFigures, CodesOutsideTheChartKeepTheBalanceEven) {
  // This chart names three accounts: 1000 without name or type, 4000 with a name of its own, and
  // 1100 typed as equity. Codes 4200 and 7777 and the line without a code are left for the balance
  // to handle.
  seed("chart_of_accounts", R"([{"_id":"x","orgId":"org1","code":"1000"},{"_id":"y","orgId":"org1","code":"4000",)"
                            R"("name":"Fees","type":"revenue"},{"_id":"z","orgId":"org1","code":"1100","type":"equity"}])");
  // Debits are 10.005 + 3 + 1 + 1 and credits 10.005 + 3 + 2, both 15.005. The sums match only if
  // no line is dropped for having an unknown or missing code.
  seed("journal_entries", R"([{"_id":"a","orgId":"org1","status":"posted","lines":[
    {"accountCode":"1000","debit":10.005,"credit":0},{"accountCode":"4200","accountName":"Other income","credit":10.005},
    {"accountName":"No code","debit":3},{"accountCode":"7777","credit":3},
    {"accountCode":"1100","debit":1,"credit":2},{"accountCode":"4000","accountName":"Renamed","debit":1}]}])");
  const json::array balance = rows();
  std::vector<std::string> codes;
  double debits = 0, credits = 0;
  for (const auto& r : balance) {
    codes.emplace_back(r.at("code").as_string());
    debits += r.at("debit").as_double();
    credits += r.at("credit").as_double();
  }
  // Rows are in code order, and the empty code sorts first.
  EXPECT_EQ(codes, (std::vector<std::string>{"", "1000", "1100", "4000", "4200", "7777"}));
  // Each row is rounded by itself, so both sums come to 15.01; the tolerance covers only the error
  // of adding doubles.
  EXPECT_NEAR(debits, credits, 0.001);
  EXPECT_EQ(to_compact_json(*row(balance, "")), R"({"code":"","name":"No code","type":"asset","debit":3.0,)"
                                                R"("credit":0.0,"balance":3.0})");
  // A chart record without name or type: its code, "asset".
  EXPECT_EQ(row(balance, "1000")->at("name"), "1000");
  EXPECT_EQ(row(balance, "1000")->at("type"), "asset");
  EXPECT_DOUBLE_EQ(row(balance, "1000")->at("balance").as_double(), 10.01);
  EXPECT_DOUBLE_EQ(row(balance, "1100")->at("balance").as_double(), 1);  // equity: credit minus debit
  // The name in the chart wins over the name on the line, here "Renamed".
  EXPECT_EQ(row(balance, "4000")->at("name"), "Fees");
  // An account missing from the stored chart takes its name from the line. 4200 is still typed as
  // revenue, whereas 7777 below has no name on its line and falls back to its code and to asset.
  EXPECT_EQ(to_compact_json(*row(balance, "4200")), R"({"code":"4200","name":"Other income","type":"revenue",)"
                                                    R"("debit":0.0,"credit":10.01,"balance":10.01})");
  EXPECT_EQ(row(balance, "7777")->at("name"), "7777");
  EXPECT_EQ(row(balance, "7777")->at("type"), "asset");
}

// The journal is read from its text: escaped keys and texts, exponents and a
// key given twice count as their values do.
TEST_F(LedgerFigures, EntriesInEveryStoredFormCountAsTheirValues) {
  // Decoded, the first entry has the keys orgId and status and the value posted, and its codes are
  // 4000 and 7777. 1e2 is 100, and of the two debits the later, 100.0, counts. The second entry's
  // status ends in a space, so it is not posted and its 9 is left out.
  seed("journal_entries", R"([{"_id":{"$oid":"k"},"org\u0049d":"org1","st\u0061tus":"po\u0073ted","lines":[
    {"accountCode":"40\u00300","credit":1e2},{"accountCode":"1000","debit":50,"debit":100.0},
    {"accountCode":"7\u003777","accountName":"Caf\u00e9 \"B\"","debit":1},{"accountCode":"7777","credit":1}]},
    {"_id":"l","orgId":"org1","status":"posted\u0020","lines":[{"accountCode":"1000","debit":9}]}])");
  const json::array balance = rows();
  // The escaped and the plain spelling of 7777 must share one row; if codes were compared as
  // stored text there would be four.
  ASSERT_EQ(balance.size(), 3u) << to_compact_json(json::value(balance));
  EXPECT_EQ(to_compact_json(*row(balance, "1000")), R"({"code":"1000","name":"Cash on hand","type":"asset",)"
                                                    R"("debit":100.0,"credit":0.0,"balance":100.0})");
  EXPECT_EQ(to_compact_json(*row(balance, "4000")), R"({"code":"4000","name":"Sales revenue","type":"revenue",)"
                                                    R"("debit":0.0,"credit":100.0,"balance":100.0})");
  EXPECT_EQ(row(balance, "7777")->at("name"), "Caf\u00e9 \"B\"");
  EXPECT_DOUBLE_EQ(row(balance, "7777")->at("balance").as_double(), 0);
}

TEST_F(LedgerFigures, EveryPostedEntryCountsBeyondTenThousand) {
  json::array journal;
  // Entry 0 is the oldest and by far the largest. If the balance read only the newest 10,000
  // entries, the total would be 10,000 instead of 5,000 + 10,000 = 15,000.
  for (int i = 0; i < 10'001; ++i) {
    journal.push_back(json::object{
        {"orgId", "org1"},
        {"status", "posted"},
        {"postedAt", i == 0 ? "2020-01-01T00:00:00.000Z" : "2026-01-01T00:00:00.000Z"},
        {"lines", json::array{json::object{{"accountCode", "1000"}, {"debit", i == 0 ? 5000.0 : 1.0}}}}});
  }
  ASSERT_TRUE(store_collection(app_.db_dir(), "journal_entries", journal));
  // The array from rows() is a temporary that lives until the end of this statement, so the
  // pointer from row() may be used here but not kept.
  EXPECT_DOUBLE_EQ(row(rows(), "1000")->at("debit").as_double(), 15000);
}

}  // namespace
}  // namespace oak
