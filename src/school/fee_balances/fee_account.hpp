// One pupil's fee account: every charge (the uncancelled invoices and the
// class fee of each term the pupil is charged it) against every sum of money
// (school-fee payments net of refunds, and paid amounts recorded on invoices
// by hand), from which every fee figure of the pupil is read. Pure functions;
// thread-safe.
//
// Its law, true of every account it gives:
//   owed - credit == charges - money
// The money no invoice holds (payments that went into no invoice, what an
// invoice holds beyond its amount, what a cancelled invoice holds) pays the
// class fees, oldest term first; what is left is the pupil's credit, and a
// shortfall (a refund beyond what was paid) stays owed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "school/school_term/academic_term.hpp"

namespace oak {

// A term of the pupil's account, oldest first; the last is the current one.
struct AccountTerm {
  AcademicTerm term;
  double class_fee = 0;  // the class's fee for that term, as it stood then
  bool charged = true;   // false once the pupil left before the term
};

// One of the pupil's fee invoices as the account reads it.
struct AccountInvoice {
  std::string id;
  double amount = 0;
  double paid = 0;     // `paidAmount`
  double settled = 0;  // the part of `paid` the till or the pupil's credit put in
  bool cancelled = false;
  bool tuition = false;                 // stands for the class fee of its term
  std::optional<std::size_t> term;      // its place among the account's terms
  std::string due_date;                 // "" when it has none
};

struct FeeAccountInput {
  std::vector<AccountTerm> terms;
  std::vector<AccountInvoice> invoices;
  // What the pupil's school payments brought in, net of refunds, in the
  // school's currency (a payment for a service, such as transport, counts
  // only what it put into invoices).
  double payments = 0;
};

// The account's figures for the current term (the last of its terms).
struct CurrentTermFigures {
  double charges = 0;  // its class fee, or its tuition invoice, and its other invoices
  double paid = 0;     // what of them is paid
  bool from_invoices = false;  // an invoice of the term counts
};

struct FeeAccount {
  CurrentTermFigures term;
  double owed = 0;     // everything the pupil owes, the current term's share included
  double arrears = 0;  // the part of `owed` that is not the current term's
  double credit = 0;   // money the school holds that no charge took
  double charges = 0;  // every charge of the account
  double money = 0;    // the payments and the paid amounts recorded by hand
};

FeeAccount fee_account(const FeeAccountInput& input);

// Money paid in goes into the open invoices in this order: the current
// term's first, then every other by due date, oldest first (undated last).
// Gives the invoices' places in that order; the till walks the same order.
std::vector<std::size_t> payment_order(const FeeAccountInput& input);

// A payment of `amount` as the till spreads it: into the open invoices in
// payment_order(), the rest counted with the payments. For a preview.
void spread_payment(FeeAccountInput& input, double amount);

}  // namespace oak
