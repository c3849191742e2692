#include "accounting/ops_postings.hpp"

#include "accounting/accounting_setup.hpp"
#include "accounting/journal_posting.hpp"
#include "accounting/posting_rules.hpp"
#include "money/exchange_rates.hpp"

namespace oak {
namespace {

// Posts behind the gate, `amount` converted into the ledger's dollars first;
// an amount no usable rate converts is not posted. The rules are side effects
// of their callers' own writes, so nothing here may reach the caller, an
// exception included.
template <class BuildDraft>
void post_if_enabled(const AppState& app, std::string_view org_id, double amount, const RecordCurrency& currency,
                     BuildDraft build) noexcept {
  try {
    if (!auto_post_enabled(app, org_id)) return;
    const RateTable table = needs_rate_table(currency) ? school_rate_table(app, org_id) : RateTable{};
    const std::optional<LedgerAmount> ledger = to_ledger(amount, currency, table);
    if (!ledger) return;
    std::optional<JournalDraft> draft = build(ledger->usd);
    if (!draft) return;
    std::optional<std::string_view> source_id;
    if (draft->source_id) source_id = *draft->source_id;
    (void)post_journal_entry(app, org_id, draft->source_ref, draft->source_type, source_id, draft->memo,
                             line_values(draft->lines), ledger->original);
  } catch (...) {
  }
}

}  // namespace

void post_cashier_transaction_entry(const AppState& app, std::string_view org_id, std::string_view transaction_id,
                                    std::string_view type, double amount, std::optional<std::string_view> description,
                                    const RecordCurrency& currency, TillAccount till) {
  post_if_enabled(app, org_id, amount, currency,
                  [&](double usd) { return cashier_transaction_draft(transaction_id, type, usd, description, till); });
}

}  // namespace oak
