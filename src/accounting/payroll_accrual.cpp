/*
 * Works out a payroll record's accrual from a parsed value: first the employer's cost, then the
 * larger of that cost and the first pay figure present. The employee's label is looked up
 * separately and plays no part in the amount.
 */
#include "accounting/payroll_accrual.hpp"

#include <algorithm>

#include "json/json_members.hpp"

namespace oak {

double payroll_employer_cost(const json::value& record) {
  const json::object* object = record.if_object();
  if (object == nullptr) return 0;
  if (std::optional<double> cost = number_value(object->if_contains("employerCost"))) return *cost;
  return number_value(object->if_contains("gross")).value_or(0) +
         number_value(object->if_contains("zwNssaEmployer")).value_or(0);
}

double payroll_accrual_amount(const json::object& record) {
  double pay = 0;
  for (std::string_view key : {"net", "netPay", "amount"}) {
    if (const json::value* value = record.if_contains(key)) {
      pay = number_value(value).value_or(0);
      break;  // the first present key decides, even when it is no number
    }
  }
  // With gross 1000, zwNssaEmployer 45 and net 800 the accrual is 1045; with net 800 alone the
  // cost is 0 and the accrual is 800.
  return std::max(payroll_employer_cost(json::value(record)), pay);
}

std::optional<std::string_view> payroll_employee_label(const json::object& record) {
  for (std::string_view key : {"employeeName", "employeeId"}) {
    const json::value* value = record.if_contains(key);
    if (value != nullptr && value->is_string()) return std::string_view(value->get_string());
  }
  return std::nullopt;
}

}  // namespace oak
