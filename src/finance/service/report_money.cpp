/*
 * Holds the reports' date rules for records parsed as JSON values, and reads the books and
 * currency data the reports work on. A rule returns the instant at which a record counts, or
 * nothing when its status or type does not qualify or it has no usable date, so a caller only has
 * to test the result against its period. Reading the books fails as a whole when one of the lists
 * cannot be read.
 */
#include "finance/service/report_money.hpp"

#include "finance/cashier_transactions.hpp"
#include "finance/finance_periods.hpp"
#include "finance/finance_values.hpp"
#include "finance/service/finance_settings.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

// A stored 0 is taken as no date, which keeps such a record out of January 1970.
std::optional<std::int64_t> dated_member(const json::value& document, std::string_view key) {
  std::optional<std::int64_t> instant = read_document_instant(member_of(document, key));
  if (!instant || *instant == 0) return std::nullopt;
  return instant;
}

}  // namespace

std::optional<std::int64_t> invoice_revenue_instant(const json::value& invoice) {
  if (!text_field_equals(invoice, "status", "paid")) return std::nullopt;
  return dated_member(invoice, "createdAt");
}

std::optional<std::int64_t> counted_expense_instant(const json::value& expense) {
  // Pending expenses count like approved ones, so approving an expense does not change the total.
  if (!text_field_equals(expense, "status", "approved") && !text_field_equals(expense, "status", "pending")) return std::nullopt;
  for (std::string_view key : {"date", "createdAt"}) {
    std::optional<std::int64_t> instant = read_document_instant(member_of(expense, key));
    // The first positive instant decides, even an old one: a `date` in 1999 goes through the year
    // 2000 rule, and `createdAt` is not tried.
    if (instant && *instant > 0) return with_year_2000_rule(*instant);
  }
  return std::nullopt;
}

std::optional<std::int64_t> pos_revenue_instant(const json::value& order) {
  if (!text_field_equals(order, "status", "completed")) return std::nullopt;
  // Completion comes first, so an order created on 31 March and completed on 1 April counts in
  // April.
  for (std::string_view key : {"completedAt", "createdAt", "date"}) {
    std::optional<std::int64_t> instant = read_document_instant(member_of(order, key));
    if (instant && *instant > 0) return instant;
  }
  return std::nullopt;
}

double cash_flow_direction(const json::value& transaction) {
  // A transaction without a text type compares unequal to all four names and ends at 0.
  std::optional<std::string_view> type = text_member(transaction, "type");
  if (type == "sale" || type == "deposit") return 1.0;
  if (type == "refund" || type == "withdrawal") return -1.0;
  return 0.0;
}

std::optional<std::int64_t> cash_flow_instant(const json::value& transaction) {
  // An unknown type gets no instant, so a caller that finds one can multiply by the direction and
  // knows it is 1 or -1.
  if (cash_flow_direction(transaction) == 0.0) return std::nullopt;
  return cash_transaction_instant(transaction);
}

Result<ReportBooks> read_report_books(const AppState& app, std::string_view org_id) {
  // Each list is moved in whole: it keeps the memory of its read, where a
  // move into an existing array would copy every document.
  OAK_ASSIGN_OR_RETURN(json::array invoices, list_org_documents(app, kInvoices, org_id));
  OAK_ASSIGN_OR_RETURN(json::array expenses, list_org_documents(app, kExpenses, org_id));
  OAK_ASSIGN_OR_RETURN(json::array pos_orders, list_org_documents(app, kPosOrders, org_id));
  OAK_ASSIGN_OR_RETURN(json::array transactions, load_org_cashier_transactions(app, org_id));
  // The lists are filled by position and are all arrays, so their order has to follow the struct's
  // declaration; a swapped pair would still compile.
  return ReportBooks{std::move(invoices), std::move(expenses), json::array(), std::move(pos_orders),
                     std::move(transactions)};
}

ReportingCurrency reporting_currency_of(const AppState& app, std::string_view org_id) {
  return {reporting_currency(app, org_id), school_rate_table(app, org_id)};
}

}  // namespace oak
