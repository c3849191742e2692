// The finance commands: general invoices, payments, expenses, budgets, the
// finance settings, the cash-office lists and the reports.
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> finance_commands();

}  // namespace oak
