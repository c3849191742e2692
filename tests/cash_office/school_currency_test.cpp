// A till that takes rand at a dollar school: every figure a payment reaches
// (invoices, receipt figures, fee stats, balances, dashboard, payment mirror,
// journal) holds it in one currency; refunds come off the invoices; a
// currency without a usable rate and an amount too large to keep to the cent
// are refused, storing nothing.
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

// The tests pay one pupil's two open invoices through the cashier command, then read the effect
// back from the stored collections and from the commands that report figures. The expected values
// rest on a rate of 18.5 rand to the dollar, which is in place before any test here sets a rate.
// Stored rows are picked by position, so the order of the payments within a test matters.
class SchoolCurrency : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    student_ = text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
    // Two invoices of 200 with different due dates make the split visible: a payment above 200 has
    // to spill from the January invoice into the February one, and a refund has to choose between
    // them.
    for (const char* due : {"2026-01-10", "2026-02-10"}) {
      data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + student_ + R"(","feeType":"tuition","amount":200,"dueDate":")" + due + R"("}})");
    }
  }

  // Type and currency go into the JSON unescaped, so pass plain words only. The payment always
  // names the fixture's student and tuition, which is what lets it reach the invoices.
  json::value take(const std::string& type, double amount, const std::string& currency) {
    return data("finance_create_cashier_transaction_cmd",
                R"({"data":{"type":")" + type + R"(","amount":)" + std::to_string(amount) + R"(,"currency":")" + currency +
                    R"(","paymentType":"Tuition Fees","studentId":")" + student_ + R"("}})");
  }
  // Paid amount and status of the invoices in stored order, January first. Tests compare the pairs
  // exactly, which holds because the amounts expected are whole numbers.
  std::vector<std::pair<double, std::string>> invoices() {
    std::vector<std::pair<double, std::string>> out;
    for (const json::value& invoice : collection("school_fee_invoices")) {
      out.emplace_back(invoice.at("paidAmount").to_number<double>(), text_of(invoice, "status"));
    }
    return out;
  }
  // A missing key throws here instead of reading as 0, so an absent figure cannot pass for a zero
  // one.
  double number(const json::value& object, std::string_view key) { return object.at(key).to_number<double>(); }
  json::value journal_entry(const std::string& source_ref) {
    for (const json::value& entry : collection("journal_entries")) {
      if (text_of(entry, "sourceRef") == source_ref) return entry;
    }
    // The failure is recorded here because the empty object returned next would satisfy a check
    // that a member is absent.
    ADD_FAILURE() << "no entry " << source_ref;
    return json::object();
  }

  std::string student_;
};

// The 200 dollars fill the first invoice; 1850 rand / 18.5 = 100 dollars then half fill the
// second. That leaves 300 paid of 400, the figure the reports below have to agree on.
TEST_F(SchoolCurrency, ARandPaymentCountsAtItsDollarValueEverywhere) {
  take("sale", 200, "USD");
  const json::value rand = take("sale", 1850, "ZAR");

  EXPECT_EQ(invoices(), (std::vector<std::pair<double, std::string>>{{200, "paid"}, {100, "partial"}}));
  EXPECT_EQ(text_of(rand, "schoolCurrency"), "USD");
  EXPECT_DOUBLE_EQ(number(rand, "amountInSchoolCurrency"), 100);
  EXPECT_DOUBLE_EQ(number(rand, "termFeesTotal"), 400);
  EXPECT_DOUBLE_EQ(number(rand, "termFeesPaid"), 300);
  EXPECT_DOUBLE_EQ(number(rand, "termFeesRemaining"), 100);
  EXPECT_DOUBLE_EQ(number(data("fees_get_stats_cmd"), "collected"), 300);

  const json::value dashboard = data("school_get_dashboard_stats_cmd", R"({"orgId":null})");

  // Both sales were made today, so today's fees and the last point of the trend hold the same 300.
  // The tolerance leaves room for rounding in sums of converted amounts.
  EXPECT_NEAR(number(dashboard, "feesToday"), 300, 1e-9);
  EXPECT_NEAR(number(dashboard.at("feeTrend").as_array().back(), "collected"), 300, 1e-9);
  const json::value balances = data("school_get_students_with_balances_cmd");

  EXPECT_NEAR(number(balances.at(0).at("feeBalance"), "paidThisTerm"), 300, 1e-9);

  const std::string id = text_of(rand, "_id");
  const json::value entry = journal_entry("cashier:sale:" + id);
  // The entry balances in dollars, 100 against 100, while the 1850 rand are kept beside the lines
  // as the original amount. Comparing text also pins the order of the members and the number
  // format.
  EXPECT_EQ(to_compact_json(entry.at("lines")),
            R"([{"accountCode":"1000","accountName":"Cash on hand","debit":100.0,"credit":0.0},)"
            R"({"accountCode":"4100","accountName":"POS & cashier revenue","debit":0.0,"credit":100.0}])");
  EXPECT_DOUBLE_EQ(number(entry, "originalAmount"), 1850);
  EXPECT_EQ(text_of(entry, "originalCurrency"), "ZAR");
  EXPECT_FALSE(journal_entry("cashier:sale:" + text_of(collection("cashier_transactions")[0], "_id"))
                   .as_object()
                   .contains("originalAmount"));  // a dollar entry keeps its form

  // The mirrored payment keeps the money as tendered together with the rate that values it: 1850 *
  // (1 / 18.5) = 100 dollars. Its reference has no sale or refund part, unlike the journal's.
  for (const json::value& payment : collection("payments")) {
    if (text_of(payment, "sourceRef") != "cashier:" + id) continue;
    EXPECT_DOUBLE_EQ(number(payment, "amount"), 1850);
    EXPECT_EQ(text_of(payment, "currency"), "ZAR");
    EXPECT_DOUBLE_EQ(number(payment, "exchangeRateToUsd"), 1 / 18.5);
  }
}

TEST_F(SchoolCurrency, ARandSchoolKeepsItsInvoicesInRand) {
  // From here the invoices' 200 count as rand, so 10 dollars * 18.5 = 185 leave the first one 15
  // short, which the rand payment below fills exactly.
  put_collection("finance_settings", R"([{"orgId":")" + company_ + R"(","defaultCurrency":"ZAR"}])");
  const json::value dollars = take("sale", 10, "USD");
  EXPECT_DOUBLE_EQ(number(dollars, "amountInSchoolCurrency"), 185);
  EXPECT_EQ(invoices(), (std::vector<std::pair<double, std::string>>{{185, "partial"}, {0, "overdue"}}));
  const json::value rand = take("sale", 15, "ZAR");
  EXPECT_FALSE(rand.as_object().contains("amountInSchoolCurrency"));  // already in the school's currency
  EXPECT_DOUBLE_EQ(number(rand, "termFeesPaid"), 200);
}

// The sale leaves 200 and 100 on the invoices, and the refund of 50 comes off the second, the last
// to be filled.
TEST_F(SchoolCurrency, ARefundComesOffTheInvoicesLatestMoneyFirst) {
  take("sale", 300, "USD");
  const json::value refund = take("refund", 50, "USD");
  EXPECT_EQ(invoices(), (std::vector<std::pair<double, std::string>>{{200, "paid"}, {50, "partial"}}));
  // The refund's receipt shows the term as the refund left it, stored and answered alike.
  const json::value stored = collection("cashier_transactions").at(1);
  for (const json::value* figures : {&refund, &stored}) {
    EXPECT_DOUBLE_EQ(number(*figures, "termFeesPaid"), 250);
    EXPECT_DOUBLE_EQ(number(*figures, "termFeesRemaining"), 150);
  }
  take("refund", 1110, "ZAR");  // 60 dollars
  // The 60 dollars take the 50 left on the second invoice, then 10 from the first: 200 - 10 = 190.
  // The statuses fall back too, from paid to partial and from partial to overdue.
  EXPECT_EQ(invoices(), (std::vector<std::pair<double, std::string>>{{190, "partial"}, {0, "overdue"}}));
  EXPECT_DOUBLE_EQ(number(collection("cashier_transactions").at(2), "termFeesPaid"), 190);
  EXPECT_DOUBLE_EQ(number(data("fees_get_stats_cmd"), "collected"), 190);
  // School fees taken back out of the till lower what the pupil paid, as Collected.
  take("withdrawal", 20, "USD");
  // The second invoice has nothing left to give, so all 20 come off the first: 190 - 20 = 170.
  EXPECT_EQ(invoices(), (std::vector<std::pair<double, std::string>>{{170, "partial"}, {0, "overdue"}}));
  EXPECT_DOUBLE_EQ(number(data("fees_get_stats_cmd"), "collected"), 170);
}

TEST_F(SchoolCurrency, ABankPaymentIsPostedToTheBankAndMirroredAsBank) {
  // The account category alone marks this sale as bank money; the refund below says the same
  // through its payment method. Both have to reach account 1010, not cash on hand.
  const json::value bank = data("finance_create_cashier_transaction_cmd",
                                R"({"data":{"type":"sale","amount":40,"accountCategoryId":"bank","accountCategory":"Bank"}})");
  const json::value lines = journal_entry("cashier:sale:" + text_of(bank, "_id")).at("lines");
  EXPECT_EQ(text_of(lines.at(0), "accountCode"), "1010");
  EXPECT_DOUBLE_EQ(number(lines.at(0), "debit"), 40);
  EXPECT_EQ(text_of(collection("payments").back(), "method"), "bank_transfer");
  const json::value refund = data("finance_create_cashier_transaction_cmd",
                                  R"({"data":{"type":"refund","amount":5,"paymentMethod":"bank_transfer"}})");
  // The debit line comes first, so a refund has the bank on its second line, the credit.
  EXPECT_EQ(text_of(journal_entry("cashier:refund:" + text_of(refund, "_id")).at("lines").at(1), "accountCode"), "1010");
  // The book balance is the sale less the refund, 40 - 5 = 35, so a count of 35 leaves no
  // difference.
  const json::value reconciled =
      data("accounting_reconcile_cmd", R"({"orgId":")" + company_ + R"(","countedCash":0,"countedBank":35})");
  EXPECT_DOUBLE_EQ(number(reconciled, "bookBank"), 35);
  EXPECT_DOUBLE_EQ(number(reconciled, "bankDiff"), 0);
}

TEST_F(SchoolCurrency, RefusesACurrencyWithoutAUsableRateAndStoresNothing) {
  const auto untouched = invoices();
  // A new currency has no rate until one is set: a sale in it is no sale in dollars.
  data("currencies_create_currency_cmd", R"({"data":{"code":"ZWL","symbol":"Z$","decimals":2}})");
  EXPECT_FALSE(data("currencies_get_usd_exchange_rates_cmd").at("rates").as_object().contains("ZWL"));
  // ZWL exists as a currency but has no rate, XYZ was never created; both get the same refusal.
  for (const char* code : {"ZWL", "XYZ"}) {
    EXPECT_EQ(error("finance_create_cashier_transaction_cmd",
                    std::string(R"({"data":{"type":"sale","amount":1000,"currency":")") + code + R"("}})"),
              "No usable exchange rate for " + std::string(code) + ": set a rate above 0 for it before taking money in it");
  }
  // A rand school whose table has no rand cannot credit a dollar payment in rand
  // (its settings came by sync: with fees kept, the currency is not changed here).
  put_collection("finance_settings", R"([{"orgId":")" + company_ + R"(","defaultCurrency":"ZAR"}])");
  // The new table replaces the old one, so rand loses the rate it had. The refusal then names ZAR,
  // the school's currency, though the payment is in dollars.
  data("currencies_update_exchange_rates_cmd", R"({"rates":{"EUR":0.92}})");
  EXPECT_EQ(error("finance_create_cashier_transaction_cmd",
                  R"({"data":{"type":"sale","amount":100,"currency":"USD","paymentType":"Tuition Fees","studentId":")" +
                      student_ + R"("}})"),
            "No usable exchange rate for ZAR: set a rate above 0 for it before taking money in it");
  EXPECT_TRUE(collection("cashier_transactions").empty());
  EXPECT_TRUE(collection("journal_entries").empty());
  EXPECT_EQ(invoices(), untouched);
}

TEST_F(SchoolCurrency, RefusesAnAmountItCannotKeepToTheCent) {
  const std::string refused = "Amount is out of range: an amount must be a finite number of at most 90,071,992,547,409.91";
  // The second amount is only nine cents above the limit. In cents the limit is 9007199254740991,
  // or 2^53 - 1, the end of the range in which a double holds every whole number exactly.
  for (const char* amount : {"1e300", "90071992547410", "1e20"}) {
    EXPECT_EQ(error("finance_create_cashier_transaction_cmd", std::string(R"({"data":{"type":"sale","amount":)") + amount + "}}"),
              refused) << amount;
  }
  EXPECT_TRUE(collection("cashier_transactions").empty());
  // The limit itself is still accepted. This sale comes last because it stores a transaction,
  // which the check for an empty collection must not see.
  data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":90071992547409.91}})");
}

}  // namespace
}  // namespace oak::testing
