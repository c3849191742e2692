// What a payroll record accrues in the ledger: the amount (the larger of the
// employer's cost and the pay figure) and the employee's label. Read from
// the stored record alone, so the ledger's repair can tell a record's accrual
// without the payroll area. Pure and thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// `employerCost` when it is a number, else `gross` plus `zwNssaEmployer` (a
// missing or non-numeric one counting 0); 0 for a value that is not an object.
double payroll_employer_cost(const json::value& record);

// max(payroll_employer_cost, pay figure); the pay figure is the first present
// of `net`, `netPay` and `amount`, 0 when that key does not hold a number.
double payroll_accrual_amount(const json::object& record);

// `employeeName` when it is a text, else `employeeId` when it is a text.
// Points into `record`.
std::optional<std::string_view> payroll_employee_label(const json::object& record);

}  // namespace oak
