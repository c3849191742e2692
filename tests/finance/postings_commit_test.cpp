// A posting commits with its record: a command that stores a record that
// posts fails with the store's text, storing nothing, when the journal cannot
// be read; the backfill answers the entries it wrote and fails the same way.
// The ledger never posts a school's money at the built-in rates: over
// unreadable rates or finance settings the backfill, a true-up, a status
// change that posts and the analytics figures fail, and nothing is posted.
#include <string>

#include "finance/finance_command_fixture.hpp"
#include "store/collection_store.hpp"

namespace oak::testing {
namespace {

class PostingsCommit : public FinanceCommandTest {
 protected:
  // Fails the test unless `command` is refused with the store's text for the
  // unreadable `collection` and leaves every file as it was.
  void expect_store_failure(std::string_view collection, std::string_view command, const std::string& args) {
    SCOPED_TRACE(std::string(command) + " " + args);
    const std::string store_text = load_collection(app_.db_dir(), collection).error();
    const auto before = folder_bytes();
    EXPECT_EQ(error(command, args), store_text);
    EXPECT_TRUE(folder_bytes() == before) << "a file changed";
  }
};

TEST_F(PostingsCommit, EveryPostingCommandFailsWholeOverAnUnreadableJournal) {
  const std::string pending =
      text_of(data("finance_create_expense_cmd", R"({"data":{"amount":10,"status":"pending"}})"), "_id");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"F-1","total":10,"status":"draft"}})");
  const std::string payroll =
      text_of(data("payroll_create_record_cmd", R"({"data":{"employeeId":"e1","gross":100,"payrollCountry":"ZA"}})"),
              "_id");
  const auto readable = folder_bytes();
  damage("journal_entries");
  const std::pair<std::string, std::string> commands[] = {
      {"finance_create_expense_cmd", R"({"data":{"amount":1900,"currency":"ZAR","status":"approved"}})"},
      {"finance_update_expense_cmd", R"({"expenseId":")" + pending + R"(","data":{"status":"approved"}})"},
      {"finance_create_payment_cmd", R"({"data":{"amount":20,"status":"completed"}})"},
      {"finance_create_invoice_cmd", R"({"data":{"total":250,"status":"sent"}})"},
      {"finance_update_invoice_cmd", R"({"invoiceId":"F-1","data":{"status":"sent"}})"},
      {"payroll_create_record_cmd", R"({"data":{"employeeId":"e2","gross":1850,"payrollCountry":"ZA"}})"},
      {"payroll_update_record_cmd", R"({"recordId":")" + payroll + R"(","data":{"gross":200}})"},
      {"finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":100}})"},
      {"accounting_backfill_cmd", "{}"},
  };
  for (const auto& [command, args] : commands) expect_store_failure("journal_entries", command, args);

  // Readable again, each posts with its record, and the backfill says what it wrote.
  restore(readable);
  data("finance_update_expense_cmd", R"({"expenseId":")" + pending + R"(","data":{"status":"approved"}})");
  data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":100}})");
  EXPECT_EQ(posted_sources().size(), 3u);  // the payroll accrual, the expense, the sale
  EXPECT_EQ(to_compact_json(data("accounting_backfill_cmd")), R"({"posted":0})");
  // The expense and the sale again; the backfill never reads payroll records.
  put_collection("journal_entries", "[]");
  EXPECT_EQ(to_compact_json(data("accounting_backfill_cmd")), R"({"posted":2})");
}

// A rand school: over unreadable rates or finance settings nothing posts at
// the built-in rates, live or by the backfill, and the figures fail.
TEST_F(PostingsCommit, UnreadableRatesOrSettingsFailEveryPostingAndFigureThatReadsThem) {
  data("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":"ZAR"}})");
  data("currencies_update_exchange_rates_cmd", R"({"rates":{"ZAR":19}})");
  const std::string pending = text_of(
      data("finance_create_expense_cmd", R"({"data":{"amount":1900,"currency":"ZAR","status":"pending"}})"), "_id");
  const std::string approved = text_of(
      data("finance_create_expense_cmd", R"({"data":{"amount":1900,"currency":"ZAR","status":"approved"}})"), "_id");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"F-1","total":190,"currency":"ZAR","status":"draft"}})");
  ASSERT_EQ(posted_sources().size(), 1u);
  // A record that came by sync with no rate of its own waits for the backfill.
  json::array expenses = collection("expenses");
  expenses.push_back(parse(R"({"orgId":")" + company_ +
                           R"(","_id":"s1","amount":1900,"currency":"ZAR","status":"approved"})"));
  put_collection("expenses", to_compact_json(expenses));

  const std::pair<std::string, std::string> commands[] = {
      {"accounting_backfill_cmd", "{}"},
      {"finance_update_expense_cmd", R"({"expenseId":")" + pending + R"(","data":{"status":"approved"}})"},
      {"finance_update_invoice_cmd", R"({"invoiceId":"F-1","data":{"status":"sent"}})"},
      {"finance_update_expense_cmd", R"({"expenseId":")" + approved + R"(","data":{"amount":3800}})"},
      {"analytics_get_finance_analytics_cmd", "{}"},
      {"analytics_get_overview_analytics_cmd", "{}"},
  };
  for (const std::string_view unreadable : {kCurrencies, kFinanceSettings}) {
    const auto readable = folder_bytes();
    damage(unreadable);
    for (const auto& [command, args] : commands) expect_store_failure(unreadable, command, args);
    restore(readable);
  }
  // Readable again, the synced expense posts at the school's 19, not the built-in 18.5.
  EXPECT_EQ(to_compact_json(data("accounting_backfill_cmd")), R"({"posted":1})");
  const json::array journal = collection("journal_entries");
  EXPECT_NEAR(journal.back().at("lines").at(0).at("debit").to_number<double>(), 100, 0.005);
}

}  // namespace
}  // namespace oak::testing
