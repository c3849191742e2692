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

// An absent member sets no filter, and an absent org_id means the caller's own organisation.
struct CashierTransactionFiltersInput {
  std::optional<std::string> org_id;
  std::optional<std::string> cashier_id;
  std::optional<std::string> start_date;
  std::optional<std::string> end_date;
  // Being unsigned, it has no form for a negative count. A limit of 0 is a real one and gives an
  // empty list, unlike an absent limit.
  std::optional<std::uint64_t> limit;
};
// The field order matters, since an array is read by position: its second element is the cashier
// and its fifth the limit. A field inserted in the middle would shift the later ones for callers
// that send arrays.
inline constexpr auto kCashierTransactionFiltersInputShape =
    record_shape("CashierTransactionFiltersInput", field("orgId", &CashierTransactionFiltersInput::org_id),
                 field("cashierId", &CashierTransactionFiltersInput::cashier_id),
                 field("startDate", &CashierTransactionFiltersInput::start_date),
                 field("endDate", &CashierTransactionFiltersInput::end_date),
                 field("limit", &CashierTransactionFiltersInput::limit));

struct MonthlyTrendsInput {
  std::optional<std::string> org_id;
  std::optional<std::uint64_t> months;
};
// Read by position, ["a", 6] gives org_id "a" and months 6.
inline constexpr auto kMonthlyTrendsInputShape = record_shape(
    "MonthlyTrendsInput", field("orgId", &MonthlyTrendsInput::org_id), field("months", &MonthlyTrendsInput::months));

struct BudgetAnalyticsInput {
  std::optional<std::string> org_id;
  std::optional<std::string> period;
};
inline constexpr auto kBudgetAnalyticsInputShape =
    record_shape("BudgetAnalyticsInput", field("orgId", &BudgetAnalyticsInput::org_id),
                 field("period", &BudgetAnalyticsInput::period));

struct FinancialSummaryInput {
  std::optional<std::string> org_id;
  std::optional<std::string> start_date;
  std::optional<std::string> end_date;
};
// The start stands before the end; exchanging the two fields would turn round the range of callers
// that send arrays.
inline constexpr auto kFinancialSummaryInputShape = record_shape(
    "FinancialSummaryInput", field("orgId", &FinancialSummaryInput::org_id),
    field("startDate", &FinancialSummaryInput::start_date), field("endDate", &FinancialSummaryInput::end_date));

// Plain strings cannot express absence, so the budget and the status are required, while
// approved_by may be missing.
struct UpdateBudgetStatusInput {
  std::string budget_id;
  std::string status;
  std::optional<std::string> approved_by;
};
inline constexpr auto kUpdateBudgetStatusInputShape = record_shape(
    "UpdateBudgetStatusInput", field("budgetId", &UpdateBudgetStatusInput::budget_id),
    field("status", &UpdateBudgetStatusInput::status), field("approvedBy", &UpdateBudgetStatusInput::approved_by));

}  // namespace oak
