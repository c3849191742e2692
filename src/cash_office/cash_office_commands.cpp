// Both rows check the module "cashier" and answer the envelope.
#include "cash_office/cash_office_commands.hpp"

#include <vector>

#include "cash_office/cashier_transaction.hpp"
#include "cash_office/till_settings.hpp"
#include "core/command_row.hpp"

namespace oak {

std::span<const CommandSpec> cash_office_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&create_cashier_transaction>("finance_create_cashier_transaction_cmd", module("cashier"),
                                        envelope("StoredDocument"), app, caller, json_value("data")),
      bind<&till_settings>("cashier_get_till_settings_cmd", module("cashier"), envelope("TillSettings"), app, caller),
  };
  return kRows;
}

}  // namespace oak
