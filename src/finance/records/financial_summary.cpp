#include "core/clock.hpp"
#include "core/side_effect_failure.hpp"
#include "finance/cashier_transactions.hpp"
#include "finance/finance_org.hpp"
#include "finance/finance_values.hpp"
#include "finance/payment_mirror.hpp"
#include "finance/payroll_expense_mirror.hpp"
#include "finance/records/finance_figures.hpp"
#include "finance/records/finance_reports.hpp"
#include "finance/records/report_money.hpp"
#include "org_documents/org_document_texts.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

struct SummaryPeriod {
  std::int64_t start;
  std::int64_t end;
};

SummaryPeriod summary_period(std::optional<std::string_view> start_date, std::optional<std::string_view> end_date) {
  if (start_date && end_date) {
    const std::int64_t start = read_date_argument(*start_date).value_or(0);
    const std::int64_t end = read_date_argument(*end_date).value_or(now_millis());
    return {start, end_of_utc_day(end)};
  }
  const YearMonth now = year_month_of(now_millis());
  const MonthBounds month = compute_month_bounds(now.year, now.month);
  return {month.start, month.end};
}

template <MemberReader Document>
bool has_status(const Document& document, std::string_view status) {
  return document.text("status") == status;
}

// What the summary reads of the payments: the payable ones and their amounts.
constexpr std::string_view kPaymentSummaryFields[] = {"status", "amount", "currency", "exchangeRateToUsd"};

// The books the summary adds up, each the organisation's documents on its
// read's index with the members the figures use.
struct SummaryBooks {
  OrgDocumentTexts invoices;
  SweptDocuments expenses;
  SweptDocuments payments;
  OrgDocumentTexts pos_orders;
  OrgDocumentTexts cashier_transactions;
};

// The sweeps' fallback: what they would have handed on, read as it stands.
Result<SweptPayments> read_payment_books(const AppState& app, std::string_view org) {
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts payments, list_org_document_texts(app, kPayments, org, kPaymentSummaryFields));
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts pos_orders,
                       list_org_document_texts(app, kPosOrders, org, kPosOrderReportFields));
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts transactions,
                       list_org_document_texts(app, kCashierTransactions, org, kCashierReportFields));
  return SweptPayments{std::move(pos_orders), std::move(transactions), SweptDocuments{std::move(payments), {}, {}}};
}

// Mirrors payroll, point-of-sale and cash-office activity first, then adds up
// the documents the sweeps read and left (each sweep indexes the members the
// figures read besides its own), so no collection is read twice. A failed
// sweep is reported on standard error and the summary reads afresh.
Result<SummaryBooks> read_summary_books(const AppState& app, std::string_view org) {
  OAK_ASSIGN_OR_RETURN(SweptDocuments expenses, org_expenses_after_payroll_sweep(app, org, kExpenseReportFields));
  Result<SweptPayments> swept =
      sweep_pos_payments(app, org, {kPosOrderReportFields, kCashierReportFields, kPaymentSummaryFields});
  if (!swept) {
    report_side_effect_failure("finance", "ops payment sync failed", swept.error());
    swept = read_payment_books(app, org);
    if (!swept) return fail(std::move(swept).error());
  }
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts invoices, list_org_document_texts(app, kInvoices, org, kInvoiceReportFields));
  return SummaryBooks{std::move(invoices), std::move(expenses), std::move(swept->payments),
                      std::move(swept->pos_orders), std::move(swept->cashier_transactions)};
}

}  // namespace

Result<json::object> financial_summary(const AppState& app, const Caller& caller,
                                       std::optional<std::string_view> org_id,
                                       std::optional<std::string_view> start_date,
                                       std::optional<std::string_view> end_date) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  const SummaryPeriod bounds = summary_period(start_date, end_date);
  const Period period{bounds.start, bounds.end};
  OAK_ASSIGN_OR_RETURN(const SummaryBooks books, read_summary_books(app, org));
  OAK_ASSIGN_OR_RETURN(const ReportingCurrency reporting, read_reporting_currency(app, org));
  auto in_period = [&](std::optional<std::int64_t> instant) { return instant && period.contains(*instant); };

  // Each book is added up in stored order, as the file holds it. A record no
  // usable rate converts adds to no figure and is counted once.
  RecordsWithoutRate without_rate;
  double invoice_revenue = 0.0, receivable = 0.0;
  std::int64_t overdue = 0;
  for_each_document(books.invoices.documents(), [&](const IndexedMembers& invoice) {
    const bool revenue = in_period(invoice_revenue_instant(invoice));
    const bool owed = has_status(invoice, "sent") || has_status(invoice, "overdue");
    if (has_status(invoice, "overdue")) ++overdue;
    if (!revenue && !owed) return;
    const double total = without_rate.amount(record_amount_in(invoice, "total", reporting));
    if (revenue) invoice_revenue += total;
    if (owed) receivable += total;
  });
  double pos_revenue = 0.0;
  std::int64_t pos_orders = 0;
  for_each_document(books.pos_orders.documents(), [&](const IndexedMembers& order) {
    if (!in_period(pos_revenue_instant(order))) return;
    pos_revenue += without_rate.amount(record_amount_in(order, "total", reporting));
    ++pos_orders;
  });
  double cashier_revenue = 0.0;
  std::int64_t cashier_transactions = 0;  // of the four till types: another type is no money
  for_each_document(books.cashier_transactions.documents(), [&](const IndexedMembers& transaction) {
    if (cash_flow_direction(transaction) != 0.0) ++cashier_transactions;
    if (!in_period(cash_flow_instant(transaction))) return;
    cashier_revenue +=
        cash_flow_direction(transaction) * without_rate.amount(record_magnitude_in(transaction, "amount", reporting));
  });
  double expenses = 0.0;
  std::int64_t pending_expenses = 0;
  for_each_document(books.expenses, [&](const auto& expense) {
    if (in_period(counted_expense_instant(expense))) {
      expenses += without_rate.amount(record_amount_in(expense, "amount", reporting));
    }
    if (has_status(expense, "pending")) ++pending_expenses;
  });
  double payable = 0.0;
  for_each_document(books.payments, [&](const auto& payment) {
    if (has_status(payment, "pending")) payable += without_rate.amount(record_amount_in(payment, "amount", reporting));
  });

  const double total_revenue = invoice_revenue + pos_revenue + cashier_revenue;
  json::object summary{
      {"invoiceRevenue", finance_figure(invoice_revenue)},
      {"posRevenue", finance_figure(pos_revenue)},
      {"cashierRevenue", finance_figure(cashier_revenue)},
      {"cashierTransactions", cashier_transactions},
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
  note_records_without_rate(summary, without_rate.count());
  return summary;
}

}  // namespace oak
