// A usable rate posts: the rates update and a record's own rate are refused,
// naming the code, unless every amount a money command takes converts to a
// figure of cents; a rates table holds currency codes only. What the ledger
// still cannot post (a large amount at a strong rate) is refused by the
// command, never answered as posted.
#include <string>

#include "accounting/journal_posting.hpp"
#include "finance/finance_command_fixture.hpp"

namespace oak::testing {
namespace {

using LedgerRates = FinanceCommandTest;

TEST_F(LedgerRates, ARatesTableOfUnusableRatesOrKeysThatAreNoCodesIsRefusedWhole) {
  data("currencies_update_exchange_rates_cmd", R"({"rates":{"EUR":0.5,"ZAR":19}})");
  const struct {
    std::string rates;
    std::string refusal;
  } cases[] = {
      {R"({"USD":1,"EUR":0.5,"ZAR":1e-20})",
       "Exchange rate for ZAR is not usable: 1e-20 converts amounts to 0 or beyond any figure"},
      {R"({"EUR":1e-290})", "Exchange rate for EUR is not usable: 1e-290 converts amounts to 0 or beyond any figure"},
      {R"({"ZAR":2e9})", "Exchange rate for ZAR is not usable: 2e+09 converts amounts to 0 or beyond any figure"},
      {R"({"E\u0000R":1})", R"(Exchange rate currency is not a currency code: "E\u0000R")"},
      {R"({"X.Y":2})", R"(Exchange rate currency is not a currency code: "X.Y")"},
      {R"({"EUR":0.5,"$AU":1.5})", R"(Exchange rate currency is not a currency code: "$AU")"},
      {R"({"EURO":1})", R"(Exchange rate currency is not a currency code: "EURO")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rates);
    const auto before = folder_bytes();
    EXPECT_EQ(error("currencies_update_exchange_rates_cmd", R"({"rates":)" + c.rates + "}"), c.refusal);
    EXPECT_TRUE(folder_bytes() == before) << "a file changed";
  }
  // The bounds themselves are rates, and a code's case is folded.
  data("currencies_update_exchange_rates_cmd", R"({"rates":{"zar":1e9,"EUR":1e-9}})");
  EXPECT_EQ(to_compact_json(data("currencies_get_usd_exchange_rates_cmd").at("rates")),
            R"({"ZAR":1000000000.0,"EUR":1e-09,"USD":1.0})");
}

TEST_F(LedgerRates, ARecordsOwnRateBeyondTheLedgersIsRefusedNamingTheCode) {
  const auto before = folder_bytes();
  EXPECT_EQ(error("finance_create_expense_cmd",
                  R"({"data":{"amount":1000,"currency":"ZAR","exchangeRateToUsd":1e15,"status":"approved"}})"),
            "No usable exchange rate for ZAR: its exchangeRateToUsd 1e+15 converts amounts to 0 or beyond any "
            "figure; set another rate for it before taking money in it");
  EXPECT_TRUE(folder_bytes() == before) << "a file changed";
}

// At a usable rate an amount near the limit can still convert beyond what the
// journal holds: the command fails with the journal's text and stores nothing.
TEST_F(LedgerRates, AnAmountThatConvertsBeyondTheLedgerIsRefusedNotLeftUnposted) {
  data("currencies_update_exchange_rates_cmd", R"({"rates":{"EUR":0.5}})");
  const auto before = folder_bytes();
  EXPECT_EQ(error("finance_create_expense_cmd", R"({"data":{"amount":9e13,"currency":"EUR","status":"approved"}})"),
            kUnfitLineText);
  EXPECT_EQ(error("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":9e13,"currency":"EUR"}})"),
            kUnfitLineText);
  EXPECT_TRUE(folder_bytes() == before) << "a file changed";
  data("finance_create_expense_cmd", R"({"data":{"amount":1000,"currency":"EUR","status":"approved"}})");
  EXPECT_EQ(posted_sources().size(), 1u);
}

}  // namespace
}  // namespace oak::testing
