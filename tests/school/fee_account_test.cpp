#include "school/fee_balances/fee_account.hpp"

#include "core/clock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace oak {
namespace {

constexpr double kCent = 0.005;
constexpr std::int64_t kDay = 86'400'000;

// Terms begin 100 days apart, in the order they are made.
AccountTerm term_of(double class_fee, bool charged = true) {
  static std::int64_t next_start = 0;
  next_start += 100 * kDay;
  return AccountTerm{.term = AcademicTerm{.start_ms = next_start}, .class_fee = class_fee, .charged = charged};
}

AccountInvoice invoice_of(double amount, double typed, std::optional<std::size_t> term, bool tuition = false,
                          bool cancelled = false) {
  return AccountInvoice{.amount = amount, .typed = typed, .cancelled = cancelled, .tuition = tuition, .term = term};
}

struct AccountCase {
  const char* name;
  FeeAccountInput input;
  double owed, arrears, credit, term_charges, term_paid;
};

// Two terms of a class fee of 1,000; the second is the current one.
const AccountCase kCases[] = {
    {"unpaid terms are owed, the earlier as arrears", {{term_of(1000), term_of(1000)}, {}, 0}, 2000, 1000, 0, 1000, 0},
    {"money pays the oldest class fee first", {{term_of(1000), term_of(1000)}, {}, 1400}, 600, 0, 0, 1000, 400},
    {"a prepaid year is credit, no debt", {{term_of(1000), term_of(1000)}, {}, 4000}, 0, 0, 2000, 1000, 1000},
    {"a leaver is charged no term after it left", {{term_of(1000), term_of(1000, false)}, {}, 600}, 400, 400, 0, 0, 0},
    {"a library invoice adds to the class fee",
     {{term_of(1000)}, {invoice_of(50, 0, 0)}, 0}, 1050, 0, 0, 1050, 0},
    {"a tuition invoice stands for the class fee, money paid before it stays",
     {{term_of(1000)}, {invoice_of(3700, 0, 0, true)}, 1000}, 2700, 0, 0, 3700, 1000},
    {"money before any fee is credit", {{term_of(0)}, {}, 500}, 0, 0, 500, 0, 0},
    {"an invoice lowered below what was paid leaves credit",
     {{term_of(0)}, {invoice_of(100, 0, 0)}, 300}, 0, 0, 200, 100, 100},
    {"a cancelled invoice's money is credit",
     {{term_of(0)}, {invoice_of(300, 0, 0, false, true)}, 300}, 0, 0, 300, 0, 0},
    {"a paid amount recorded by hand is money",
     {{term_of(0)}, {invoice_of(300, 300, 0)}, 0}, 0, 0, 0, 300, 300},
    {"money pays the term's class fee before an invoice of the term",
     {{term_of(1000)}, {invoice_of(80, 0, 0)}, 1000}, 80, 0, 0, 1080, 1000},
    {"an invoice no date places in a term is paid before every term",
     {{term_of(1000)}, {invoice_of(80, 0, std::nullopt)}, 1000}, 80, 0, 0, 1000, 920},
    {"a refund beyond what was paid stays owed, in the school's first term as that term's",
     {{term_of(0)}, {}, -379.5, {}, {}, -379.5}, 379.5, 0, 0, 0, 0},
    {"an overpaid refund taken this term is owed this term, not as arrears",
     {{term_of(0), term_of(0)}, {}, -250}, 250, 0, 0, 0, 0},
    {"an overpaid refund taken in an earlier term is that term's arrears",
     {{term_of(0), term_of(0)}, {}, -250, {}, {}, -250}, 250, 250, 0, 0, 0},
    {"of an overpaid refund, only what the earlier term handed back beyond its money is its arrears",
     {{term_of(0), term_of(0)}, {}, -190, {}, {}, -150}, 190, 150, 0, 0, 0},
    {"money handed back beyond the till's undoes what was paid this term, not an earlier term",
     {{term_of(1000)}, {invoice_of(500, 500, 0)}, -200}, 1200, 0, 0, 1500, 300},
};

TEST(FeeAccount, FiguresAndTheLawOverTheCases) {
  for (const AccountCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const FeeAccount account = fee_account(c.input);
    EXPECT_NEAR(account.owed, c.owed, kCent);
    EXPECT_NEAR(account.arrears, c.arrears, kCent);
    EXPECT_NEAR(account.credit, c.credit, kCent);
    EXPECT_NEAR(account.term.charges, c.term_charges, kCent);
    EXPECT_NEAR(account.term.paid, c.term_paid, kCent);
    EXPECT_NEAR(account.owed - account.credit, account.charges - account.money, kCent);
  }
}

// Every charge in one order, term by term: its class fee, then its invoices
// by due date; an invoice of no term goes by the day it was raised, else its
// due date, else before every term.
TEST(FeeAccount, MoneyPaysTheChargesTermByTerm) {
  using Kind = AccountCharge::Kind;
  FeeAccountInput input{{term_of(500), term_of(300)}, {}, 0};
  const std::int64_t first = input.terms[0].term.start_ms;
  const std::int64_t second = input.terms[1].term.start_ms;
  input.invoices.push_back(invoice_of(1000, 0, 1));  // this term's, undated
  input.invoices.push_back(invoice_of(1000, 0, 0));  // last term's, due after this term began
  input.invoices.back().due_ms = second + 10 * kDay;
  input.invoices.push_back(invoice_of(50, 0, std::nullopt));  // no term, raised last term
  input.invoices.back().raised_at = millis_to_iso_string(first + kDay);
  input.invoices.back().due_ms = second + 20 * kDay;
  input.invoices.push_back(invoice_of(70, 0, std::nullopt));  // no term, no date
  input.invoices.push_back(invoice_of(90, 0, 1, false, true));  // cancelled: no charge
  input.payments = 2300;
  EXPECT_EQ(payment_order(input), (std::vector<AccountCharge>{{Kind::invoice, 3},
                                                              {Kind::class_fee, 0},
                                                              {Kind::invoice, 1},
                                                              {Kind::invoice, 2},
                                                              {Kind::class_fee, 1},
                                                              {Kind::invoice, 0}}));
  const FeeAccount account = fee_account(input);
  EXPECT_EQ(account.invoice_paid, (std::vector<double>{380, 1000, 50, 70, 0}));
  EXPECT_NEAR(account.owed, 620, kCent);  // the rest of this term's invoice
  EXPECT_NEAR(account.arrears, 0, kCent);
  EXPECT_NEAR(account.term.paid, 680, kCent);
  EXPECT_NEAR(account.credit, 0, kCent);
}

// A term that begins charges after every earlier term's charges: the money
// last term's invoices hold stays theirs, whatever their due dates.
TEST(FeeAccount, ATermThatBeginsLeavesTheEarlierTermsAsTheyWere) {
  FeeAccountInput input{{term_of(1000)}, {invoice_of(200, 0, 0)}, 1200};
  const AccountTerm next = term_of(1000);
  input.invoices[0].due_ms = next.term.start_ms + 30 * kDay;  // due in the term to come
  EXPECT_EQ(fee_account(input).invoice_paid, (std::vector<double>{200}));
  input.terms.push_back(next);
  const FeeAccount account = fee_account(input);
  EXPECT_EQ(account.invoice_paid, (std::vector<double>{200}));
  EXPECT_NEAR(account.owed, 1000, kCent);
  EXPECT_NEAR(account.arrears, 0, kCent);
}

// An invoice filed under a term the pupil has not had goes with the term it
// was raised in: one of a term to come is this term's charge, not arrears,
// and stands for no class fee of it; one whose term id names no term of the
// school (mistyped, lost) is that term's own, a tuition one in place of its fee.
TEST(FeeAccount, AnInvoiceOfATermNotHadGoesWithTheTermItWasRaisedIn) {
  const struct {
    const char* what;
    bool tuition;
    bool of_no_term;
    double owed, arrears, term_charges;
  } cases[] = {
      {"a term to come's trip", false, false, 300, 0, 1300},
      {"a term to come's tuition, raised early", true, false, 300, 0, 1300},
      {"a tuition invoice of no term of the school", true, true, 0, 0, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FeeAccountInput input{{term_of(1000), term_of(1000)}, {invoice_of(300, 0, std::nullopt, c.tuition)}, 2000};
    input.invoices[0].of_no_term = c.of_no_term;
    input.invoices[0].raised_at = millis_to_iso_string(input.terms[1].term.start_ms + kDay);
    const FeeAccount account = fee_account(input);
    EXPECT_NEAR(account.owed, c.owed, kCent);
    EXPECT_NEAR(account.arrears, c.arrears, kCent);
    EXPECT_NEAR(account.term.charges, c.term_charges, kCent);
  }
}

// Invoices due on one day go in the order raised, then by id, so two devices
// holding them in another order put the money in the same one.
TEST(FeeAccount, InvoicesDueOnOneDayGoInTheOrderRaisedOnEveryDevice) {
  FeeAccountInput input{{term_of(0)}, {invoice_of(100, 0, 0), invoice_of(100, 0, 0), invoice_of(100, 0, 0)}, 150};
  const std::int64_t start = input.terms[0].term.start_ms;
  const char* ids[] = {"c", "b", "a"};
  for (std::size_t i = 0; i < 3; ++i) {
    input.invoices[i].id = ids[i];
    input.invoices[i].due_ms = start + 5 * kDay;
    // "c" raised last, a millisecond after the others
    input.invoices[i].raised_at = i == 0 ? "2030-01-10T09:00:00.001Z" : "2030-01-10T09:00:00.000Z";
  }
  const auto paid_by_id = [](const FeeAccountInput& in) {
    const FeeAccount account = fee_account(in);
    std::map<std::string, double> paid;
    for (std::size_t i = 0; i < in.invoices.size(); ++i) paid[in.invoices[i].id] = account.invoice_paid[i];
    return paid;
  };
  const std::map<std::string, double> expected{{"a", 100}, {"b", 50}, {"c", 0}};
  EXPECT_EQ(paid_by_id(input), expected);
  std::reverse(input.invoices.begin(), input.invoices.end());
  EXPECT_EQ(paid_by_id(input), expected);
}

// An invoice restored after a later one took its money takes it back: the
// later one is left open, and the term's fee stays paid.
TEST(FeeAccount, ARestoredInvoiceTakesBackItsMoneyFromALaterOne) {
  FeeAccountInput input{{term_of(1000)}, {invoice_of(120, 0, 0, false, true), invoice_of(120, 0, 0)}, 1120};
  input.invoices[0].due_ms = input.terms[0].term.start_ms + kDay;
  input.invoices[1].due_ms = input.terms[0].term.start_ms + 20 * kDay;
  EXPECT_EQ(fee_account(input).invoice_paid, (std::vector<double>{0, 120}));
  input.invoices[0].cancelled = false;
  const FeeAccount account = fee_account(input);
  EXPECT_EQ(account.invoice_paid, (std::vector<double>{120, 0}));
  EXPECT_NEAR(account.owed, 120, kCent);
  EXPECT_NEAR(account.term.paid, 1120, kCent);
}

// Each sum of money is counted once, wherever the rule puts it, and no pupil
// is owed and in credit at once.
TEST(FeeAccount, TypedAmountsRefundsAndServiceMoneyEachCountOnce) {
  struct Case {
    const char* name;
    FeeAccountInput input;
    std::vector<double> invoice_paid;
    double owed, credit;
  };
  auto transport = [](double amount, double typed) {
    AccountInvoice invoice = invoice_of(amount, typed, 0);
    invoice.fee_type = "transport";
    return invoice;
  };
  const Case cases[] = {
      {"a refund beyond the till's money never takes what was typed",
       {{term_of(0)}, {invoice_of(1000, 300, 0)}, -200}, {300}, 900, 0},
      {"a credit arising after an invoice pays it",
       {{term_of(0)}, {invoice_of(900, 0, 0), invoice_of(300, 0, 0, false, true)}, 690}, {690, 0}, 210, 0},
      {"typed money on a cancelled invoice pays the open one",
       {{term_of(0)}, {invoice_of(500, 0, 0), invoice_of(300, 300, 0, false, true)}, 0}, {300, 300}, 200, 0},
      {"transport money pays its invoice when it comes, school fees the rest",
       {{term_of(0)}, {invoice_of(400, 0, 0), transport(100, 0)}, 400, {{.fee_type = "transport", .amount = 100}}},
       {400, 100}, 0, 0},
      {"transport money beyond its invoices bought the service: never the fees' money, never credit",
       {{term_of(0)}, {transport(100, 0), invoice_of(400, 0, 0)}, 0, {{.fee_type = "transport", .amount = 250}}},
       {100, 0}, 400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FeeAccount account = fee_account(c.input);
    EXPECT_EQ(account.invoice_paid, c.invoice_paid);
    EXPECT_NEAR(account.owed, c.owed, kCent);
    EXPECT_NEAR(account.credit, c.credit, kCent);
    EXPECT_FALSE(account.owed > kCent && account.credit > kCent);
    EXPECT_NEAR(account.owed - account.credit, account.charges - account.money, kCent);
  }
}

}  // namespace
}  // namespace oak
