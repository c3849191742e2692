// The collections the finance records live in and the ones they read.
#pragma once

#include <string_view>

#include "money/school_money.hpp"

namespace oak {

inline constexpr std::string_view kFinanceInvoices = "invoices";
inline constexpr std::string_view kFinancePayments = "payments";
inline constexpr std::string_view kFinanceExpenses = "expenses";
inline constexpr std::string_view kFinanceBudgets = "budgets";
// kFinanceSettings is named with the school's currency (money/school_money.hpp).
inline constexpr std::string_view kCashierTransactions = "cashier_transactions";
inline constexpr std::string_view kPosOrders = "pos_orders";
inline constexpr std::string_view kPayrollRecords = "payroll_records";

}  // namespace oak
