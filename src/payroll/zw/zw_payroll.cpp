/*
 * Works out the statutory deductions from one gross figure and writes them into a JSON payroll
 * record. The record must pass three gates (country, currency, a gross above 0) before a figure is
 * computed, and one stopped at a gate comes back as it was. The levy, the total deductions and the
 * net are taken from amounts already rounded to cents, so the order of the steps decides the last
 * cent.
 */
#include "payroll/zw/zw_payroll.hpp"
#include "json/json_members.hpp"
#include "money/cents.hpp"
#include "platform/text.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace oak {
namespace {

constexpr double kNssaCeiling = 700;
constexpr double kNssaRate = 0.045;
constexpr double kAidsLevyRate = 0.03;

// The constant added in each band is the full tax of the bands below it: 80 is 400 * 0.20, 205 is
// 80 + 500 * 0.25, and 505 is 205 + 1000 * 0.30. Changing a rate or a limit therefore means
// changing the constants above it too. A gross of 1500 gives 500 * 0.30 + 205 = 355.
double paye_of(double gross) {
  if (gross <= 100) return 0;
  double band = 0;
  if (gross <= 500) {
    band = (gross - 100) * 0.20;
  } else if (gross <= 1000) {
    band = (gross - 500) * 0.25 + 80;
  } else if (gross <= 2000) {
    band = (gross - 1000) * 0.30 + 205;
  } else {
    band = (gross - 2000) * 0.35 + 505;
  }
  return round_to_cents(band);
}

// A `payrollCountry` that is present decides alone, even when it is null; `country` is then not
// looked at.
bool country_is_zimbabwe(const json::object& record) {
  const json::value* country = record.if_contains("payrollCountry");
  if (country == nullptr) country = record.if_contains("country");
  return country == nullptr || !country->is_string() || country->get_string() == "ZW";
}

// Stricter than the country check: a currency that is present but not a text, null included, stops
// the computation.
bool kept_in_usd(const json::object& record) {
  const json::value* currency = record.if_contains("currency");
  return currency == nullptr || (currency->is_string() && equals_ignoring_ascii_case(currency->get_string(), "USD"));
}

}  // namespace

// A gross of 1500 gives PAYE 355, levy 10.65, NSSA 700 * 0.045 = 31.50, employer cost 1531.50,
// deductions 397.15 and net 1102.85.
ZwPayrollFigures zw_payroll_figures(double gross) {
  ZwPayrollFigures figures;
  figures.paye = paye_of(gross);
  // The products in this order: the cap times the rate first, then cents.
  figures.nssa = round_to_cents(std::min(gross, kNssaCeiling) * kNssaRate);
  figures.aids_levy = round_to_cents(kAidsLevyRate * figures.paye);
  figures.employer_cost = round_to_cents(gross + figures.nssa);
  const double total_deductions = round_to_cents(figures.nssa + (figures.paye + figures.aids_levy));
  figures.net = round_to_cents(std::max(gross - total_deductions, 0.0));
  return figures;
}

json::object compute_zw_payroll(json::object record) {
  if (!country_is_zimbabwe(record) || !kept_in_usd(record)) return record;
  const std::optional<double> gross = number_value(record.if_contains("gross"));
  if (!gross || !(*gross > 0)) return record;

  const ZwPayrollFigures figures = zw_payroll_figures(*gross);
  record["payrollCountry"] = "ZW";
  record["currency"] = "USD";
  record["zwPaye"] = figures.paye;
  record["zwAidsLevy"] = figures.aids_levy;
  record["zwNssaEmployee"] = figures.nssa;
  record["zwNssaEmployer"] = figures.nssa;
  record["employerCost"] = figures.employer_cost;
  record["net"] = figures.net;
  record["netPay"] = figures.net;
  // Not rounded again: the plain sum of the two rounded figures.
  record["deductions"] = json::object{{"tax", figures.paye + figures.aids_levy},
                                      {"insurance", figures.nssa},
                                      {"retirement", 0.0},
                                      {"other", 0.0},
                                      {"paye", figures.paye},
                                      {"aidsLevy", figures.aids_levy},
                                      {"nssaEmployee", figures.nssa},
                                      {"nssaEmployer", figures.nssa}};
  return record;
}

}  // namespace oak
