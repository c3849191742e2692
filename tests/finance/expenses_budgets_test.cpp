// Expenses and budgets through the command table: approval posts once, the
// payroll mirror runs before the list, and the budget figures.
#include "finance/finance_command_fixture.hpp"

namespace oak::testing {
namespace {

// Creates expenses and budgets through two small helpers that return the new record's id, then
// drives the update, list, variance and analytics commands with those ids. Results are checked in
// the JSON the commands return or in the source references the journal holds. The helpers take
// bare JSON members without braces, so tests can join shared pieces such as a date window. Budget
// figures are worked out from the stored expenses, so the expenses a test enters decide the
// numbers it expects.
class ExpensesAndBudgets : public FinanceCommandTest {
 protected:
  std::string expense(const std::string& fields) {
    return std::string(data("finance_create_expense_cmd", R"({"data":{)" + fields + "}}").at("_id").as_string());
  }
  std::string budget(const std::string& fields) {
    return std::string(data("finance_create_budget_cmd", R"({"data":{)" + fields + "}}").at("_id").as_string());
  }
};

// The journal's source references show what was posted; each holds the expense id, so a second
// posting would appear as a repeated entry.
TEST_F(ExpensesAndBudgets, ApprovalPostsOnceAndAPageCannotMarkAnExpenseAsPayroll) {
  const std::string travel = expense(R"("category":"Travel","amount":120,"status":"approved")");
  EXPECT_EQ(posted_sources(), (std::vector<std::string>{"expense:approved:" + travel}));  // entered approved
  // Approves an expense that is already approved. The list compared further down still holds it
  // once, so this posted nothing more.
  data("finance_update_expense_cmd", R"({"expenseId":")" + travel + R"(","data":{"status":"approved"}})");
  // Only the payroll mirror writes the mark: this one is the pages' own and posts.
  const std::string marked = expense(R"("sourceType":"payroll","amount":9,"status":"pending")");
  data("finance_update_expense_cmd", R"({"expenseId":")" + marked + R"(","data":{"status":"approved"}})");
  // Checks two things at once: the repeated approval added no entry, and the expense marked by the
  // page was posted like any other.
  EXPECT_EQ(posted_sources(), (std::vector<std::string>{"expense:approved:" + travel, "expense:approved:" + marked}));

  // The id is looked up before the patch is judged: the same bad patch of 1 gives "not found" for
  // an unknown id and "invalid" for a known one.
  EXPECT_EQ(error("finance_update_expense_cmd", R"({"expenseId":"nope","data":1})"), "Expense not found");
  EXPECT_EQ(error("finance_update_expense_cmd", R"({"expenseId":")" + travel + R"(","data":1})"),
            "Invalid expense patch");
  EXPECT_EQ(data("finance_delete_expense_cmd", R"({"expenseId":")" + travel + R"("})"), true);
  EXPECT_EQ(error("finance_delete_expense_cmd", R"({"expenseId":")" + travel + R"("})"), "Expense not found");
}

TEST_F(ExpensesAndBudgets, TheListMirrorsPayrollFirstAndFiltersByDate) {
  // Written straight into the collection, so no expense exists for it until a list command mirrors
  // it. It has no date, and its expense is dated at the time of the run.
  put_collection("payroll_records", R"([{"_id":"r1","orgId":")" + company_ + R"(","gross":700}])");
  expense(R"("date":"2024-03-05T00:00:00.000Z","status":"pending")");
  expense(R"("date":"2024-05-01T00:00:00.000Z","status":"pending")");
  EXPECT_EQ(error("finance_get_expenses_by_org_cmd", R"({"orgId":"other"})"), "Cannot access another organization");
  EXPECT_TRUE(collection("expenses").size() == 2u);  // refused before the mirror

  // Only the expense of 5 March falls inside; the May one and the mirrored one, dated now, are
  // left out.
  json::value march = data("finance_get_expenses_by_org_cmd",
                           R"({"range":{"startDate":"2024-03-01","endDate":"2024-03-31"}})");
  ASSERT_EQ(march.as_array().size(), 1u);
  // An empty range filters nothing, giving the two entered expenses and the mirrored one. The
  // mirror had already run for the March list, so a count of 3 also shows that it does not add the
  // same payroll record twice.
  json::value all = data("finance_get_expenses_by_org_cmd", R"({"range":{}})");
  ASSERT_EQ(all.as_array().size(), 3u);
  EXPECT_EQ(all.as_array()[0].at("sourceRef"), json::value("payroll:r1"));  // dated now: the newest
  // Both entered expenses are pending, so the one found is the mirrored one. The status is matched
  // with its exact case, as the next line shows.
  EXPECT_EQ(data("finance_get_expenses_by_status_cmd", R"({"status":"approved"})").as_array().size(), 1u);
  EXPECT_TRUE(data("finance_get_expenses_by_status_cmd", R"({"status":"Approved"})").as_array().empty());
}

// Of the six expenses, only the first two count for the Travel window. They lie exactly on its
// start and end, so both ends are included, and the pending one counts like the approved one. The
// others fail by status, by the case of the category, by date, or by having no date.
TEST_F(ExpensesAndBudgets, BudgetsCountTheirCategoryWindowAndStatus) {
  expense(R"("category":"Travel","amount":100,"status":"approved","date":"2024-03-01T00:00:00.000Z")");
  expense(R"("category":"Travel","amount":50,"status":"pending","date":"2024-03-31T23:59:59.000Z")");
  expense(R"("category":"Travel","amount":7,"status":"rejected","date":"2024-03-10T00:00:00.000Z")");
  expense(R"("category":"travel","amount":7,"status":"approved","date":"2024-03-10T00:00:00.000Z")");
  expense(R"("category":"Travel","amount":7,"status":"approved","date":"2024-04-01T00:00:00.000Z")");
  expense(R"("category":"Travel","amount":7,"status":"approved")");  // undated: counts for no budget
  const std::string window = R"("startDate":"2024-03-01T00:00:00.000Z","endDate":"2024-03-31T23:59:59.000Z")";
  // Created without a status, and approved by command below before any figure is read.
  const std::string over = budget(R"("category":"Travel","amount":100,"period":"monthly",)" + window);
  budget(R"("category":"Travel","amount":0,"status":"approved",)" + window);
  budget(R"("amount":40,"status":"approved")");
  // Never approved, so it is missing from variance and analytics but still appears in the full
  // list.
  const std::string draft = budget(R"("category":"Travel","amount":900)");

  json::value created = data("finance_update_budget_status_cmd",
                             R"({"input":{"budgetId":")" + over + R"(","status":"approved"}})");
  EXPECT_EQ(created.at("approvedBy"), json::value(owner_id_));
  EXPECT_EQ(error("finance_update_budget_cmd", R"({"budgetId":"nope","data":5})"), "Budget not found");
  EXPECT_EQ(error("finance_update_budget_cmd", R"({"budgetId":")" + draft + R"(","data":5})"),
            "Invalid budget patch");

  json::value variance = data("finance_get_budget_variance_cmd");
  ASSERT_EQ(variance.as_array().size(), 3u);
  // 100 + 50 = 150 spent against 100 budgeted gives a variance of -50, which is -50 percent of the
  // budget.
  EXPECT_EQ(variance.as_array()[0].at("spent"), 150.0);
  EXPECT_EQ(variance.as_array()[0].at("variance"), -50.0);
  EXPECT_EQ(variance.as_array()[0].at("variancePercentage"), -50.0);
  // The budget of 0 gives a percentage of 0 instead of dividing by zero.
  EXPECT_EQ(variance.as_array()[1].at("variancePercentage"), 0.0);

  json::value analytics = data("finance_get_budget_analytics_cmd");
  // Checked apart and with a tolerance, then erased, because 300 / 140 has no exact decimal form
  // to write into the JSON compared below.
  EXPECT_NEAR(analytics.at("utilizationRate").to_number<double>(), 300.0 / 140.0 * 100, 1e-9);
  analytics.as_object().erase("utilizationRate");
  // The two Travel budgets share a window, so the same 150 is counted for each and the total spent
  // is 300. Budgeted is 100 + 0 + 40 = 140, which leaves -160.
  EXPECT_EQ(analytics, parse(R"({"totalBudgeted":140.0,"totalSpent":300.0,"variance":-160.0,
    "categoryBreakdown":{"Travel":{"budgeted":100.0,"spent":300.0},"uncategorized":{"budgeted":40.0,"spent":0.0}},
    "budgetsCount":3})"));
  // The input may also be a list, with the period in second place. Only one budget was created as
  // monthly.
  EXPECT_EQ(data("finance_get_budget_analytics_cmd", R"({"input":[null,"monthly"]})").at("budgetsCount"), 1);

  json::value listed = data("finance_get_budgets_by_org_cmd");
  EXPECT_EQ(listed.as_array().size(), 4u);
  EXPECT_EQ(data("finance_delete_budget_cmd", R"({"budgetId":")" + draft + R"("})"), true);
  EXPECT_NE(rejection("finance_update_budget_status_cmd", R"({"input":{"budgetId":"x"}})"), "");
}

// In dollars the three expenses are 120, 1000 / 18.5 = 54.05 and 50 * 1.2 = 60, together 234.05.
// The euro expense uses its own rate, not the table's.
TEST_F(ExpensesAndBudgets, ABudgetAddsEachExpenseInTheReportingCurrency) {
  const std::string window = R"("date":"2024-03-05T00:00:00.000Z")";
  expense(R"("category":"Books","amount":120,"status":"approved",)" + window);
  expense(R"("category":"Books","amount":1000,"currency":"ZAR","status":"approved",)" + window);
  expense(R"("category":"Books","amount":50,"currency":"EUR","exchangeRateToUsd":1.2,"status":"pending",)" + window);
  const std::string id = budget(R"("category":"Books","amount":500,"status":"approved","startDate":"2024-03-01T00:00:00.000Z","endDate":"2024-03-31T23:59:59.000Z")");
  const double in_dollars = 120 + 1000 / 18.5 + 50 * 1.2;
  EXPECT_NEAR(data("finance_get_budget_analytics_cmd").at("totalSpent").to_number<double>(), in_dollars, 0.005);
  // From here the same expenses are reported in rand: 234.05 * 18.5 comes to 4330, that is 2220 +
  // 1000 + 1110.
  put_collection("finance_settings", R"([{"orgId":")" + company_ + R"(","reportingCurrency":"ZAR"}])");
  const json::value variance = data("finance_get_budget_variance_cmd");
  ASSERT_EQ(variance.as_array().size(), 1u);
  EXPECT_EQ(text_of(variance.at(0), "_id"), id);
  EXPECT_NEAR(variance.at(0).at("spent").to_number<double>(), in_dollars * 18.5, 0.005);
}

TEST_F(ExpensesAndBudgets, UnreadableExpensesFailTheBudgetFiguresInsteadOfShowingZero) {
  budget(R"("amount":40,"status":"approved")");
  // Replaces the stored expenses with text that cannot be read. The approved budget made before it
  // gives the figures something to add up.
  corrupt("expenses");
  for (const char* command : {"finance_get_budgets_by_org_cmd", "finance_get_budget_variance_cmd",
                              "finance_get_budget_analytics_cmd"}) {
    // Only the presence of an error is checked, not its wording.
    EXPECT_NE(error(command), "") << command;
  }
}

}  // namespace
}  // namespace oak::testing
