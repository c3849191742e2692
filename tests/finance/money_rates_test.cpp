// Money that meets no usable rate is never stored, posted or counted at par:
// every command that stores money refuses it with one text naming the code,
// leaving every file as it was; a record that came in without one (by sync,
// import or restore) is left out of the ledger and of every figure, which
// say how many they left out.
#include <filesystem>
#include <map>
#include <string>

#include "core/clock.hpp"
#include "finance/finance_command_fixture.hpp"

namespace oak::testing {
namespace {

class MoneyRates : public FinanceCommandTest {
 protected:
  std::string student() {
    return text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
  }
};

// One command that stores money, with the arguments that give it money in
// `currency` (the JSON of its value; none: the record names no currency of
// its own).
struct MoneyCommand {
  std::string_view name;
  std::string command;
  std::string args;
};

std::string with_currency(std::string_view payload, std::optional<std::string_view> currency) {
  std::string text(payload);
  if (currency) text.insert(text.size() - 1, R"(,"currency":)" + std::string(*currency));
  return text;
}

TEST_F(MoneyRates, EveryMoneyCommandRefusesMoneyNoUsableRateConvertsAndStoresNothing) {
  // Records to edit, stored while every rate is usable.
  const std::string pupil = student();
  const std::string expense =
      text_of(data("finance_create_expense_cmd", R"({"data":{"amount":10,"status":"pending"}})"), "_id");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"F-1","total":10,"status":"draft"}})");
  const std::string payment =
      text_of(data("finance_create_payment_cmd", R"({"data":{"amount":10,"status":"pending"}})"), "_id");
  const std::string payroll = text_of(
      data("payroll_create_record_cmd", R"({"data":{"employeeId":"e1","gross":100,"payrollCountry":"ZA"}})"), "_id");
  const std::string fee = text_of(
      data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil + R"(","feeType":"tuition","amount":10}})"),
      "_id");
  const std::string budget =
      text_of(data("finance_create_budget_cmd", R"({"data":{"category":"Travel","amount":10}})"), "_id");
  data("currencies_get_all_currencies_cmd");  // the device's list, seeded

  // Each command, given money in `currency`; the fee invoice and the budget
  // are kept in the school's own currency and name none.
  auto commands = [&](std::optional<std::string_view> currency) {
    std::vector<MoneyCommand> list = {
        {"till sale", "finance_create_cashier_transaction_cmd",
         R"({"data":)" + with_currency(R"({"type":"sale","amount":20})", currency) + "}"},
        {"new expense", "finance_create_expense_cmd",
         R"({"data":)" + with_currency(R"({"amount":20,"status":"approved"})", currency) + "}"},
        {"expense edit", "finance_update_expense_cmd",
         R"({"expenseId":")" + expense + R"(","data":)" + with_currency(R"({"amount":20})", currency) + "}"},
        {"new invoice", "finance_create_invoice_cmd",
         R"({"data":)" + with_currency(R"({"total":20,"status":"sent"})", currency) + "}"},
        {"invoice edit", "finance_update_invoice_cmd",
         R"({"invoiceId":"F-1","data":)" + with_currency(R"({"total":20})", currency) + "}"},
        {"new payment", "finance_create_payment_cmd",
         R"({"data":)" + with_currency(R"({"amount":20,"status":"completed"})", currency) + "}"},
        {"payment edit", "finance_update_payment_cmd",
         R"({"paymentId":")" + payment + R"(","data":)" + with_currency(R"({"amount":20})", currency) + "}"},
        {"new payroll record", "payroll_create_record_cmd",
         R"({"data":)" + with_currency(R"({"employeeId":"e2","gross":200,"payrollCountry":"ZA"})", currency) + "}"},
        {"payroll edit", "payroll_update_record_cmd",
         R"({"recordId":")" + payroll + R"(","data":)" + with_currency(R"({"gross":200})", currency) + "}"},
    };
    if (!currency) {
      list.push_back({"new fee invoice", "fees_create_invoice_cmd",
                      R"({"input":{"studentId":")" + pupil + R"(","feeType":"tuition","amount":20}})"});
      list.push_back({"fee invoice edit", "fees_update_invoice_cmd",
                      R"({"invoiceId":")" + fee + R"(","input":{"amount":20}})"});
      list.push_back({"new budget", "finance_create_budget_cmd", R"({"data":{"category":"Travel","amount":20}})"});
      list.push_back({"budget edit", "finance_update_budget_cmd",
                      R"({"budgetId":")" + budget + R"(","data":{"amount":20}})"});
    }
    return list;
  };
  auto all_refused = [&](std::optional<std::string_view> currency, const std::string& refusal) {
    for (const MoneyCommand& c : commands(currency)) {
      SCOPED_TRACE(c.name);
      const auto before = folder_bytes();
      EXPECT_EQ(error(c.command, c.args), refusal);
      EXPECT_TRUE(folder_bytes() == before) << "a file changed";
    }
  };

  // A currency that is no code is never taken as dollars (nor, at the till,
  // as the school's currency: only a currency left empty is).
  for (const char* currency : {"5", R"("  ")", "true", R"({"code":"USD"})"}) {
    all_refused(currency, "currency is not a currency code: " + to_compact_json(parse(currency)));
  }
  EXPECT_EQ(error("finance_create_expense_cmd", R"({"data":{"amount":20,"currency":""}})"),
            R"(currency is not a currency code: "")");
  EXPECT_EQ(data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":20,"currency":""}})")
                .at("currency"),
            "USD");

  // A currency the school added without giving it a rate.
  data("currencies_create_currency_cmd", R"({"data":{"code":"ZWL","symbol":"Z$","decimals":2}})");
  all_refused(R"("ZWL")", "No usable exchange rate for ZWL: set a rate above 0 for it before taking money in it");
  // A rate above 0 that an older build stored and that converts no amount.
  json::array currencies = collection("currencies");
  for (json::value& record : currencies) {
    if (record.at("code") == "USD" && record.as_object().contains("orgId")) {
      record.at("exchangeRates").at("rates").as_object()["ZWL"] = 5e-324;
    }
  }
  put_collection("currencies", to_compact_json(currencies));
  all_refused(R"("zwl")", "No usable exchange rate for ZWL: its rate 5e-324 converts amounts to 0 or beyond any figure; "
                     "set another rate for it before taking money in it");
  // A rand school whose table lacks the rand: no money can be kept in it. (Its
  // settings came by sync: with fees kept, the school's currency is not changed
  // on this device.)
  put_collection("finance_settings", R"([{"_id":"fs","orgId":")" + company_ + R"(","defaultCurrency":"ZAR"}])");
  data("currencies_update_exchange_rates_cmd", R"({"rates":{"EUR":0.92}})");
  all_refused(std::nullopt, "No usable exchange rate for ZAR: set a rate above 0 for it before taking money in it");
}

// A rand school whose finance settings or rates cannot be read never stores
// or shows money as dollars at the default rates: every money command, the
// settings reads and the figures answer the store's text, and no file changes.
TEST_F(MoneyRates, UnreadableSettingsOrRatesFailMoneyAndFiguresWithTheStoresText) {
  data("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":"ZAR"}})");
  data("currencies_update_exchange_rates_cmd", R"({"rates":{"ZAR":18.5}})");
  const std::string form_one =
      text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":500}})"), "_id");
  const std::string pupil = text_of(
      data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo","classId":")" + form_one + R"("}})"),
      "_id");

  struct Read {
    std::string_view name;
    std::string command;
    std::string args;
    bool reads_rates;
    bool bare = false;  // answers without an envelope: a failure is a rejection
  };
  const Read reads[] = {
      {"till sale", "finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":20}})", true},
      {"new expense", "finance_create_expense_cmd", R"({"data":{"amount":20,"status":"approved"}})", true},
      {"new fee invoice", "fees_create_invoice_cmd",
       R"({"input":{"studentId":")" + pupil + R"(","feeType":"tuition","amount":20}})", true},
      {"finance settings", "finance_get_finance_settings_cmd", "{}", false},
      {"till settings", "cashier_get_till_settings_cmd", "{}", false},
      {"dashboard", "school_get_dashboard_stats_cmd", R"({"orgId":null})", true},
      {"fee snapshot", "school_build_fee_snapshot_cmd", R"({"input":{"orgId":"","studentId":")" + pupil + R"("}})",
       true, true},
      {"balances", "school_get_students_with_balances_cmd", "{}", true},
      {"financial summary", "finance_get_financial_summary_cmd", "{" + org_arg() + "}", true},
  };
  for (const std::string_view unreadable : {kFinanceSettings, kCurrencies}) {
    const auto readable = folder_bytes();
    damage(unreadable);
    const std::string store_text = load_collection(app_.db_dir(), unreadable).error();
    for (const Read& read : reads) {
      if (unreadable == kCurrencies && !read.reads_rates) continue;
      SCOPED_TRACE(std::string(read.name) + " over " + std::string(unreadable));
      const auto before = folder_bytes();
      EXPECT_EQ(read.bare ? rejection(read.command, read.args) : error(read.command, read.args), store_text);
      EXPECT_TRUE(folder_bytes() == before) << "a file changed";
    }
    for (const auto& [path, bytes] : readable) write_text(path, bytes);
  }
  // Readable again, the school's own currency is back.
  EXPECT_EQ(data("cashier_get_till_settings_cmd").at("defaultCurrency"), "ZAR");
}

// A record of a currency the table cannot convert came in by sync: the
// ledger does not post it, the band counts it as not posted, and each figure
// leaves it out and says so, never taking it at par.
TEST_F(MoneyRates, AStoredRecordWithoutAUsableRateIsLeftOutOfTheLedgerAndTheFigures) {
  data("finance_create_expense_cmd", R"({"data":{"amount":50,"category":"Travel","status":"approved",)"
                                      R"("date":")" + now_iso_string() + R"("}})");
  const std::string org = R"("orgId":")" + company_ + R"(")";
  json::array expenses = collection("expenses");
  expenses.push_back(parse("{" + org + R"(,"_id":"zwl1","amount":1000,"currency":"ZWL","category":"Travel",)"
                           R"("status":"approved","date":")" + now_iso_string() + R"("})"));
  put_collection("expenses", to_compact_json(expenses));
  data("finance_create_budget_cmd", R"({"data":{"category":"Travel","amount":500,"status":"approved"}})");

  data("accounting_backfill_cmd");
  for (const std::string& ref : posted_sources()) EXPECT_EQ(ref.find("zwl1"), std::string::npos) << ref;
  const json::value band = data("accounting_get_ops_ledger_net_cmd", "{" + org_arg() + "}");
  EXPECT_EQ(band.at("notPosted"), 1);
  EXPECT_NEAR(band.at("opsNet").to_number<double>(), band.at("glNet").to_number<double>(), 0.005);
  EXPECT_NEAR(band.at("glNet").to_number<double>(), -50, 0.005);

  const json::value summary = data("finance_get_financial_summary_cmd", "{}");
  EXPECT_NEAR(summary.at("totalExpenses").to_number<double>(), 50, 0.005);
  EXPECT_EQ(summary.at("recordsWithoutRate"), 1);
  const json::value budgets = data("finance_get_budget_analytics_cmd", "{}");
  EXPECT_NEAR(budgets.at("totalSpent").to_number<double>(), 50, 0.005);
  EXPECT_EQ(budgets.at("recordsWithoutRate"), 1);
  const json::value trends = data("finance_get_finance_monthly_trends_cmd", R"({"input":{"months":1}})");
  EXPECT_NEAR(trends.at(0).at("expenses").to_number<double>(), 50, 0.005);
  EXPECT_EQ(trends.at(0).at("recordsWithoutRate"), 1);
}

}  // namespace
}  // namespace oak::testing
