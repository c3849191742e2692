// Every finance command answers the envelope and checks the module
// "finance", except the cash-office lists and the daily cash summary, which
// belong to the cash office ("cashier"). The bodies settle the organisation
// themselves (resolve_finance_org); the rows below only unpack input records.
#include "finance/finance_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "finance/cashier_transactions.hpp"
#include "finance/records/budgets.hpp"
#include "finance/records/expenses.hpp"
#include "finance/records/finance_reports.hpp"
#include "finance/records/finance_settings.hpp"
#include "finance/records/general_invoices.hpp"
#include "finance/finance_inputs.hpp"
#include "lists/shared_filters.hpp"

namespace oak {
namespace {

using namespace row;

// The view points into the text held by the input record, so it is valid only while that record
// lives. An absent text stays absent, but an empty one becomes a present, empty view, and the two
// differ further on: as an organisation, absent means the caller's own, while an empty text is
// compared with it like any other.
std::optional<std::string_view> view_of(const std::optional<std::string>& text) {
  return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

// The plain list is the filtered one with no cashier, dates or limit, so both commands share the
// organisation check and the newest-first order. It has one parameter after app and caller,
// matching the single reader, orgId, in its row.
Result<json::array> cashier_transactions_of_org(const AppState& app, const Caller& caller,
                                                std::optional<std::string_view> org_id) {
  return list_cashier_transactions(app, caller, org_id, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

Result<json::array> filtered_cashier_transactions(const AppState& app, const Caller& caller,
                                                  const std::optional<CashierTransactionFiltersInput>& filters) {
  // No record means the caller's own organisation without filters, the same answer as a record
  // whose five members are all absent.
  if (!filters) return cashier_transactions_of_org(app, caller, std::nullopt);
  // The dates stay texts up to list_cashier_transactions, where one that cannot be read sets no
  // bound instead of failing the command.
  return list_cashier_transactions(app, caller, view_of(filters->org_id), view_of(filters->cashier_id),
                                   view_of(filters->start_date), view_of(filters->end_date), filters->limit);
}

// Spreads the record over the arguments of financial_summary. The organisation and the two dates
// are passed as views of one type, so the compiler would not notice two of them in the wrong
// order.
Result<json::object> summary_of(const AppState& app, const Caller& caller,
                                const std::optional<FinancialSummaryInput>& input) {
  // An absent record and absent members reach financial_summary alike, as nullopt, so whatever it
  // does for a missing date holds for both.
  if (!input) return financial_summary(app, caller, std::nullopt, std::nullopt, std::nullopt);
  return financial_summary(app, caller, view_of(input->org_id), view_of(input->start_date), view_of(input->end_date));
}

Result<json::array> trends_of(const AppState& app, const Caller& caller,
                              const std::optional<MonthlyTrendsInput>& input) {
  // An absent record is handed on as an absent month count, not as 0, and so is an absent months
  // member below. What a missing count means is thus settled in finance_monthly_trends alone.
  if (!input) return finance_monthly_trends(app, caller, std::nullopt, std::nullopt);
  return finance_monthly_trends(app, caller, view_of(input->org_id), input->months);
}

// Unlike the summary, which takes two dates, the budget figures take one period text; it is handed
// on unparsed, so budget_analytics decides which texts it accepts.
Result<json::object> analytics_of(const AppState& app, const Caller& caller,
                                  const std::optional<BudgetAnalyticsInput>& input) {
  if (!input) return budget_analytics(app, caller, std::nullopt, std::nullopt);
  return budget_analytics(app, caller, view_of(input->org_id), view_of(input->period));
}

// Takes the record itself, not an optional one, to match input_record in its row: a status change
// has nothing to act on without a budget and a status. Only the approver may be absent, and it
// then arrives as nullopt rather than as an empty name.
Result<json::value> budget_status_of(const AppState& app, const Caller& caller, const UpdateBudgetStatusInput& input) {
  return update_budget_status(app, caller, input.budget_id, input.status, view_of(input.approved_by));
}

}  // namespace

// The span looks into kRows, which is static, so it stays valid after the return; a local vector
// would leave the caller with a dangling view.
std::span<const CommandSpec> finance_commands() {
  using namespace row;
  // Built on the first call and reused by later ones; the language guarantees a single build even
  // when threads race. A module_rows group gives its module name to the rows inside it, so moving
  // a row to another group changes the module it checks, and the reports therefore stand in a
  // second "finance" group. The readers that end a row supply the function's arguments after app
  // and caller, so a changed parameter list needs the same change here: budget_status_of takes one
  // record and its row has one input_record.
  static const std::vector<CommandSpec> kRows = rows_of(
      module_rows("finance",
          // invoices
          command<&create_finance_invoice>("finance_create_invoice_cmd", "StoredDocument", json_value("data")),
          command<&get_finance_invoice>("finance_get_invoice_cmd", "StoredDocument | null", text("invoiceId")),
          command<&update_finance_invoice>("finance_update_invoice_cmd", "StoredDocument", text("invoiceId"),
                                           json_value("data")),
          command<&delete_finance_invoice>("finance_delete_invoice_cmd", "boolean", text("invoiceId")),
          command<&list_finance_invoices>("finance_get_invoices_by_org_cmd", "StoredDocument[]", optional_text("orgId"),
                                          optional_record<kDateRangeInputShape>("range")),
          // payments
          command<&create_finance_payment>("finance_create_payment_cmd", "StoredDocument", json_value("data")),
          command<&update_finance_payment>("finance_update_payment_cmd", "StoredDocument", text("paymentId"),
                                           json_value("data")),
          command<&list_finance_payments>("finance_get_payments_by_org_cmd", "StoredDocument[]",
                                          optional_text("orgId")),
          command<&payments_by_invoice>("finance_get_payments_by_invoice_cmd", "StoredDocument[]", text("invoiceId")),
          // expenses
          command<&create_expense>("finance_create_expense_cmd", "StoredDocument", json_value("data")),
          command<&update_expense>("finance_update_expense_cmd", "StoredDocument", text("expenseId"),
                                   json_value("data")),
          command<&delete_expense>("finance_delete_expense_cmd", "boolean", text("expenseId")),
          command<&list_expenses>("finance_get_expenses_by_org_cmd", "StoredDocument[]", optional_text("orgId"),
                                  optional_record<kDateRangeInputShape>("range")),
          command<&expenses_by_status>("finance_get_expenses_by_status_cmd", "StoredDocument[]", optional_text("orgId"),
                                       text("status")),
          // budgets
          command<&create_of<kBudgetKind>>("finance_create_budget_cmd", "BudgetDocument", json_value("data")),
          command<&update_of<kBudgetKind>>("finance_update_budget_cmd", "BudgetDocument", text("budgetId"),
                                           json_value("data")),
          command<&budget_status_of>("finance_update_budget_status_cmd", "BudgetDocument",
                                     input_record<kUpdateBudgetStatusInputShape>("input")),
          command<&remove_of<kBudgetKind>>("finance_delete_budget_cmd", "boolean", text("budgetId")),
          command<&list_budgets>("finance_get_budgets_by_org_cmd", "BudgetDocument[]", optional_text("orgId")),
          command<&budget_variance>("finance_get_budget_variance_cmd", "BudgetVariance[]", optional_text("orgId")),
          command<&analytics_of>("finance_get_budget_analytics_cmd", "BudgetAnalytics",
                                 optional_record<kBudgetAnalyticsInputShape>("input")),
          // settings
          command<&get_finance_settings>("finance_get_finance_settings_cmd", "FinanceSettingsDocument",
                                         optional_text("orgId")),
          command<&update_finance_settings>("finance_update_finance_settings_cmd", "boolean", optional_text("orgId"),
                                            json_value("settings"))),
      // the cash office's lists and day
      module_rows("cashier",
          command<&cashier_transactions_of_org>("finance_get_cashier_transactions_cmd", "StoredDocument[]",
                                                optional_text("orgId")),
          command<&filtered_cashier_transactions>("finance_get_cashier_transactions_filtered_cmd", "StoredDocument[]",
                                                  optional_record<kCashierTransactionFiltersInputShape>("filters")),
          command<&daily_cash_summary>("finance_get_daily_cash_summary_cmd", "DailyCashSummary",
                                       optional_text("orgId"), optional_text("date"))),
      // reports
      module_rows("finance",
          command<&summary_of>("finance_get_financial_summary_cmd", "FinancialSummary",
                               optional_record<kFinancialSummaryInputShape>("input")),
          command<&trends_of>("finance_get_finance_monthly_trends_cmd", "MonthlyTrend[]",
                              optional_record<kMonthlyTrendsInputShape>("input"))));
  return kRows;
}

}  // namespace oak
