#include "school/fee_balances/fee_account.hpp"

#include <algorithm>

#include "school/fee_balances/fee_tolerance.hpp"

namespace oak {
namespace {

// The current term is the last of the account's.
bool is_current_term(const FeeAccountInput& input, std::optional<std::size_t> term) {
  return term && !input.terms.empty() && *term == input.terms.size() - 1;
}

}  // namespace

FeeAccount fee_account(const FeeAccountInput& input) {
  FeeAccount account;
  const std::size_t terms = input.terms.size();
  const auto is_current = [&](std::optional<std::size_t> term) { return is_current_term(input, term); };

  // A tuition invoice of a term stands for the term's class fee.
  std::vector<bool> tuition_invoiced(terms, false);
  double recorded_paid = 0;   // every paid amount, cancelled invoices' too
  double settled = 0;         // the part of it the till or a credit put in
  double unheld = 0;          // money invoices hold beyond their charge
  double unpaid_invoices = 0;
  double current_unpaid = 0;
  for (const AccountInvoice& invoice : input.invoices) {
    recorded_paid += invoice.paid;
    settled += invoice.settled;
    if (invoice.cancelled) {
      unheld += invoice.paid;
      continue;
    }
    account.charges += invoice.amount;
    const double taken = std::clamp(invoice.paid, 0.0, std::max(invoice.amount, 0.0));
    unheld += invoice.paid - taken;
    const double unpaid = std::max(invoice.amount, 0.0) - taken;
    unpaid_invoices += unpaid;
    if (invoice.term && *invoice.term < terms && invoice.tuition) tuition_invoiced[*invoice.term] = true;
    if (is_current(invoice.term)) {
      account.term.charges += invoice.amount;
      account.term.paid += taken;
      account.term.from_invoices = true;
      current_unpaid += unpaid;
    }
  }
  account.money = input.payments + (recorded_paid - settled);

  // The money no invoice holds pays the class fees, oldest term first.
  double free = input.payments - settled + unheld;
  double spendable = std::max(free, 0.0);
  double unpaid_class_fees = 0;
  for (std::size_t k = 0; k < terms; ++k) {
    const AccountTerm& term = input.terms[k];
    const double fee = term.charged && !tuition_invoiced[k] ? std::max(term.class_fee, 0.0) : 0.0;
    account.charges += fee;
    const double paid = std::min(spendable, fee);
    spendable -= paid;
    unpaid_class_fees += fee - paid;
    if (is_current(k)) {
      account.term.charges += fee;
      account.term.paid += paid;
      current_unpaid += fee - paid;
    }
  }
  account.credit = spendable;
  const double shortfall = std::max(-free, 0.0);  // money handed back beyond what was paid
  account.owed = unpaid_invoices + unpaid_class_fees + shortfall;
  account.arrears = std::max(account.owed - current_unpaid, 0.0);
  return account;
}

std::vector<std::size_t> payment_order(const FeeAccountInput& input) {
  const auto is_current = [&](std::optional<std::size_t> term) { return is_current_term(input, term); };
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < input.invoices.size(); ++i) {
    const AccountInvoice& invoice = input.invoices[i];
    if (!invoice.cancelled && invoice.amount - invoice.paid > kFeeTolerance) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const AccountInvoice& left = input.invoices[a];
    const AccountInvoice& right = input.invoices[b];
    const bool left_now = is_current(left.term);
    const bool right_now = is_current(right.term);
    if (left_now != right_now) return left_now;
    if (left.due_date.empty() != right.due_date.empty()) return right.due_date.empty();
    return left.due_date < right.due_date;
  });
  return order;
}

void spread_payment(FeeAccountInput& input, double amount) {
  double remaining = std::max(amount, 0.0);
  input.payments += remaining;
  for (std::size_t position : payment_order(input)) {
    if (remaining <= kFeeTolerance) break;
    AccountInvoice& invoice = input.invoices[position];
    const double take = std::min(remaining, invoice.amount - invoice.paid);
    invoice.paid += take;
    invoice.settled += take;
    remaining -= take;
  }
}

}  // namespace oak
