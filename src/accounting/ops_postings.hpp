// The cash office's posting rule: a till transaction becomes a balanced
// two-line journal entry (debit line first), under a source reference that
// makes posting the same transaction again a no-op. It seeds the
// organisation's ledger and posts nothing while automatic posting is off.
// The amount is in the transaction's currency (`currency`, none: dollars)
// and is posted in the ledger's US dollars (ledger_currency.hpp) at the
// transaction's own rate, else the school's rates as stored. The records the
// ledger follows post through their declarations instead
// (posting_sources.hpp, ledger_true_up.hpp). Thread-safe. Call it inside the
// transaction's own change, so the sale and its entry commit together.
#pragma once

#include <optional>
#include <string_view>

#include "accounting/ledger_currency.hpp"
#include "accounting/posting_rules.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// "sale" and "deposit" debit the till's account and credit 4100, "refund" and
// "withdrawal" the other way round, each with the amount's magnitude; any
// other type (compared exactly) or an amount of 0 posts nothing. The till's
// account is 1010 for money taken at the bank, else 1000. Memo: the description, else the type. Source
// "cashier:<type>:<id>". Fails with the store's text when the journal or the
// rates cannot be read or written, with the rate check's text
// (money/rate_check.hpp) when no usable rate converts the amount, and with
// kUnfitLineText (journal_posting.hpp) when its dollars are beyond what the
// journal holds: a sale is never answered as posted when it is not.
[[nodiscard]] Status post_cashier_transaction_entry(const AppState& app, std::string_view org_id,
                                                  std::string_view transaction_id, std::string_view type,
                                                  double amount, std::optional<std::string_view> description,
                                                  const RecordCurrency& currency = {},
                                                  TillAccount till = TillAccount::cash);

}  // namespace oak
