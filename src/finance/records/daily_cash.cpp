/*
 * Adds up one UTC day of an organisation's cashier transactions by type, in the reporting
 * currency. A single pass picks the transactions of that day, sums them and collects them for the
 * answer, so the totals and the list come from the same records.
 */
#include "core/clock.hpp"
#include "finance/cashier_transactions.hpp"
#include "finance/finance_org.hpp"
#include "finance/finance_values.hpp"
#include "finance/records/finance_figures.hpp"
#include "finance/records/finance_reports.hpp"
#include "finance/records/report_money.hpp"

namespace oak {

Result<json::object> daily_cash_summary(const AppState& app, const Caller& caller,
                                        std::optional<std::string_view> org_id, std::optional<std::string_view> date) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  // A date that is missing or cannot be read falls back to the current day without an error. Any
  // instant within a day selects all of it: 14:30 UTC gives the window that starts at 00:00.
  std::optional<std::int64_t> asked = date ? read_date_argument(*date) : std::nullopt;
  const std::int64_t day_start = start_of_utc_day(asked.value_or(now_millis()));
  const Period day{day_start, end_of_utc_day(day_start)};
  OAK_ASSIGN_OR_RETURN(const json::array transactions, load_org_cashier_transactions(app, org));
  OAK_ASSIGN_OR_RETURN(const ReportingCurrency reporting, read_reporting_currency(app, org));

  // Amounts count by magnitude: the type says which way the money went,
  // whatever sign the cashier typed.
  double sales = 0.0, refunds = 0.0, deposits = 0.0, withdrawals = 0.0;
  RecordsWithoutRate without_rate;
  json::array of_the_day;
  for (const json::value& transaction : transactions) {
    std::optional<std::int64_t> created = read_document_instant(member_of(transaction, "createdAt"));
    // A creation time of 0 is treated like a missing one, so the record belongs to no day.
    if (!created || *created == 0 || !day.contains(*created)) continue;
    // A record of another type (stored by an earlier release) is no money.
    std::optional<std::string_view> type = text_member(transaction, "type");
    if (type != "sale" && type != "refund" && type != "deposit" && type != "withdrawal") continue;
    // Added before the conversion, so a transaction without a usable rate is still listed although
    // it adds nothing to the sums.
    of_the_day.push_back(transaction);
    const double amount = without_rate.amount(record_magnitude_in(transaction, "amount", reporting));
    if (type == "sale") sales += amount;
    if (type == "refund") refunds += amount;
    if (type == "deposit") deposits += amount;
    if (type == "withdrawal") withdrawals += amount;
  }
  // No balance is carried over from earlier days, so the closing balance is the day's net
  // movement. Sales 500, refunds 50, deposits 200 and withdrawals 100 close at 550.
  const double opening = 0.0;
  json::object summary{
      {"date", millis_to_iso_string(day_start)},
      {"openingBalance", opening},
      {"sales", finance_figure(sales)},
      {"refunds", finance_figure(refunds)},
      {"deposits", finance_figure(deposits)},
      {"withdrawals", finance_figure(withdrawals)},
      {"closingBalance", finance_figure(opening + sales - refunds + deposits - withdrawals)},
      {"transactions", std::move(of_the_day)},
  };
  note_records_without_rate(summary, without_rate.count());
  return summary;
}

}  // namespace oak
