/*
 * Computes one organisation's totals for a period: revenue by source, expenses, net income,
 * receivables, payables and a few counts. The payroll expense and point-of-sale payment mirrors
 * are synced first and the books read afterwards, so the figures can include what the sync wrote.
 * Each list is then walked once, with the report rules giving the instant that is tested against
 * the period. Amounts are summed as doubles in the reporting currency and pass through
 * finance_figure only when the result is built.
 */
#include "core/ids.hpp"
#include "finance/finance_org.hpp"
#include "finance/finance_values.hpp"
#include "finance/payment_mirror.hpp"
#include "finance/payroll_expense_mirror.hpp"
#include "finance/service/finance_figures.hpp"
#include "finance/service/finance_reports.hpp"
#include "finance/service/report_money.hpp"
#include "store_util/record_life.hpp"

namespace oak {
namespace {

// Both ends are instants in milliseconds since 1970, UTC.
struct SummaryPeriod {
  std::int64_t start;
  std::int64_t end;
};

// A period needs both dates. When only one is given it is ignored, and the current month is used
// as if neither had been sent.
SummaryPeriod summary_period(std::optional<std::string_view> start_date, std::optional<std::string_view> end_date) {
  if (start_date && end_date) {
    // Unreadable dates do not fail the request: the start falls back to 0, the beginning of 1970,
    // and the end to now.
    const std::int64_t start = read_date_argument(*start_date).value_or(0);
    const std::int64_t end = read_date_argument(*end_date).value_or(now_millis());
    // The end moves to the close of its UTC day, so an end date of 31 March takes in the records
    // made during that day.
    return {start, end_of_utc_day(end)};
  }
  const YearMonth now = year_month_of(now_millis());
  const MonthBounds month = compute_month_bounds(now.year, now.month);
  return {month.start, month.end};
}

bool has_status(const json::value& document, std::string_view status) {
  return text_equals(document, "status", status);
}

// Failures are reported and not returned, so the summary goes on with the books as they stand. The
// second sync runs even when the first has failed.
void sweep_before_summary(const AppState& app, std::string_view org) {
  if (Status mirrored = sync_all_payroll_expenses(app, org); !mirrored) {
    report_side_effect_failure("finance", "payroll expense sync failed", mirrored.error());
  }
  if (Status mirrored = sync_pos_payments(app, org); !mirrored) {
    report_side_effect_failure("finance", "ops payment sync failed", mirrored.error());
  }
}

}  // namespace

Result<json::object> financial_summary(const AppState& app, const Caller& caller,
                                       std::optional<std::string_view> org_id,
                                       std::optional<std::string_view> start_date,
                                       std::optional<std::string_view> end_date) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  const SummaryPeriod bounds = summary_period(start_date, end_date);
  const Period period{bounds.start, bounds.end};
  sweep_before_summary(app, org);
  OAK_ASSIGN_OR_RETURN(const ReportBooks books, read_report_books(app, org, WithPayments::yes));
  const ReportingCurrency reporting = reporting_currency_of(app, org);
  // An empty instant fails the test, so records that are undated or have the wrong status or type
  // drop out here without a check of their own.
  auto in_period = [&](std::optional<std::int64_t> instant) { return instant && period.contains(*instant); };

  double invoice_revenue = 0.0, receivable = 0.0;
  std::int64_t overdue = 0;
  for (const json::value& invoice : books.invoices) {
    if (in_period(invoice_revenue_instant(invoice))) invoice_revenue += record_amount_in(invoice, "total", reporting);
    // Receivables and the overdue count ignore the period: they show what is open now, so an
    // unpaid invoice from last year still adds to them. An overdue invoice enters both, while a
    // paid one enters neither.
    if (has_status(invoice, "sent") || has_status(invoice, "overdue")) {
      receivable += record_amount_in(invoice, "total", reporting);
    }
    if (has_status(invoice, "overdue")) ++overdue;
  }
  double pos_revenue = 0.0;
  std::int64_t pos_orders = 0;
  for (const json::value& order : books.pos_orders) {
    // Skipping before the count keeps the number of orders in step with the revenue: both cover
    // the same orders.
    if (!in_period(pos_revenue_instant(order))) continue;
    pos_revenue += record_amount_in(order, "total", reporting);
    ++pos_orders;
  }
  double cashier_revenue = 0.0;
  for (const json::value& transaction : books.cashier_transactions) {
    if (!in_period(cash_flow_instant(transaction))) continue;
    // The direction is 1 or -1 here, since a type with direction 0 has no instant and was skipped
    // above. A sale of 100 and a refund of 30 leave 70.
    cashier_revenue += cash_flow_direction(transaction) * record_magnitude_in(transaction, "amount", reporting);
  }
  double expenses = 0.0;
  std::int64_t pending_expenses = 0;
  for (const json::value& expense : books.expenses) {
    // A pending expense inside the period is part of the expense total already; the count below
    // takes pending expenses of any date.
    if (in_period(counted_expense_instant(expense))) expenses += record_amount_in(expense, "amount", reporting);
    if (has_status(expense, "pending")) ++pending_expenses;
  }
  double payable = 0.0;
  for (const json::value& payment : books.payments) {
    if (has_status(payment, "pending")) payable += record_amount_in(payment, "amount", reporting);
  }

  // The cashier part is negative when more money went out than came in, and then lowers the total.
  // Net income below is worked out from these sums, not from the converted figures.
  const double total_revenue = invoice_revenue + pos_revenue + cashier_revenue;
  return json::object{
      {"invoiceRevenue", finance_figure(invoice_revenue)},
      {"posRevenue", finance_figure(pos_revenue)},
      {"cashierRevenue", finance_figure(cashier_revenue)},
      {"cashierTransactions", static_cast<std::int64_t>(books.cashier_transactions.size())},
      {"posOrders", pos_orders},
      {"totalRevenue", finance_figure(total_revenue)},
      {"totalExpenses", finance_figure(expenses)},
      {"netIncome", finance_figure(total_revenue - expenses)},
      {"accountsReceivable", finance_figure(receivable)},
      {"accountsPayable", finance_figure(payable)},
      {"overdueInvoices", overdue},
      {"pendingExpenses", pending_expenses},
      {"reportingCurrency", reporting.code},
      {"period",
       json::object{{"start", millis_to_iso_string(bounds.start)}, {"end", millis_to_iso_string(bounds.end)}}},
  };
}

}  // namespace oak
