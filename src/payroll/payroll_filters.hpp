// The two list filters of the payroll and leave lists. Both keep the
// surviving documents in their order and never fail. Thread-safe.
#pragma once

#include <string_view>

#include "json/json.hpp"

namespace oak {

// Keeps the documents whose `employeeId`, given as text or as {"$oid": text},
// equals `employee_id` byte for byte; any other `employeeId` never matches.
void filter_by_employee_id(json::array& documents, std::string_view employee_id);

// Keeps the documents whose `payPeriod` is a text equal to `pay_period` byte
// for byte (no trimming, no date reading: "2026-6" is not "2026-06").
void filter_by_pay_period(json::array& documents, std::string_view pay_period);

}  // namespace oak
