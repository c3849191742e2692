// The chart of accounts every organisation's ledger is seeded with, and the
// account types it fixes. Pure, thread-safe.
#pragma once

#include <span>
#include <string_view>

namespace oak {

struct DefaultAccount {
  std::string_view code;
  std::string_view name;
  std::string_view type;  // "asset", "liability", "equity", "revenue" or "expense"
};

// The accounts the postings name. Lines carry these names whatever the
// organisation's chart holds.
inline constexpr DefaultAccount kCashAccount{"1000", "Cash on hand", "asset"};
inline constexpr DefaultAccount kBankAccount{"1010", "Bank", "asset"};
inline constexpr DefaultAccount kReceivableAccount{"1100", "Accounts receivable", "asset"};
inline constexpr DefaultAccount kPayableAccount{"2000", "Accounts payable", "liability"};
inline constexpr DefaultAccount kPayrollPayableAccount{"2100", "Payroll payable", "liability"};
inline constexpr DefaultAccount kOwnerEquityAccount{"3000", "Owner equity", "equity"};
inline constexpr DefaultAccount kSalesRevenueAccount{"4000", "Sales revenue", "revenue"};
inline constexpr DefaultAccount kCashierRevenueAccount{"4100", "POS & cashier revenue", "revenue"};
inline constexpr DefaultAccount kOtherIncomeAccount{"4200", "Other income", "revenue"};
inline constexpr DefaultAccount kOperatingExpensesAccount{"5000", "Operating expenses", "expense"};
inline constexpr DefaultAccount kPayrollExpenseAccount{"5100", "Payroll expense", "expense"};

// The eleven accounts, in code order. "4200" "Other income" is among them
// because the reconciliation credits it.
std::span<const DefaultAccount> default_chart_of_accounts();

// The type the default chart gives `code`; "asset" for a code outside it.
std::string_view default_account_type(std::string_view code);

// The default chart's account with `code`, or null.
const DefaultAccount* default_account(std::string_view code);

}  // namespace oak
