#include "accounting/ledger_repair.hpp"

#include <map>
#include <optional>
#include <string>

#include "accounting/default_chart.hpp"
#include "accounting/ledger_true_up.hpp"
#include "accounting/payroll_accrual.hpp"
#include "accounting/posting_rules.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

// One kind of record the ledger follows after posting: where its records
// are, how its entries name it, and what it posts now.
struct FollowedKind {
  std::string_view source_type;
  const DefaultAccount& debit;
  const DefaultAccount& credit;
  std::string (*reference_of)(const json::object& record);
  double (*wanted_of)(const json::object& record);
  std::string_view adjusted_memo;
  std::string_view reversed_memo;  // empty: a deleted record's entries stay as posted
};

// Its total while it is issued, as the live posting reads it.
double issued_invoice_total(const json::object& invoice) {
  const std::optional<std::string_view> status = text_member(invoice, "status");
  const bool issued = status == "sent" || status == "paid" || status == "overdue";
  return issued ? number_member(invoice, "total").value_or(0.0) : 0.0;
}

const FollowedKind kFollowedInvoices{"invoice", kReceivableAccount, kSalesRevenueAccount, &posted_invoice_reference,
                             &issued_invoice_total, "Invoice adjusted", "Invoice deleted"};
const FollowedKind kFollowedPayroll{"payroll", kPayrollExpenseAccount, kPayrollPayableAccount, &posted_record_id,
                            &payroll_accrual_amount, "Payroll adjusted", ""};

void repair_kind(const FollowedKind& kind, const json::array& records, const LedgerRepairBooks& books,
                 std::vector<JournalDraft>& drafts) {
  std::map<std::string, const json::object*, std::less<>> by_reference;
  for (const json::value& value : records) {
    if (const json::object* record = value.if_object()) by_reference.emplace(kind.reference_of(*record), record);
  }
  for (const auto& [source_id, posted] : posted_by_source(books.entries, kind.source_type, kind.debit)) {
    const auto found = by_reference.find(source_id);
    const json::object* record = found == by_reference.end() ? nullptr : found->second;
    if (record == nullptr && kind.reversed_memo.empty()) continue;
    LedgerTrueUp true_up{.source_type = kind.source_type,
                         .source_id = source_id,
                         .debit = kind.debit,
                         .credit = kind.credit,
                         .wanted = record != nullptr ? kind.wanted_of(*record) : 0.0,
                         .currency = record != nullptr ? std::optional(record_currency_of(*record)) : std::nullopt,
                         .memo = record != nullptr ? kind.adjusted_memo : kind.reversed_memo,
                         .change = record != nullptr ? "adjusted" : "reversed"};
    if (std::optional<JournalDraft> draft = true_up_draft(posted, true_up, books.table)) {
      drafts.push_back(std::move(*draft));
    }
  }
}

}  // namespace

bool is_followed_source_type(std::string_view source_type) {
  return source_type == kFollowedInvoices.source_type || source_type == kFollowedPayroll.source_type;
}

std::vector<JournalDraft> ledger_repair_drafts(const LedgerRepairBooks& books) {
  std::vector<JournalDraft> drafts;
  repair_kind(kFollowedInvoices, books.invoices, books, drafts);
  repair_kind(kFollowedPayroll, books.payroll_records, books, drafts);
  return drafts;
}

}  // namespace oak
