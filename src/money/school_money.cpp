/*
 * Turns a school's finance settings into its currency codes, joins them with its rate table and
 * converts record amounts into a target currency. Both codes come from currency_codes_in,
 * whichever function asks, so the fallback rules stand in one place. payment_magnitude_in prefers
 * an amount already stored in the target currency and otherwise relies on record_money_in, which
 * touches rates only when the currencies differ.
 */
#include "money/school_money.hpp"

#include <cmath>

#include "json/json_members.hpp"
#include "platform/text.hpp"
#include "org_documents/org_documents.hpp"

namespace oak {

Result<SchoolCurrencyCodes> school_currency_codes(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const json::array stored, list_org_documents(app, kFinanceSettings, org_id));
  // A failed read has already returned above, so dollars here mean that no settings were saved or
  // that the first document is not an object. Later documents are not looked at.
  if (stored.empty() || !stored.front().is_object()) return SchoolCurrencyCodes{"USD", "USD"};
  return currency_codes_in(stored.front().get_object());
}

SchoolCurrencyCodes currency_codes_in(const json::object& settings) {
  SchoolCurrencyCodes codes{"USD", "USD"};
  if (const std::optional<std::string_view> own = text_member(settings, "defaultCurrency"); own && !own->empty()) {
    codes.own = std::string(*own);
  }
  const json::value* chosen = settings.if_contains("reportingCurrency");
  // The fallback applies only when `reportingCurrency` is absent. With `defaultCurrency` "EUR" and
  // a null `reportingCurrency`, the own code is EUR while the reporting code stays "USD".
  if (chosen == nullptr) chosen = settings.if_contains("defaultCurrency");
  if (chosen != nullptr && chosen->is_string()) codes.reporting = std::string(chosen->get_string());
  return codes;
}

Result<std::string> school_currency(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(SchoolCurrencyCodes codes, school_currency_codes(app, org_id));
  return std::move(codes.own);
}

Result<std::string> school_reporting_currency(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(SchoolCurrencyCodes codes, school_currency_codes(app, org_id));
  return std::move(codes.reporting);
}

Result<ReportingCurrency> school_money(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(std::string code, school_currency(app, org_id));
  OAK_ASSIGN_OR_RETURN(RateTable rates, read_school_rate_table(app, org_id));
  return ReportingCurrency{std::move(code), std::move(rates)};
}

const ReportingCurrency& us_dollars_at_default_rates() {
  // Built once, on the first call, even when threads race for it, and kept until the program ends,
  // so callers may hold the reference.
  static const ReportingCurrency dollars{"USD", rate_table_of(json::array())};
  return dollars;
}

template <MemberReader Record>
std::optional<double> record_money_in(const Record& record, double amount, const ReportingCurrency& target) {
  const std::optional<std::string_view> currency = record.text("currency");
  // Most records are in the target currency already: their rate is not read.
  if (equals_ignoring_ascii_case(currency.value_or("USD"), target.code)) return amount;
  return convert_to_reporting_currency(amount, currency, record.number("exchangeRateToUsd"), target.code,
                                       target.rates);
}

template <MemberReader Transaction>
std::optional<double> payment_magnitude_in(const Transaction& transaction, const ReportingCurrency& school) {
  const std::optional<std::string_view> stored_in = transaction.text("schoolCurrency");
  const std::optional<double> stored = transaction.number("amountInSchoolCurrency");
  // The sign is dropped, so -50 counts as 50. An amount stored for another currency, such as EUR
  // when the school now uses USD, is passed over and `amount` is converted instead.
  if (stored && stored_in && equals_ignoring_ascii_case(*stored_in, school.code)) return std::fabs(*stored);
  const std::optional<double> amount = transaction.number("amount");
  return record_money_in(transaction, std::fabs(amount.value_or(0.0)), school);
}

// The templates are defined in this source file, so a further member reader needs its own
// instantiation here or its callers will not link.
template std::optional<double> record_money_in(const ValueMembers&, double, const ReportingCurrency&);
template std::optional<double> record_money_in(const IndexedMembers&, double, const ReportingCurrency&);
template std::optional<double> payment_magnitude_in(const ValueMembers&, const ReportingCurrency&);
template std::optional<double> payment_magnitude_in(const IndexedMembers&, const ReportingCurrency&);

}  // namespace oak
