#include "accounting/ops_postings.hpp"

#include "accounting/accounting_setup.hpp"
#include "accounting/journal_posting.hpp"
#include "accounting/posting_rules.hpp"

namespace oak {
namespace {

// Posts behind the gate. The rules are side effects of their callers' own
// writes, so nothing here may reach the caller, an exception included.
template <class BuildDraft>
void post_if_enabled(const AppState& app, std::string_view org_id, BuildDraft build) noexcept {
  try {
    if (!auto_post_enabled(app, org_id)) return;
    std::optional<JournalDraft> draft = build();
    if (!draft) return;
    std::optional<std::string_view> source_id;
    if (draft->source_id) source_id = *draft->source_id;
    (void)post_journal_entry(app, org_id, draft->source_ref, draft->source_type, source_id, draft->memo,
                             std::move(draft->lines));
  } catch (...) {
  }
}

}  // namespace

void post_cashier_transaction_entry(const AppState& app, std::string_view org_id, std::string_view transaction_id,
                                    std::string_view type, double amount, std::optional<std::string_view> description) {
  post_if_enabled(app, org_id, [&] { return cashier_transaction_draft(transaction_id, type, amount, description); });
}

void post_expense_entry(const AppState& app, std::string_view org_id, std::string_view expense_id, double amount,
                        std::optional<std::string_view> category) {
  post_if_enabled(app, org_id,
                  [&] { return std::optional<JournalDraft>(expense_draft(expense_id, amount, category)); });
}

void post_invoice_entry(const AppState& app, std::string_view org_id, std::string_view reference, double amount,
                        std::optional<std::string_view> customer_name) {
  post_if_enabled(app, org_id,
                  [&] { return std::optional<JournalDraft>(invoice_draft(reference, amount, customer_name)); });
}

void post_payment_entry(const AppState& app, std::string_view org_id, std::string_view reference, double amount,
                        std::optional<std::string_view> method) {
  post_if_enabled(app, org_id, [&] { return std::optional<JournalDraft>(payment_draft(reference, amount, method)); });
}

void post_payroll_entry(const AppState& app, std::string_view org_id, std::string_view record_id, double amount,
                        std::optional<std::string_view> employee) {
  post_if_enabled(app, org_id,
                  [&] { return std::optional<JournalDraft>(payroll_draft(record_id, amount, employee)); });
}

}  // namespace oak
