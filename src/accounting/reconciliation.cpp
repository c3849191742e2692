/*
 * Brings the book balances of cash and bank into line with counted amounts. One trial balance
 * supplies both book figures, each difference is posted as its own entry, and the settings are
 * updated last. Whether this is the organisation's first run is settled before any of that is
 * written, because it picks the accounts that take the differences.
 */
#include "accounting/reconciliation.hpp"

#include <cmath>
#include <string>

#include "money/cents.hpp"
#include "money/money_amount.hpp"
#include "accounting/default_chart.hpp"
#include "accounting/journal_posting.hpp"
#include "accounting/ledger_records.hpp"
#include "accounting/trial_balance.hpp"
#include "core/clock.hpp"

namespace oak {
namespace {

// The trial balance drops accounts without activity, so a code that is not found has a balance of
// 0. Its rows hold `code` and `balance`, which the lookups rely on.
double book_balance(const json::array& rows, std::string_view code) {
  for (const json::value& row : rows) {
    const json::object& object = row.get_object();
    if (object.at("code").get_string() == code) return object.at("balance").get_double();
  }
  return 0;
}

bool reconciled_before(const AppState& app, std::string_view org_id) {
  Result<json::value> settings = get_accounting_settings(app, org_id);
  return settings && settings->is_object() && settings->get_object().contains("lastReconciledAt");
}

// Posts the adjustment of `account` by `difference` unless it is within a cent.
Status post_adjustment(const AppState& app, std::string_view org_id, std::string_view ref_kind,
                       const DefaultAccount& account, double difference, bool first_run, std::string_view memo) {
  // A difference of 0.01 is left alone and 0.02 is posted. Written as a negation, the test also
  // turns away a value that is not a number.
  if (!(std::fabs(difference) > 0.01)) return {};
  const DefaultAccount& gain = first_run ? kOwnerEquityAccount : kOtherIncomeAccount;
  const DefaultAccount& loss = first_run ? kOwnerEquityAccount : kOperatingExpensesAccount;
  const bool surplus = difference > 0;
  const double amount = surplus ? difference : -difference;
  // A count 12.50 short debits the loss account and credits cash with 12.50; 12.50 over debits
  // cash and credits the gain account.
  const DefaultAccount& debit = surplus ? account : loss;
  const DefaultAccount& credit = surplus ? gain : account;
  json::array lines;
  lines.push_back(journal_line(debit.code, debit.name, amount, 0.0));
  lines.push_back(journal_line(credit.code, credit.name, 0.0, amount));
  // The time sets one run's reference apart from another's, and the kind separates cash from bank
  // within a run.
  const std::string source_ref = "reconciliation:" + std::string(ref_kind) + ":" + now_iso_string();
  OAK_ASSIGN_OR_RETURN(const json::object stored, post_journal_entry(app, org_id, source_ref, "reconciliation",
                                                                      std::nullopt, memo, std::move(lines)));
  (void)stored;
  return {};
}

}  // namespace

Result<json::object> accounting_reconcile(const AppState& app, std::string_view org_id, double counted_cash,
                                          double counted_bank, std::optional<std::string_view> notes) {
  OAK_TRY(check_money_amount("countedCash", counted_cash));
  OAK_TRY(check_money_amount("countedBank", counted_bank));
  OAK_ASSIGN_OR_RETURN(json::array rows, trial_balance(app, org_id));
  const double book_cash = book_balance(rows, kCashAccount.code);
  const double book_bank = book_balance(rows, kBankAccount.code);
  // Counted 100 against a book balance of 87.50 gives 12.50, a surplus. Rounding removes binary
  // residue before the cent test.
  const double cash_diff = round_to_cents(counted_cash - book_cash);
  const double bank_diff = round_to_cents(counted_bank - book_bank);
  // Read once, ahead of the settings update below, which writes the very member this looks for.
  const bool first_run = !reconciled_before(app, org_id);
  const std::string_view memo = notes.value_or("Reconciliation adjustment");

  OAK_TRY(post_adjustment(app, org_id, "cash", kCashAccount, cash_diff, first_run, memo));
  OAK_TRY(post_adjustment(app, org_id, "bank", kBankAccount, bank_diff, first_run, memo));
  // Comes after both postings, so a failed entry returns before the run is recorded as done.
  json::object patch{{"cashOpeningBalance", counted_cash},
                     {"bankOpeningBalance", counted_bank},
                     {"lastReconciledAt", now_iso_string()}};
  OAK_TRY(update_accounting_settings(app, org_id, patch));

  return json::object{{"bookCash", book_cash},   {"bookBank", book_bank}, {"countedCash", counted_cash},
                      {"countedBank", counted_bank}, {"cashDiff", cash_diff}, {"bankDiff", bank_diff}};
}

}  // namespace oak
