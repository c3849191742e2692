// What the ledger accrual of a new payroll record is given: the amount (the
// larger of the employer's cost and the pay figure) and the employee's label.
// Pure and thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// max(payroll_employer_cost, pay figure); the pay figure is the first present
// of `net`, `netPay` and `amount`, 0 when that key does not hold a number.
double payroll_accrual_amount(const json::object& record);

// `employeeName` when it is a text, else `employeeId` when it is a text.
// Points into `record`.
std::optional<std::string_view> payroll_employee_label(const json::object& record);

}  // namespace oak
