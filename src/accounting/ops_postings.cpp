#include "accounting/ops_postings.hpp"

#include "accounting/accounting_setup.hpp"
#include "accounting/journal_posting.hpp"
#include "accounting/posting_rules.hpp"
#include "money/exchange_rates.hpp"
#include "money/rate_check.hpp"

namespace oak {
namespace {

// Posts behind the gate, `amount` converted into the ledger's dollars first
// at the record's own rate, else the school's rates as stored (never the
// built-in ones).
template <class BuildDraft>
Status post_if_enabled(const AppState& app, std::string_view org_id, double amount, const RecordCurrency& currency,
                       BuildDraft build) {
  if (!auto_post_enabled(app, org_id)) return {};
  OAK_ASSIGN_OR_RETURN(const RateTable table, ledger_rates_for(app, org_id, currency));
  OAK_ASSIGN_OR_RETURN(const LedgerAmount ledger, postable_ledger_amount(amount, currency, table));
  std::optional<JournalDraft> draft = build(ledger.usd);
  if (draft) draft->original = ledger.original;
  return post_draft(app, org_id, draft);
}

}  // namespace

Status post_cashier_transaction_entry(const AppState& app, std::string_view org_id, std::string_view transaction_id,
                                      std::string_view type, double amount,
                                      std::optional<std::string_view> description, const RecordCurrency& currency,
                                      TillAccount till) {
  return post_if_enabled(app, org_id, amount, currency, [&](double usd) {
    return cashier_transaction_draft(transaction_id, type, usd, description, till);
  });
}

}  // namespace oak
