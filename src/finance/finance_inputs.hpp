// The input records of the finance commands: the cashier transactions'
// filters, the monthly trends, the budget figures, the financial summary and a
// budget's status change, read by the record reader (by keys from an object,
// by position from an array). Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lists/record_reader.hpp"

namespace oak {

struct CashierTransactionFiltersInput {
  std::optional<std::string> org_id;
  std::optional<std::string> cashier_id;
  std::optional<std::string> start_date;
  std::optional<std::string> end_date;
  std::optional<std::uint64_t> limit;
};
inline const RecordShape<CashierTransactionFiltersInput, 5> kCashierTransactionFiltersInputShape{
    "CashierTransactionFiltersInput",
    {{{"orgId", FieldType::optional_text, &CashierTransactionFiltersInput::org_id},
      {"cashierId", FieldType::optional_text, &CashierTransactionFiltersInput::cashier_id},
      {"startDate", FieldType::optional_text, &CashierTransactionFiltersInput::start_date},
      {"endDate", FieldType::optional_text, &CashierTransactionFiltersInput::end_date},
      {"limit", FieldType::optional_count, &CashierTransactionFiltersInput::limit}}}};

struct MonthlyTrendsInput {
  std::optional<std::string> org_id;
  std::optional<std::uint64_t> months;
};
inline const RecordShape<MonthlyTrendsInput, 2> kMonthlyTrendsInputShape{
    "MonthlyTrendsInput",
    {{{"orgId", FieldType::optional_text, &MonthlyTrendsInput::org_id},
      {"months", FieldType::optional_count, &MonthlyTrendsInput::months}}}};

struct BudgetAnalyticsInput {
  std::optional<std::string> org_id;
  std::optional<std::string> period;
};
inline const RecordShape<BudgetAnalyticsInput, 2> kBudgetAnalyticsInputShape{
    "BudgetAnalyticsInput",
    {{{"orgId", FieldType::optional_text, &BudgetAnalyticsInput::org_id},
      {"period", FieldType::optional_text, &BudgetAnalyticsInput::period}}}};

struct FinancialSummaryInput {
  std::optional<std::string> org_id;
  std::optional<std::string> start_date;
  std::optional<std::string> end_date;
};
inline const RecordShape<FinancialSummaryInput, 3> kFinancialSummaryInputShape{
    "FinancialSummaryInput",
    {{{"orgId", FieldType::optional_text, &FinancialSummaryInput::org_id},
      {"startDate", FieldType::optional_text, &FinancialSummaryInput::start_date},
      {"endDate", FieldType::optional_text, &FinancialSummaryInput::end_date}}}};

struct UpdateBudgetStatusInput {
  std::string budget_id;
  std::string status;
  std::optional<std::string> approved_by;
};
inline const RecordShape<UpdateBudgetStatusInput, 3> kUpdateBudgetStatusInputShape{
    "UpdateBudgetStatusInput",
    {{{"budgetId", FieldType::required_text, &UpdateBudgetStatusInput::budget_id},
      {"status", FieldType::required_text, &UpdateBudgetStatusInput::status},
      {"approvedBy", FieldType::optional_text, &UpdateBudgetStatusInput::approved_by}}}};

}  // namespace oak
