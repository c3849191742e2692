#include "school/fee_balances/fee_account.hpp"

#include <algorithm>

#include "school/fee_balances/fee_tolerance.hpp"

namespace oak {
namespace {

// The current term is the last of the account's.
bool is_current_term(const FeeAccountInput& input, std::optional<std::size_t> term) {
  return term && !input.terms.empty() && *term == input.terms.size() - 1;
}

// Puts up to `money` into the invoices at `order` (each up to what it still
// asks, only those `takes` accepts); gives what is left.
template <class Takes>
double pay_into(const FeeAccountInput& input, const std::vector<std::size_t>& order, std::vector<double>& paid,
                double money, Takes&& takes) {
  for (std::size_t position : order) {
    if (money <= kFeeTolerance) break;
    const AccountInvoice& invoice = input.invoices[position];
    if (!takes(invoice)) continue;
    const double asks = std::max(invoice.amount, 0.0) - paid[position];
    if (asks <= kFeeTolerance) continue;
    const double take = std::min(money, asks);
    paid[position] += take;
    money -= take;
  }
  return std::max(money, 0.0);
}

}  // namespace

FeeAccount fee_account(const FeeAccountInput& input) {
  FeeAccount account;
  const std::size_t terms = input.terms.size();
  const std::vector<std::size_t> order = payment_order(input);
  std::vector<double>& paid = account.invoice_paid;
  paid.assign(input.invoices.size(), 0.0);

  // 1. What was typed on an invoice pays it; the rest is free money.
  double free = input.payments;
  for (std::size_t i = 0; i < input.invoices.size(); ++i) {
    const AccountInvoice& invoice = input.invoices[i];
    const double typed = std::max(invoice.typed, 0.0);
    account.money += typed;
    if (invoice.cancelled) {
      paid[i] = typed;
      free += typed;
      continue;
    }
    paid[i] = std::min(typed, std::max(invoice.amount, 0.0));
    free += typed - paid[i];
  }
  account.money += input.payments;

  // 2. Service money pays the invoices of its kind; the rest bought the service.
  for (const ServiceMoney& service : input.service_payments) {
    const double left = pay_into(input, order, paid, service.amount, [&](const AccountInvoice& invoice) {
      return !service.fee_type.empty() && invoice.fee_type == service.fee_type;
    });
    account.money += std::max(service.amount, 0.0) - left;
  }

  // 3. Free money pays the open invoices, then the class fees, oldest term first.
  double spendable = pay_into(input, order, paid, free, [](const AccountInvoice&) { return true; });
  std::vector<bool> tuition_invoiced(terms, false);
  for (const AccountInvoice& invoice : input.invoices) {
    if (!invoice.cancelled && invoice.tuition && invoice.term && *invoice.term < terms) {
      tuition_invoiced[*invoice.term] = true;
    }
  }
  double unpaid_class_fees = 0;
  double current_unpaid = 0;
  for (std::size_t k = 0; k < terms; ++k) {
    const AccountTerm& term = input.terms[k];
    const double fee = term.charged && !tuition_invoiced[k] ? std::max(term.class_fee, 0.0) : 0.0;
    account.charges += fee;
    const double fee_paid = std::min(spendable, fee);
    spendable -= fee_paid;
    unpaid_class_fees += fee - fee_paid;
    if (is_current_term(input, k)) {
      account.term.charges += fee;
      account.term.paid += fee_paid;
      current_unpaid += fee - fee_paid;
    }
  }
  account.credit = spendable;

  double unpaid_invoices = 0;
  for (std::size_t i = 0; i < input.invoices.size(); ++i) {
    const AccountInvoice& invoice = input.invoices[i];
    if (invoice.cancelled) continue;
    account.charges += invoice.amount;
    const double unpaid = std::max(invoice.amount, 0.0) - paid[i];
    unpaid_invoices += unpaid;
    if (is_current_term(input, invoice.term)) {
      account.term.charges += invoice.amount;
      account.term.paid += paid[i];
      account.term.from_invoices = true;
      current_unpaid += unpaid;
    }
  }
  const double shortfall = std::max(-free, 0.0);  // money handed back beyond what was paid
  account.owed = unpaid_invoices + unpaid_class_fees + shortfall;
  account.arrears = std::max(account.owed - current_unpaid, 0.0);
  return account;
}

std::vector<std::size_t> payment_order(const FeeAccountInput& input) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < input.invoices.size(); ++i) {
    if (!input.invoices[i].cancelled) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const AccountInvoice& left = input.invoices[a];
    const AccountInvoice& right = input.invoices[b];
    if (left.due_date.empty() != right.due_date.empty()) return right.due_date.empty();
    return left.due_date < right.due_date;
  });
  return order;
}

}  // namespace oak
