#include "school/fee_balances/fee_account.hpp"

#include <algorithm>
#include <limits>
#include <string_view>
#include <tuple>

#include "school/fee_balances/fee_tolerance.hpp"
#include "school/school_term/calendar_math.hpp"

namespace oak {
namespace {

// The current term is the last of the account's.
bool is_current_term(const FeeAccountInput& input, std::optional<std::size_t> term) {
  return term && !input.terms.empty() && *term == input.terms.size() - 1;
}

// The place of the term holding `day` among the account's: the last in term
// order of those holding it (a term inside another holds its own days), else
// the latest begun by then; none before all.
std::optional<std::size_t> term_of_day(const FeeAccountInput& input, std::int64_t day) {
  std::optional<std::size_t> place;
  bool holding = false;
  for (std::size_t k = 0; k < input.terms.size(); ++k) {
    const AcademicTerm& term = input.terms[k].term;
    if (term.start_ms > day) continue;
    const bool holds = day <= term.end_ms;
    if (!place || (holds && !holding) ||
        (holds == holding && !starts_before(term, input.terms[*place].term))) {
      place = k;
      holding = holds;
    }
  }
  return place;
}

// Each term's rank in the order money pays the terms: term order, oldest
// start first (the current term is the account's last, yet a term that began
// inside it and ended is due after it); terms of one period keep their places.
std::vector<std::int64_t> term_ranks(const FeeAccountInput& input) {
  std::vector<std::size_t> by_start(input.terms.size());
  for (std::size_t k = 0; k < by_start.size(); ++k) by_start[k] = k;
  std::stable_sort(by_start.begin(), by_start.end(), [&](std::size_t a, std::size_t b) {
    return starts_before(input.terms[a].term, input.terms[b].term);
  });
  std::vector<std::int64_t> rank(input.terms.size());
  for (std::size_t r = 0; r < by_start.size(); ++r) rank[by_start[r]] = static_cast<std::int64_t>(r);
  return rank;
}

// The term an invoice goes with: its own, else (filed under a term the
// pupil has not had, such as one to come, or under none) the one it was
// raised in, else the one of its due date; none before every term.
std::optional<std::size_t> invoice_place(const FeeAccountInput& input, const AccountInvoice& invoice) {
  if (invoice.term && *invoice.term < input.terms.size()) return invoice.term;
  const std::optional<std::int64_t> dated =
      invoice.raised_at.empty() ? invoice.due_ms : document_date_to_millis(invoice.raised_at);
  return dated ? term_of_day(input, *dated) : std::nullopt;
}

// The terms whose class fee a tuition invoice stands for.
std::vector<bool> tuition_invoiced(const FeeAccountInput& input) {
  std::vector<bool> invoiced(input.terms.size(), false);
  for (const AccountInvoice& invoice : input.invoices) {
    const std::optional<std::size_t> term = invoice.of_no_term ? invoice_place(input, invoice) : invoice.term;
    if (!invoice.cancelled && invoice.tuition && term && *term < input.terms.size()) {
      invoiced[*term] = true;
    }
  }
  return invoiced;
}

// What each term's class fee charges: nothing once the pupil left before it,
// or where a tuition invoice stands for it.
std::vector<double> class_fees_charged(const FeeAccountInput& input) {
  const std::vector<bool> invoiced = tuition_invoiced(input);
  std::vector<double> fees(input.terms.size(), 0.0);
  for (std::size_t k = 0; k < input.terms.size(); ++k) {
    const AccountTerm& term = input.terms[k];
    if (term.charged && !invoiced[k]) fees[k] = std::max(term.class_fee, 0.0);
  }
  return fees;
}

// What the rule has put into each charge so far: each term's class fee, and
// each invoice (the account's own figures).
struct Spent {
  std::vector<double> class_fee;
  std::vector<double>& invoice;
};

// What a charge still asks.
double asks(const FeeAccountInput& input, const std::vector<double>& fees, const Spent& spent,
            const AccountCharge& charge) {
  if (charge.kind == AccountCharge::Kind::class_fee) return fees[charge.index] - spent.class_fee[charge.index];
  return std::max(input.invoices[charge.index].amount, 0.0) - spent.invoice[charge.index];
}

// Names, in `payments`, the payments of `paid_in` (oldest first, of which the
// first `counted` is the money) whose money lies in [from, from + amount).
void name_payments(const std::vector<PaidIn>& paid_in, double counted, double from, double amount,
                   std::vector<std::string>& payments) {
  double start = 0;
  for (const PaidIn& payment : paid_in) {
    if (start >= counted - kFeeTolerance) break;
    const double end = std::min(start + std::max(payment.amount, 0.0), counted);
    const bool overlaps = std::min(end, from + amount) - std::max(start, from) > kFeeTolerance;
    if (overlaps && (payments.empty() || payments.back() != payment.id)) payments.push_back(payment.id);
    start = end;
  }
}

// Puts up to `money` into the charges at `order` (each up to what it still
// asks, only those `takes` accepts); gives what is left. The money an invoice
// takes is named from `paid_in`, of which the first `counted` is the money.
template <class Takes>
double pay_into(const FeeAccountInput& input, const std::vector<double>& fees, const std::vector<AccountCharge>& order,
                Spent& spent, double money, Takes&& takes, const std::vector<PaidIn>& paid_in, double counted,
                std::vector<std::vector<std::string>>& payments) {
  double from = 0;
  for (const AccountCharge& charge : order) {
    if (money <= kFeeTolerance) break;
    if (!takes(charge)) continue;
    const double open = asks(input, fees, spent, charge);
    if (open <= kFeeTolerance) continue;
    const double take = std::min(money, open);
    if (charge.kind == AccountCharge::Kind::class_fee) {
      spent.class_fee[charge.index] += take;
    } else {
      spent.invoice[charge.index] += take;
      name_payments(paid_in, counted, from, take, payments[charge.index]);
    }
    money -= take;
    from += take;
  }
  return std::max(money, 0.0);
}

}  // namespace

FeeAccount fee_account(const FeeAccountInput& input) {
  FeeAccount account;
  const std::vector<AccountCharge> order = payment_order(input);
  const std::vector<double> fees = class_fees_charged(input);
  Spent spent{.class_fee = std::vector<double>(input.terms.size(), 0.0), .invoice = account.invoice_paid};
  spent.invoice.assign(input.invoices.size(), 0.0);
  account.invoice_payments.assign(input.invoices.size(), {});

  // 1. What was typed on an invoice pays it; the rest is free money.
  double free = input.payments;
  for (std::size_t i = 0; i < input.invoices.size(); ++i) {
    const AccountInvoice& invoice = input.invoices[i];
    const double typed = std::max(invoice.typed, 0.0);
    account.money += typed;
    if (invoice.cancelled) {
      spent.invoice[i] = typed;
      free += typed;
      continue;
    }
    spent.invoice[i] = std::min(typed, std::max(invoice.amount, 0.0));
    free += typed - spent.invoice[i];
    // What an invoice of a term to come holds is in no figure yet: nor is the invoice.
    if (invoice.to_come) account.money -= spent.invoice[i];
  }
  account.money += input.payments;

  // 2. Service money pays the invoices of its kind; the rest bought the service.
  for (const ServiceMoney& service : input.service_payments) {
    const double left = pay_into(input, fees, order, spent, service.amount, [&](const AccountCharge& charge) {
      return charge.kind == AccountCharge::Kind::invoice && !service.fee_type.empty() &&
             input.invoices[charge.index].fee_type == service.fee_type;
    }, service.paid_in, service.amount, account.invoice_payments);
    account.money += std::max(service.amount, 0.0) - left;
  }

  // 3. Free money pays the charges, term by term.
  account.credit = pay_into(input, fees, order, spent, free, [](const AccountCharge&) { return true; }, input.paid_in,
                            input.payments, account.invoice_payments);

  double unpaid = 0;
  double current_unpaid = 0;
  for (std::size_t k = 0; k < input.terms.size(); ++k) {
    account.charges += fees[k];
    unpaid += fees[k] - spent.class_fee[k];
    if (is_current_term(input, k)) {
      account.term.charges += fees[k];
      account.term.paid += spent.class_fee[k];
      current_unpaid += fees[k] - spent.class_fee[k];
    }
  }
  for (std::size_t i = 0; i < input.invoices.size(); ++i) {
    const AccountInvoice& invoice = input.invoices[i];
    if (invoice.cancelled || invoice.to_come) continue;
    account.charges += invoice.amount;
    const double open = std::max(invoice.amount, 0.0) - spent.invoice[i];
    unpaid += open;
    if (is_current_term(input, invoice_place(input, invoice))) {
      account.term.charges += invoice.amount;
      account.term.paid += spent.invoice[i];
      account.term.from_invoices = true;
      current_unpaid += open;
    }
  }
  // Money handed back beyond what was paid: it undoes what was paid towards
  // this term first, and is owed in the term it was handed back in (an
  // earlier term's share is arrears, when the account has earlier terms).
  const double shortfall = std::max(-free, 0.0);
  const double undone = std::min(shortfall, std::max(account.term.paid, 0.0));
  const bool has_earlier = input.terms.size() > 1;
  const double of_earlier = has_earlier ? std::min(shortfall, std::max(-input.earlier_money, 0.0)) : 0.0;
  account.term.paid -= undone;
  current_unpaid += std::max(undone, shortfall - of_earlier);
  account.owed = unpaid + shortfall;
  account.arrears = std::max(account.owed - current_unpaid, 0.0);
  return account;
}

std::vector<AccountCharge> payment_order(const FeeAccountInput& input) {
  constexpr std::int64_t kUndated = std::numeric_limits<std::int64_t>::max();
  // Invoices due on one day go in the order raised (its time as written,
  // to the millisecond; one not yet stored last), then by id: the same on
  // every device, whatever order its store holds them in.
  struct Due {
    std::int64_t term;  // the term's rank
    int kind;           // the class fee before the term's invoices
    std::int64_t day;   // an invoice's due date
    bool unraised;
    std::string_view raised;
    std::string_view id;
    AccountCharge charge;
  };
  const std::vector<std::int64_t> rank = term_ranks(input);
  std::vector<Due> charges;
  for (std::size_t k = 0; k < input.terms.size(); ++k) {
    charges.push_back({rank[k], 0, 0, false, {}, {}, {AccountCharge::Kind::class_fee, k}});
  }
  for (std::size_t i = 0; i < input.invoices.size(); ++i) {
    const AccountInvoice& invoice = input.invoices[i];
    if (invoice.cancelled || invoice.to_come) continue;
    const std::optional<std::size_t> place = invoice_place(input, invoice);
    const std::int64_t term = place ? rank[*place] : -1;
    charges.push_back({term, 1, invoice.due_ms.value_or(kUndated), invoice.raised_at.empty(), invoice.raised_at,
                       invoice.id, {AccountCharge::Kind::invoice, i}});
  }
  std::stable_sort(charges.begin(), charges.end(), [](const Due& a, const Due& b) {
    return std::tie(a.term, a.kind, a.day, a.unraised, a.raised, a.id) <
           std::tie(b.term, b.kind, b.day, b.unraised, b.raised, b.id);
  });
  std::vector<AccountCharge> order;
  order.reserve(charges.size());
  for (const Due& due : charges) order.push_back(due.charge);
  return order;
}

}  // namespace oak
