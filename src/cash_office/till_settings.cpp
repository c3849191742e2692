/*
 * Reads the finance settings of the caller's organisation once and answers four members taken from
 * them, leaving the others out; unset categories or payment types are answered as null.
 */
#include "cash_office/till_settings.hpp"

#include "finance/records/finance_settings.hpp"
#include "json/json_members.hpp"
#include "money/school_money.hpp"

namespace oak {

Result<json::object> till_settings(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(const json::object settings, org_finance_settings(app, caller.company_id));
  return json::object{
      {"defaultCurrency", text_member_or(settings, "defaultCurrency", "USD")},
      {"reportingCurrency", currency_codes_in(settings).reporting},
      {"accountCategories", member_or_null(settings, "accountCategories")},
      {"paymentTypes", member_or_null(settings, "paymentTypes")},
  };
}

}  // namespace oak
