/*
 * Decides at which instant a record counts in the reports, and gathers the books and currency data
 * those reports need. Each date rule tests the record's status or type and then looks for a usable
 * date; an empty result at either step keeps the record out of the periods. The rules are
 * templates instantiated here for two reader types, so the same tests run on values and on indexed
 * texts. The two read functions stop at the first read that fails and pass its error on.
 */
#include "finance/records/report_money.hpp"

#include "finance/cashier_transactions.hpp"
#include "finance/finance_periods.hpp"
#include "finance/finance_values.hpp"
#include "money/school_money.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// An instant of 0 is treated as missing, so a zero date does not place the record in January 1970.
// A negative instant still passes here, unlike in the rules that ask for more than 0.
template <MemberReader Document>
std::optional<std::int64_t> dated_member(const Document& document, std::string_view key) {
  std::optional<std::int64_t> instant = document_instant(document, key);
  if (!instant || *instant == 0) return std::nullopt;
  return instant;
}

// A document without a text status gives an empty optional, which equals no status, so it fails
// the test.
template <MemberReader Document>
bool status_is(const Document& document, std::string_view status) {
  return document.text("status") == status;
}

}  // namespace

template <MemberReader Document>
std::optional<std::int64_t> invoice_revenue_instant(const Document& invoice) {
  if (!status_is(invoice, "paid")) return std::nullopt;
  return dated_member(invoice, "createdAt");
}

template <MemberReader Document>
std::optional<std::int64_t> counted_expense_instant(const Document& expense) {
  if (!status_is(expense, "approved") && !status_is(expense, "pending")) return std::nullopt;
  for (std::string_view key : {"date", "createdAt"}) {
    std::optional<std::int64_t> instant = document_instant(expense, key);
    // The search ends at the first positive instant, even an old one: a `date` in 1999 goes to the
    // year 2000 rule and `createdAt` is not tried. A missing, zero or negative `date` does fall
    // through to `createdAt`.
    if (instant && *instant > 0) return with_year_2000_rule(*instant);
  }
  return std::nullopt;
}

template <MemberReader Document>
std::optional<std::int64_t> pos_revenue_instant(const Document& order) {
  if (!status_is(order, "completed")) return std::nullopt;
  // The order of the keys is the rule: an order created on 31 March and completed on 1 April
  // counts in April.
  for (std::string_view key : {"completedAt", "createdAt", "date"}) {
    std::optional<std::int64_t> instant = document_instant(order, key);
    if (instant && *instant > 0) return instant;
  }
  return std::nullopt;
}

template <MemberReader Document>
double cash_flow_direction(const Document& transaction) {
  std::optional<std::string_view> type = transaction.text("type");
  if (type == "sale" || type == "deposit") return 1.0;
  if (type == "refund" || type == "withdrawal") return -1.0;
  return 0.0;
}

template <MemberReader Document>
std::optional<std::int64_t> cash_flow_instant(const Document& transaction) {
  // Comparing with 0.0 is exact, since the direction is one of three literals and not a computed
  // value.
  if (cash_flow_direction(transaction) == 0.0) return std::nullopt;
  return cash_transaction_instant(transaction);
}

// The template bodies are visible only in this source file, so other files can link only to the
// instantiations made here. A new rule needs a line in the macro, and a new reader type a use of
// it.
#define OAK_REPORT_RULES_FOR(Reader)                                                   \
  template std::optional<std::int64_t> invoice_revenue_instant(const Reader&);         \
  template std::optional<std::int64_t> counted_expense_instant(const Reader&);         \
  template std::optional<std::int64_t> pos_revenue_instant(const Reader&);             \
  template double cash_flow_direction(const Reader&);                                   \
  template std::optional<std::int64_t> cash_flow_instant(const Reader&);
OAK_REPORT_RULES_FOR(ValueMembers)
OAK_REPORT_RULES_FOR(IndexedMembers)
#undef OAK_REPORT_RULES_FOR

Result<ReportTexts> read_report_texts(const AppState& app, std::string_view org_id) {
  // Each index is built for the members in its field list, so a rule that starts to read another
  // member needs that member added to the list too.
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts invoices, list_org_document_texts(app, kInvoices, org_id, kInvoiceReportFields));
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts expenses, list_org_document_texts(app, kExpenses, org_id, kExpenseReportFields));
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts pos_orders,
                       list_org_document_texts(app, kPosOrders, org_id, kPosOrderReportFields));
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts transactions,
                       list_org_document_texts(app, kCashierTransactions, org_id, kCashierReportFields));
  // The members are filled by position and share one type, so a swapped pair would compile and put
  // one collection under another's rules.
  return ReportTexts{std::move(invoices), std::move(expenses), std::move(pos_orders), std::move(transactions)};
}

Result<ReportingCurrency> read_reporting_currency(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(std::string code, school_reporting_currency(app, org_id));
  OAK_ASSIGN_OR_RETURN(RateTable rates, read_school_rate_table(app, org_id));
  return ReportingCurrency{std::move(code), std::move(rates)};
}

}  // namespace oak
