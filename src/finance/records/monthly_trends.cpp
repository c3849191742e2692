/*
 * Builds a month-by-month series of revenue and expenses for one organisation, ending with the
 * current month. The books are read once, each record's instant and amount go into one of two
 * bucket sets that share the same first month, and the buckets are then written out oldest first.
 * Invoices, point-of-sale orders and signed cash movements feed revenue; expenses feed the other
 * set. A failed read ends the report with its error instead of a partial series.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/clock.hpp"
#include "finance/finance_org.hpp"
#include "finance/records/finance_figures.hpp"
#include "finance/records/finance_reports.hpp"
#include "finance/records/report_money.hpp"

namespace oak {
namespace {

constexpr std::uint64_t kDefaultTrendMonths = 6;
constexpr std::uint64_t kMostTrendMonths = 24;
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Numbers the months on one continuous line, so year ends need no special case: March 2024 is 2024
// * 12 + 2 = 24290, and three months earlier is 24287, December 2023.
std::int64_t month_index(const YearMonth& month) { return month.year * 12 + (month.month - 1); }

// "Mar 24": the month's name and the last two digits of its year.
std::string month_label(std::int64_t index) {
  // Integer division rounds towards zero, so a negative index is shifted first to get the floor:
  // -1 gives year -1 and month 11, where plain division would give month -1, outside the name
  // table.
  const std::int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
  const std::int64_t month = index - year * 12;
  const std::int64_t yy = ((year % 100) + 100) % 100;
  std::string label = kMonthNames[static_cast<std::size_t>(month)];
  label += ' ';
  label += static_cast<char>('0' + yy / 10);
  label += static_cast<char>('0' + yy % 10);
  return label;
}

// Each record is placed in its calendar month once, which gives the same
// figures as testing it against every month's bounds. A record no usable
// rate converts adds nothing and is counted in its month.
class MonthBuckets {
 public:
  MonthBuckets(std::int64_t first, std::size_t count) : first_(first), sums_(count, 0.0), left_out_(count) {}

  void add(std::optional<std::int64_t> instant, std::optional<double> amount, double factor = 1.0) {
    if (!instant) return;
    // Records before or after the window are dropped. With first_ at 24285 and six slots, index
    // 24290 lands in slot 5 and 24291 is ignored.
    const std::int64_t slot = month_index(year_month_of(*instant)) - first_;
    if (slot < 0 || slot >= static_cast<std::int64_t>(sums_.size())) return;
    const auto at = static_cast<std::size_t>(slot);
    // The slot has to be known before the amount is taken, because the count of records without a
    // rate belongs to the month; a record outside the window is therefore not counted as left out
    // either.
    sums_[at] += factor * left_out_[at].amount(amount);
  }
  double at(std::size_t slot) const { return sums_[slot]; }
  std::int64_t left_out(std::size_t slot) const { return left_out_[slot].count(); }

 private:
  std::int64_t first_;
  std::vector<double> sums_;
  std::vector<RecordsWithoutRate> left_out_;
};

}  // namespace

Result<json::array> finance_monthly_trends(const AppState& app, const Caller& caller,
                                           std::optional<std::string_view> org_id,
                                           std::optional<std::uint64_t> months) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  const std::uint64_t wanted = months.value_or(kDefaultTrendMonths);
  // A request for 0 months gives 1 and one for 100 gives 24, so the series has at least one month.
  const std::size_t count = static_cast<std::size_t>(std::clamp<std::uint64_t>(wanted, 1, kMostTrendMonths));
  // Read on the index: only the members the figures use, no document made a value.
  OAK_ASSIGN_OR_RETURN(const ReportTexts books, read_report_texts(app, org));
  OAK_ASSIGN_OR_RETURN(const ReportingCurrency reporting, read_reporting_currency(app, org));

  const std::int64_t last = month_index(year_month_of(now_millis()));
  // The current month is one of the count, hence the + 1: six months ending at index 24290 start
  // at 24285.
  const std::int64_t first = last - static_cast<std::int64_t>(count) + 1;
  MonthBuckets revenue(first, count), spending(first, count);
  for_each_document(books.invoices.documents(), [&](const IndexedMembers& invoice) {
    revenue.add(invoice_revenue_instant(invoice), record_amount_in(invoice, "total", reporting));
  });
  for_each_document(books.pos_orders.documents(), [&](const IndexedMembers& order) {
    revenue.add(pos_revenue_instant(order), record_amount_in(order, "total", reporting));
  });
  for_each_document(books.cashier_transactions.documents(), [&](const IndexedMembers& transaction) {
    // Refunds and withdrawals carry the factor -1, so they are taken off the month's revenue.
    revenue.add(cash_flow_instant(transaction), record_magnitude_in(transaction, "amount", reporting),
                cash_flow_direction(transaction));
  });
  for_each_document(books.expenses.documents(), [&](const IndexedMembers& expense) {
    spending.add(counted_expense_instant(expense), record_amount_in(expense, "amount", reporting));
  });

  json::array series;
  for (std::size_t slot = 0; slot < count; ++slot) {
    json::object month{{"month", month_label(first + static_cast<std::int64_t>(slot))},
                       {"revenue", finance_figure(revenue.at(slot))},
                       {"expenses", finance_figure(spending.at(slot))}};
    // Both sets index their slots from the same first month, so the two counts of a slot can be
    // added into one note.
    note_records_without_rate(month, revenue.left_out(slot) + spending.left_out(slot));
    series.push_back(std::move(month));
  }
  return series;
}

}  // namespace oak
