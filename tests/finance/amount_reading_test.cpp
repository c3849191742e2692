// One reading of every amount: a money member is a JSON number. Every command
// that stores money refuses any other value, naming the member, and stores
// nothing; a record that came by sync with an amount that is no number is
// left out of the ledger and of every figure alike, and the band counts it as
// not posted, so the summary, the band and the journal agree.
#include <string>

#include "core/clock.hpp"
#include "finance/finance_command_fixture.hpp"

namespace oak::testing {
namespace {

using AmountReading = FinanceCommandTest;

// A command that stores money, its arguments with `@` where the amount goes,
// and the member its refusal names.
struct AmountCommand {
  std::string command;
  std::string args;
  std::string member;
};

std::string with_amount(std::string args, std::string_view amount) {
  return args.replace(args.find('@'), 1, amount);
}

TEST_F(AmountReading, EveryMoneyCommandRefusesAnAmountThatIsNoNumberAndStoresNothing) {
  const std::string expense =
      text_of(data("finance_create_expense_cmd", R"({"data":{"amount":10,"status":"pending"}})"), "_id");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"F-1","total":10,"status":"draft"}})");
  const std::string payment =
      text_of(data("finance_create_payment_cmd", R"({"data":{"amount":10,"status":"pending"}})"), "_id");
  const std::string payroll =
      text_of(data("payroll_create_record_cmd", R"({"data":{"employeeId":"e1","gross":100,"payrollCountry":"ZA"}})"),
              "_id");
  const std::string budget =
      text_of(data("finance_create_budget_cmd", R"({"data":{"category":"Travel","amount":10}})"), "_id");
  data("accounting_get_settings_cmd", "{" + org_arg() + "}");  // seeds the settings a patch changes

  const AmountCommand commands[] = {
      {"finance_create_expense_cmd", R"({"data":{"amount":@,"currency":"ZAR","status":"approved","category":"T"}})",
       "amount"},
      {"finance_update_expense_cmd", R"({"expenseId":")" + expense + R"(","data":{"amount":@}})", "amount"},
      {"finance_create_invoice_cmd", R"({"data":{"total":@,"status":"sent"}})", "total"},
      {"finance_update_invoice_cmd", R"({"invoiceId":"F-1","data":{"total":@,"status":"sent"}})", "total"},
      {"finance_create_payment_cmd", R"({"data":{"amount":@,"status":"completed"}})", "amount"},
      {"finance_update_payment_cmd", R"({"paymentId":")" + payment + R"(","data":{"amount":@}})", "amount"},
      {"payroll_create_record_cmd", R"({"data":{"employeeId":"e2","gross":@,"payrollCountry":"ZA"}})", "gross"},
      {"payroll_update_record_cmd", R"({"recordId":")" + payroll + R"(","data":{"gross":@}})", "gross"},
      {"finance_create_budget_cmd", R"({"data":{"category":"Travel","amount":@}})", "amount"},
      {"finance_update_budget_cmd", R"({"budgetId":")" + budget + R"(","data":{"spent":@}})", "spent"},
      {"accounting_update_settings_cmd", "{" + org_arg() + R"(,"patch":{"cashOpeningBalance":@}})",
       "cashOpeningBalance"},
      // The till's own rule, with its own text.
      {"finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":@}})", "Amount"},
  };
  for (const std::string_view amount : {R"("1900")", "null", "true", "{}", "[5]"}) {
    for (const AmountCommand& c : commands) {
      SCOPED_TRACE(c.command + " with " + std::string(amount));
      const std::string refusal =
          c.member == "Amount" ? "Amount must be a number greater than 0" : c.member + " must be a number";
      const auto before = folder_bytes();
      EXPECT_EQ(error(c.command, with_amount(c.args, amount)), refusal);
      EXPECT_TRUE(folder_bytes() == before) << "a file changed";
    }
  }
  // A number is taken by every one of them, and the books agree.
  for (const AmountCommand& c : commands) data(c.command, with_amount(c.args, "19"));
  EXPECT_NEAR(band("opsNet"), band("glNet"), 0.005);
  EXPECT_EQ(band("notPosted"), 0);
}

// Records that came by sync holding amounts that are no numbers: no figure
// counts them, no entry posts them, and the band says how many it cannot post.
TEST_F(AmountReading, AStoredAmountThatIsNoNumberIsLeftOutOfEveryFigureAlike) {
  data("finance_create_expense_cmd", R"({"data":{"amount":50,"status":"approved","category":"T","date":")" +
                                         now_iso_string() + R"("}})");
  json::array expenses = collection("expenses");
  const std::string org = R"("orgId":")" + company_ + R"(",)";
  expenses.push_back(parse("{" + org + R"("_id":"x1","amount":"1900","status":"approved","category":"T","date":")" +
                           now_iso_string() + R"("})"));
  expenses.push_back(parse("{" + org + R"("_id":"x2","amount":null,"status":"approved","category":"T","date":")" +
                           now_iso_string() + R"("})"));
  put_collection("expenses", to_compact_json(expenses));
  put_collection("invoices", "[{" + org + R"("_id":"i1","total":"250","status":"sent","createdAt":")" +
                                 now_iso_string() + R"("}])");

  EXPECT_EQ(to_compact_json(data("accounting_backfill_cmd")), R"({"posted":0})");
  for (const std::string& ref : posted_sources()) {
    EXPECT_TRUE(ref.find("x1") == std::string::npos && ref.find("x2") == std::string::npos &&
                ref.find("i1") == std::string::npos)
        << ref;
  }
  EXPECT_EQ(band("notPosted"), 3);
  EXPECT_NEAR(band("opsNet"), band("glNet"), 0.005);
  EXPECT_NEAR(band("glNet"), -50, 0.005);

  const json::value summary = data("finance_get_financial_summary_cmd", "{}");
  EXPECT_NEAR(summary.at("totalExpenses").to_number<double>(), 50, 0.005);
  EXPECT_EQ(summary.at("recordsWithoutRate"), 3);
}

}  // namespace
}  // namespace oak::testing
