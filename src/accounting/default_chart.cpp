/*
 * Both lookups go through one linear scan of a constant array. The span and the pointers given out
 * refer into that array, so they stay valid for the whole run.
 */
#include "accounting/default_chart.hpp"

#include <array>

namespace oak {
namespace {

constexpr std::array<DefaultAccount, 11> kDefaultChart = {
    kCashAccount,         kBankAccount,         kReceivableAccount,     kPayableAccount,
    kPayrollPayableAccount, kOwnerEquityAccount, kSalesRevenueAccount, kCashierRevenueAccount,
    kOtherIncomeAccount,  kOperatingExpensesAccount, kPayrollExpenseAccount,
};

}  // namespace

std::span<const DefaultAccount> default_chart_of_accounts() { return kDefaultChart; }

const DefaultAccount* default_account(std::string_view code) {
  for (const DefaultAccount& account : kDefaultChart) {
    if (account.code == code) return &account;
  }
  return nullptr;
}

std::string_view default_account_type(std::string_view code) {
  const DefaultAccount* account = default_account(code);
  // "4100" gives "revenue"; "9999" matches no account and so gives "asset".
  return account != nullptr ? account->type : "asset";
}

}  // namespace oak
