#include "money/school_money.hpp"

#include <cmath>

#include "store_util/org_documents.hpp"

namespace oak {
namespace {

std::optional<std::string_view> text_of(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string_view(value->get_string());
}

std::optional<double> number_of(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->to_number<double>();
}

}  // namespace

std::string school_currency(const AppState& app, std::string_view org_id) {
  Result<json::array> settings = list_org_documents(app, kFinanceSettings, org_id);
  if (!settings || settings->empty() || !settings->front().is_object()) return "USD";
  const std::optional<std::string_view> code = text_of(settings->front().get_object(), "defaultCurrency");
  return code && !code->empty() ? std::string(*code) : "USD";
}

ReportingCurrency school_money(const AppState& app, std::string_view org_id) {
  return {school_currency(app, org_id), school_rate_table(app, org_id)};
}

double record_money_in(const json::object& record, double amount, const ReportingCurrency& target) {
  return convert_to_reporting_currency(amount, text_of(record, "currency"), number_of(record, "exchangeRateToUsd"),
                                       target.code, target.rates);
}

double payment_magnitude_in(const json::object& transaction, const ReportingCurrency& school) {
  const std::optional<std::string_view> stored_in = text_of(transaction, "schoolCurrency");
  const std::optional<double> stored = number_of(transaction, "amountInSchoolCurrency");
  if (stored && stored_in && ascii_upper(*stored_in) == ascii_upper(school.code)) return std::fabs(*stored);
  const std::optional<double> amount = number_of(transaction, "amount");
  return record_money_in(transaction, std::fabs(amount.value_or(0.0)), school);
}

}  // namespace oak
