// When a record's money belongs to a period in the financial summary, the
// monthly trends and the daily cash summary: each test gives the instant the
// record counts at, or nothing when it does not count at all (wrong status or
// type, or undated: an undated record is in no period, so no month or day
// counts it twice). Pure apart from the clock; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "finance/currency_math.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {

// Each rule runs on any member reader (json/member_readers.hpp): on a value,
// or on a read's index that names the members the rule reads (the
// `k...ReportFields` lists below).

// A "paid" invoice, at its `createdAt`.
template <MemberReader Document>
std::optional<std::int64_t> invoice_revenue_instant(const Document& invoice);

// An "approved" or "pending" expense, at its `date`, else `createdAt`; a date
// before the year 2000 counts as now.
template <MemberReader Document>
std::optional<std::int64_t> counted_expense_instant(const Document& expense);

// A "completed" point-of-sale order, at its `completedAt`, else `createdAt`,
// else `date`.
template <MemberReader Document>
std::optional<std::int64_t> pos_revenue_instant(const Document& order);

// +1 for money in ("sale", "deposit"), -1 for money out ("refund",
// "withdrawal"), 0 for any other type.
template <MemberReader Document>
double cash_flow_direction(const Document& transaction);

// A cash-office transaction of a known type, at its `createdAt` (a time
// before the year 2000 counts as now).
template <MemberReader Document>
std::optional<std::int64_t> cash_flow_instant(const Document& transaction);

// What the reports read of each collection's documents: the members of the
// rules above and of the amounts they add (record_amount_in), for the reads'
// indexes.
inline constexpr std::string_view kInvoiceReportFields[] = {"status", "createdAt", "total", "currency",
                                                            "exchangeRateToUsd"};
inline constexpr std::string_view kExpenseReportFields[] = {"status", "date", "createdAt", "amount", "currency",
                                                            "exchangeRateToUsd"};
inline constexpr std::string_view kPosOrderReportFields[] = {"status", "completedAt", "createdAt", "date", "total",
                                                             "currency", "exchangeRateToUsd"};
inline constexpr std::string_view kCashierReportFields[] = {"type", "createdAt", "amount", "currency",
                                                            "exchangeRateToUsd"};

// The books of the monthly trends (all but the payments), each the
// organisation's documents on its read's index, with the fields above.
// Fails with the store's text when a collection exists but cannot be read: a
// report of zeros would hide the loss.
struct ReportTexts {
  OrgDocumentTexts invoices;
  OrgDocumentTexts expenses;
  OrgDocumentTexts pos_orders;
  OrgDocumentTexts cashier_transactions;
};
Result<ReportTexts> read_report_texts(const AppState& app, std::string_view org_id);

// The organisation's reporting currency and its rate table. Fails with the
// store's text when its finance settings or rates cannot be read.
Result<ReportingCurrency> read_reporting_currency(const AppState& app, std::string_view org_id);

}  // namespace oak
