// One pupil's fee account: every charge (the uncancelled invoices and the
// class fee of each term the pupil is charged it) against every sum of money
// (school-fee payments net of refunds and withdrawals, service payments, and
// the paid amounts typed on invoices), from which every fee figure of the
// pupil is read. Pure functions; thread-safe.
//
// One rule spreads the money over the charges, and each invoice's paid amount
// is what the rule puts into it; nothing stored says what an invoice was paid:
//  1. an amount typed on an invoice pays that invoice (what is beyond its
//     amount, or typed on a cancelled invoice, is free money);
//  2. service money (transport, uniform) pays the open invoices of its kind,
//     and what they do not take is not the pupil's fee money (it bought the
//     service);
//  3. free money (school-fee payments net of refunds and withdrawals, and the
//     typed amounts no invoice holds) pays the charges in payment_order(),
//     term by term; what is left is the pupil's credit, and a shortfall
//     (money handed back beyond what was paid) stays owed: of the current
//     term, but for the part handed back in earlier terms (their arrears).
// An invoice of a term to come is none of these charges: what was typed on
// it pays it, and neither it nor that money is in any figure until its term
// begins.
// So no pupil is owed and in credit at once, and its law holds:
//   owed - credit == charges - money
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
  double typed = 0;  // the paid amount typed on it by hand: money of its own
  bool cancelled = false;
  bool tuition = false;                 // stands for the class fee of its term
  std::optional<std::size_t> term;      // its place among the account's terms
  // Filed under a term id that names no term of the school (a mistyped or
  // lost one): it goes with the term it was raised in, as that term's own.
  bool of_no_term = false;
  // Filed under a term of the school that has not begun: no charge until
  // it begins (then `term` places it), so only what was typed on it pays it.
  bool to_come = false;
  std::optional<std::int64_t> due_ms;  // its due date, when it has one
  std::string raised_at;                  // its `createdAt`; "" when it has none
  std::string fee_type;                 // its `feeType`
};

// A payment that brought money in, by its id, so the rule can name the
// payments whose money each invoice holds.
struct PaidIn {
  std::string id;
  double amount = 0;
};

// Money paid for a service: it pays the invoices of `fee_type` only, and is
// never the pupil's credit.
struct ServiceMoney {
  std::string fee_type;
  double amount = 0;
  std::vector<PaidIn> paid_in = {};  // its payments, oldest first
};

struct FeeAccountInput {
  std::vector<AccountTerm> terms;
  std::vector<AccountInvoice> invoices;
  // What the pupil's school-fee payments brought in, net of refunds and
  // withdrawals, in the school's currency.
  double payments = 0;
  std::vector<ServiceMoney> service_payments = {};
  // The school-fee payments that brought money in, oldest first: the money
  // counted is theirs in that order (what was handed back, the newest), then
  // the typed amounts no invoice holds.
  std::vector<PaidIn> paid_in = {};
  // The school-fee money dated before the current term, net of what was
  // handed back then: a shortfall is owed as arrears only as far as this is
  // below 0 (handed back beyond what was paid, before this term).
  double earlier_money = 0;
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
  double money = 0;    // the money counted: payments, typed amounts, service money that paid invoices
  // By the input's invoices, what the rule put into each: its paid amount (a
  // cancelled invoice's is what was typed on it, counted as free money).
  std::vector<double> invoice_paid;
  // By the input's invoices, the payments whose money the rule put into
  // each, in the order it put it in.
  std::vector<std::vector<std::string>> invoice_payments;
};

FeeAccount fee_account(const FeeAccountInput& input);

// A charge of the account: the class fee of one of its terms, or one of its
// invoices, by its place in the input.
struct AccountCharge {
  enum class Kind { class_fee, invoice };
  Kind kind = Kind::invoice;
  std::size_t index = 0;
  bool operator==(const AccountCharge&) const = default;
};

// Money goes into the charges in this order: term by term, by their starts
// oldest first (a term that began and ended inside the current one is due
// after it, as it was while it ran), each term's class fee and then its invoices by due date (undated last), on
// one day in the order raised, then by id. An invoice of no term of the account is one of the term
// in which it was raised (else of its due date's term), or comes before every
// term when it was raised before them or no date places it. Cancelled
// invoices and those of a term to come are not charges. A term's charges
// never take money an earlier term's hold, so a term that begins leaves the
// earlier terms as they were, and an invoice restored to the term it was
// raised in takes back the money a later one of the term took.
std::vector<AccountCharge> payment_order(const FeeAccountInput& input);

}  // namespace oak
