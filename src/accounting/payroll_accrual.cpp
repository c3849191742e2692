#include "accounting/payroll_accrual.hpp"

#include "json/json_members.hpp"

namespace oak {

std::optional<std::string_view> payroll_employee_label(const json::object& record) {
  for (std::string_view key : {"employeeName", "employeeId"}) {
    const json::value* value = record.if_contains(key);
    if (value != nullptr && value->is_string()) return std::string_view(value->get_string());
  }
  return std::nullopt;
}

}  // namespace oak
