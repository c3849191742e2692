// Every finance command answers the envelope and checks the module
// "finance", except the cash-office lists and the daily cash summary, which
// belong to the cash office ("cashier"). The bodies settle the organisation
// themselves (resolve_finance_org); the rows below only unpack input records.
#include "finance/finance_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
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

std::optional<std::string_view> view_of(const std::optional<std::string>& text) {
  return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

Result<json::array> cashier_transactions_of_org(const AppState& app, const Caller& caller,
                                                std::optional<std::string_view> org_id) {
  return list_cashier_transactions(app, caller, org_id, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

Result<json::array> filtered_cashier_transactions(const AppState& app, const Caller& caller,
                                                  const std::optional<CashierTransactionFiltersInput>& filters) {
  if (!filters) return cashier_transactions_of_org(app, caller, std::nullopt);
  return list_cashier_transactions(app, caller, view_of(filters->org_id), view_of(filters->cashier_id),
                                   view_of(filters->start_date), view_of(filters->end_date), filters->limit);
}

Result<json::object> summary_of(const AppState& app, const Caller& caller,
                                const std::optional<FinancialSummaryInput>& input) {
  if (!input) return financial_summary(app, caller, std::nullopt, std::nullopt, std::nullopt);
  return financial_summary(app, caller, view_of(input->org_id), view_of(input->start_date), view_of(input->end_date));
}

Result<json::array> trends_of(const AppState& app, const Caller& caller,
                              const std::optional<MonthlyTrendsInput>& input) {
  if (!input) return finance_monthly_trends(app, caller, std::nullopt, std::nullopt);
  return finance_monthly_trends(app, caller, view_of(input->org_id), input->months);
}

Result<json::object> analytics_of(const AppState& app, const Caller& caller,
                                  const std::optional<BudgetAnalyticsInput>& input) {
  if (!input) return budget_analytics(app, caller, std::nullopt, std::nullopt);
  return budget_analytics(app, caller, view_of(input->org_id), view_of(input->period));
}

Result<json::value> budget_status_of(const AppState& app, const Caller& caller, const UpdateBudgetStatusInput& input) {
  return update_budget_status(app, caller, input.budget_id, input.status, view_of(input.approved_by));
}

}  // namespace

std::span<const CommandSpec> finance_commands() {
  using namespace row;
  const Access finance = module("finance");
  const Access cashier = module("cashier");
  static const std::vector<CommandSpec> kRows = {
      // invoices
      bind<&create_finance_invoice>("finance_create_invoice_cmd", finance, envelope("StoredDocument"), app, caller,
                                    json_value("data")),
      bind<&get_finance_invoice>("finance_get_invoice_cmd", finance, envelope("StoredDocument | null"), app, caller,
                                 text("invoiceId")),
      bind<&update_finance_invoice>("finance_update_invoice_cmd", finance, envelope("StoredDocument"), app, caller,
                                    text("invoiceId"), json_value("data")),
      bind<&delete_finance_invoice>("finance_delete_invoice_cmd", finance, envelope("boolean"), app, caller,
                                    text("invoiceId")),
      bind<&list_finance_invoices>("finance_get_invoices_by_org_cmd", finance, envelope("StoredDocument[]"), app,
                                   caller, optional_text("orgId"), optional_record<kDateRangeInputShape>("range")),
      // payments
      bind<&create_finance_payment>("finance_create_payment_cmd", finance, envelope("StoredDocument"), app, caller,
                                    json_value("data")),
      bind<&update_finance_payment>("finance_update_payment_cmd", finance, envelope("StoredDocument"), app, caller,
                                    text("paymentId"), json_value("data")),
      bind<&list_finance_payments>("finance_get_payments_by_org_cmd", finance, envelope("StoredDocument[]"), app,
                                   caller, optional_text("orgId")),
      bind<&payments_by_invoice>("finance_get_payments_by_invoice_cmd", finance, envelope("StoredDocument[]"), app,
                                 caller, text("invoiceId")),
      // expenses
      bind<&create_expense>("finance_create_expense_cmd", finance, envelope("StoredDocument"), app, caller,
                            json_value("data")),
      bind<&update_expense>("finance_update_expense_cmd", finance, envelope("StoredDocument"), app, caller,
                            text("expenseId"), json_value("data")),
      bind<&delete_expense>("finance_delete_expense_cmd", finance, envelope("boolean"), app, caller,
                            text("expenseId")),
      bind<&list_expenses>("finance_get_expenses_by_org_cmd", finance, envelope("StoredDocument[]"), app, caller,
                           optional_text("orgId"), optional_record<kDateRangeInputShape>("range")),
      bind<&expenses_by_status>("finance_get_expenses_by_status_cmd", finance, envelope("StoredDocument[]"), app,
                                caller, optional_text("orgId"), text("status")),
      // budgets
      bind<&create_of<kBudgetKind>>("finance_create_budget_cmd", finance, envelope("BudgetDocument"), app, caller,
                           json_value("data")),
      bind<&update_of<kBudgetKind>>("finance_update_budget_cmd", finance, envelope("BudgetDocument"), app, caller,
                           text("budgetId"), json_value("data")),
      bind<&budget_status_of>("finance_update_budget_status_cmd", finance, envelope("BudgetDocument"), app, caller,
                              input_record<kUpdateBudgetStatusInputShape>("input")),
      bind<&remove_of<kBudgetKind>>("finance_delete_budget_cmd", finance, envelope("boolean"), app, caller,
                           text("budgetId")),
      bind<&list_budgets>("finance_get_budgets_by_org_cmd", finance, envelope("BudgetDocument[]"), app, caller,
                          optional_text("orgId")),
      bind<&budget_variance>("finance_get_budget_variance_cmd", finance, envelope("BudgetVariance[]"), app, caller,
                             optional_text("orgId")),
      bind<&analytics_of>("finance_get_budget_analytics_cmd", finance, envelope("BudgetAnalytics"), app, caller,
                          optional_record<kBudgetAnalyticsInputShape>("input")),
      // settings
      bind<&get_finance_settings>("finance_get_finance_settings_cmd", finance, envelope("FinanceSettingsDocument"),
                                  app, caller, optional_text("orgId")),
      bind<&update_finance_settings>("finance_update_finance_settings_cmd", finance, envelope("boolean"), app,
                                     caller, optional_text("orgId"), json_value("settings")),
      // the cash office's lists and day
      bind<&cashier_transactions_of_org>("finance_get_cashier_transactions_cmd", cashier,
                                         envelope("StoredDocument[]"), app, caller, optional_text("orgId")),
      bind<&filtered_cashier_transactions>("finance_get_cashier_transactions_filtered_cmd", cashier,
                                           envelope("StoredDocument[]"), app, caller,
                                           optional_record<kCashierTransactionFiltersInputShape>("filters")),
      bind<&daily_cash_summary>("finance_get_daily_cash_summary_cmd", cashier, envelope("DailyCashSummary"), app,
                                caller, optional_text("orgId"), optional_text("date")),
      // reports
      bind<&summary_of>("finance_get_financial_summary_cmd", finance, envelope("FinancialSummary"), app, caller,
                        optional_record<kFinancialSummaryInputShape>("input")),
      bind<&trends_of>("finance_get_finance_monthly_trends_cmd", finance, envelope("MonthlyTrend[]"), app, caller,
                       optional_record<kMonthlyTrendsInputShape>("input")),
  };
  return kRows;
}

}  // namespace oak
