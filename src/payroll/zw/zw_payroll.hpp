// The Zimbabwe statutory payroll figures of one pay period: PAYE by bands of
// the gross pay, the AIDS levy on the PAYE, the NSSA contribution (the same
// for employee and employer), net pay and the employer's cost, all in USD and
// rounded to cents half away from zero. The payroll pages carry the same rules
// (ui/src/modules/payroll/zwPayroll.ts); both are run against one table of
// figures (tests/payroll/zw_payroll_cases.json). Pure and thread-safe.
#pragma once

#include "json/json.hpp"

namespace oak {

struct ZwPayrollFigures {
  double paye = 0;
  double aids_levy = 0;
  double nssa = 0;  // each share, employee and employer
  double employer_cost = 0;
  double net = 0;
};

// The figures of a gross pay above 0.
ZwPayrollFigures zw_payroll_figures(double gross);

// Writes `payrollCountry` "ZW", `currency` "USD", `zwPaye`, `zwAidsLevy`,
// `zwNssaEmployee`, `zwNssaEmployer`, `employerCost`, `net`, `netPay` and a new
// `deductions` object into the record (a present key keeps its place). It
// applies only when the country (`payrollCountry`, else `country`) is absent,
// not a text or exactly "ZW", the `currency` is absent or "USD" in any letter
// case (a record kept in another currency keeps its own figures), and `gross`
// is a JSON number above 0; otherwise the record comes back unchanged.
json::object compute_zw_payroll(json::object record);

}  // namespace oak
