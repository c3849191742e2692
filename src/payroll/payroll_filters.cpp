/*
 * Narrows payroll and leave lists in place, handing `keep_documents` a test that decides for each
 * document whether it stays.
 */
#include "payroll/payroll_filters.hpp"

#include "json/json_members.hpp"
#include "lists/filters.hpp"

namespace oak {

void filter_by_employee_id(json::array& documents, std::string_view employee_id) {
  keep_documents(documents, [&](const json::value& document) {
    const json::object* object = document.if_object();
    const json::value* employee = object != nullptr ? object->if_contains("employeeId") : nullptr;
    // A document without the key is dropped here, so even an empty `employee_id` does not select
    // it.
    if (employee == nullptr) return false;
    std::optional<std::string> id = id_value(*employee);
    return id && *id == employee_id;
  });
}

void filter_by_pay_period(json::array& documents, std::string_view pay_period) {
  keep_documents(documents,
                 [&](const json::value& document) { return text_field_equals(document, "payPeriod", pay_period); });
}

}  // namespace oak
