// Both rows check the module "cashier" and answer the envelope.
#include "cash_office/cash_office_commands.hpp"

#include <vector>

#include "cash_office/cashier_transaction.hpp"
#include "cash_office/till_settings.hpp"
#include "core/module_rows.hpp"

namespace oak {

std::span<const CommandSpec> cash_office_commands() {
  using namespace row;
  // Built on the first call and kept for the life of the program: the returned span only points
  // into this vector, so a vector local to each call would leave it dangling.
  static const std::vector<CommandSpec> kRows = module_rows("cashier",
      command<&create_cashier_transaction>("finance_create_cashier_transaction_cmd", "StoredDocument",
                                           json_value("data")),
      command<&till_settings>("cashier_get_till_settings_cmd", "TillSettings"));
  return kRows;
}

}  // namespace oak
