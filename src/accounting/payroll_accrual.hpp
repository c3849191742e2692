// What a payroll record accrues in the ledger: the amount (the larger of the
// employer's cost and the pay figure) and the employee's label. Read from
// the stored record alone, so the ledger's repair can tell a record's accrual
// without the payroll area. Pure and thread-safe.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "json/json.hpp"
#include "json/member_readers.hpp"

namespace oak {

// `employerCost` when it is a number, else `gross` plus `zwNssaEmployer` (a
// missing or non-numeric one counting 0); 0 for a value that is not an object.
// Read through any member reader (json/member_readers.hpp).
template <MemberReader Record>
double payroll_employer_cost(const Record& record) {
  if (!record.is_object()) return 0;
  if (std::optional<double> cost = record.number("employerCost")) return *cost;
  return record.number("gross").value_or(0) + record.number("zwNssaEmployer").value_or(0);
}
inline double payroll_employer_cost(const json::value& record) { return payroll_employer_cost(ValueMembers(record)); }

// max(payroll_employer_cost, pay figure); the pay figure is the first present
// of `net`, `netPay` and `amount`, 0 when that key does not hold a number.
template <MemberReader Record>
double payroll_accrual_amount(const Record& record) {
  double pay = 0;
  for (std::string_view key : {"net", "netPay", "amount"}) {
    if (record.has(key)) {
      pay = record.number(key).value_or(0);
      break;  // the first present key decides, even when it is no number
    }
  }
  return std::max(payroll_employer_cost(record), pay);
}
inline double payroll_accrual_amount(const json::object& record) { return payroll_accrual_amount(ValueMembers(record)); }

// `employeeName` when it is a text, else `employeeId` when it is a text.
// Points into `record`.
std::optional<std::string_view> payroll_employee_label(const json::object& record);

}  // namespace oak
