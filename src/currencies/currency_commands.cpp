// Each school reads the device's list and rates until its owner changes one;
// from then on the school has its own (currency_records.hpp). Any signed-in
// member reads and converts; changing is left to the school's owner.
#include "currencies/currency_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "currencies/currency_conversion.hpp"
#include "currencies/currency_input.hpp"
#include "currencies/currency_records.hpp"

namespace oak {

// Each row ties a command name to its function, access rule, answer type and the sources of the
// function's parameters, in parameter order. The convert row feeds amount, fromCode and toCode to
// convert_currency in that order; swapping the two text sources would still compile but convert
// the wrong way. Rows that change something take org_owner(), the others signed_in().
std::span<const CommandSpec> currency_commands() {
  using namespace row;
  // Built once, on the first call, and static because the returned span only points at the rows; a
  // plain local would leave it dangling. A json_value source passes any JSON through, so the
  // function must check the shape itself, as update_exchange_rates does for "rates".
  static const std::vector<CommandSpec> kRows = {
      bind<&list_currencies>("currencies_get_all_currencies_cmd", signed_in(), envelope("StoredDocument[]"), app, caller_org),
      bind<&get_currency>("currencies_get_currency_cmd", signed_in(), envelope("StoredDocument | null"), app, caller_org,
                          text("currencyId")),
      bind<&get_currency_by_code>("currencies_get_currency_by_code_cmd", signed_in(),
                                  envelope("StoredDocument | null"), app, caller_org, text("code")),
      bind<&create_currency>("currencies_create_currency_cmd", org_owner(), envelope("StoredDocument"), app, caller_org,
                             input_record<kCurrencyInputShape>("data")),
      bind<&update_currency>("currencies_update_currency_cmd", org_owner(), envelope("StoredDocument | null"), app, caller_org,
                             text("currencyId"), json_value("data")),
      bind<&delete_currency>("currencies_delete_currency_cmd", org_owner(), envelope("boolean"), app, caller_org,
                             text("currencyId")),
      bind<&get_usd_exchange_rates>("currencies_get_usd_exchange_rates_cmd", signed_in(), envelope("JsonObject"),
                                    app, caller_org),
      bind<&update_exchange_rates>("currencies_update_exchange_rates_cmd", org_owner(), envelope("StoredDocument"),
                                   app, caller_org, json_value("rates"), optional_text("base")),
      bind<&convert_currency>("currencies_convert_currency_cmd", signed_in(), envelope("JsonObject"), app, caller_org,
                              number("amount"), text("fromCode"), text("toCode")),
  };
  return kRows;
}

}  // namespace oak
