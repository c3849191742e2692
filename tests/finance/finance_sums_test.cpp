// Invoice settlement and the cash-office flows of a period.
#include "finance/finance_sums.hpp"
#include "finance/finance_fixture.hpp"
#include "lists/iso_time.hpp"

namespace oak::testing {
namespace {

// Checks which payments belong to an invoice, when they settle it, and how till transactions add
// up to money in and out. An invoice answers to its `_id`, plain or wrapped in `$oid`, and to its
// `invoiceId`, by exact text: "inv-7" does not find INV-7, and a numeric 3 is not found by "3".
// Settlement builds on that match, summing the payments first and then comparing the sum with the
// total.
TEST(FinanceSums, InvoicesAreFoundByDocumentIdOrNumber) {
  json::value invoice = parse(R"({"_id":{"$oid":"a1"},"invoiceId":"INV-7"})");
  EXPECT_TRUE(matches_invoice_key(invoice, "a1"));
  EXPECT_TRUE(matches_invoice_key(invoice, "INV-7"));
  EXPECT_FALSE(matches_invoice_key(invoice, "inv-7"));
  EXPECT_FALSE(matches_invoice_key(parse(R"({"invoiceId":3})"), "3"));
}

TEST(FinanceSums, SettlementSumsBothKeysWithinATolerance) {
  struct Case {
    const char* invoice;
    const char* payments;
    bool settled;
  };
  // The binary sum of 10.1 and 20.2 need not equal 30.3 exactly, hence the tolerance. A pending
  // payment or an amount stored as text adds nothing, so those invoices stay open.
  const Case cases[] = {
      // payments naming it by document id and by number add up together
      {R"({"_id":"i1","invoiceId":"N1","total":100})",
       R"([{"invoiceId":"i1","amount":60,"status":"completed"},{"invoiceId":{"$oid":"N1"},"amount":40,"status":"completed"}])",
       true},
      {R"({"_id":"i1","total":30.3})",
       R"([{"invoiceId":"i1","amount":10.1,"status":"completed"},{"invoiceId":"i1","amount":20.2,"status":"completed"}])",
       true},
      {R"({"_id":"i1","total":100})",
       R"([{"invoiceId":"i1","amount":60,"status":"completed"},{"invoiceId":"i1","amount":40,"status":"pending"}])",
       false},
      {R"({"_id":"i1","total":100})", R"([{"invoiceId":"i1","amount":"100","status":"completed"}])", false},
      {R"({"_id":"i1","total":100})", R"([{"invoiceId":"i2","amount":100,"status":"completed"}])", false},
      // a total that is not a number above 0 never settles
      {R"({"_id":"i1"})", R"([{"invoiceId":"i1","amount":0,"status":"completed"}])", false},
      {R"({"_id":"i1","total":"100"})", R"([{"invoiceId":"i1","amount":100,"status":"completed"}])", false},
      {R"({"_id":"i1","total":0})", R"([{"invoiceId":"i1","amount":5,"status":"completed"}])", false},
  };
  for (const Case& c : cases) {
    json::value invoice = parse(c.invoice);
    double paid = sum_completed_invoice_payments(parse(c.payments).as_array(), invoice);
    EXPECT_EQ(invoice_is_settled(invoice, paid), c.settled) << c.invoice << " " << c.payments;
  }
}

TEST(FinanceSums, CashierFlowsAddConvertedMagnitudesOfDatedTransactions) {
  // Rates are units per dollar, so an amount is divided by its rate: 200 rand at 20 is 10.
  const ReportingCurrency usd{"USD", {{"USD", 1.0}, {"ZAR", 20.0}}};
  json::value transactions = parse(R"([
    {"type":"sale","amount":100,"createdAt":"2024-03-02T10:00:00Z"},
    {"type":"sale","amount":200,"currency":"ZAR","createdAt":"2024-03-03T10:00:00Z"},
    {"type":"deposit","amount":5,"createdAt":"2024-04-01T00:00:00Z"},
    {"type":"refund","amount":-50,"createdAt":"2024-03-04T10:00:00Z"},
    {"type":"refund","amount":50,"createdAt":"2024-03-05T10:00:00Z"},
    {"type":"withdrawal","amount":7},
    {"type":"Sale","amount":1000,"createdAt":"2024-03-02T10:00:00Z"}
  ])");
  const Period march{*iso_string_to_millis("2024-03-01T00:00:00"), *iso_string_to_millis("2024-03-31T23:59:59")};
  // 100 + 10; the April deposit is outside the period, and "Sale" with a capital is not a known
  // type.
  EXPECT_DOUBLE_EQ(sum_cashier_flows(transactions.as_array(), kCashInflowTypes, march, 1.0, usd), 110.0);
  // Both refunds count as 50 whatever their sign; added as stored they would cancel to 0. The
  // undated withdrawal of 7 is left out.
  EXPECT_DOUBLE_EQ(sum_cashier_flows(transactions.as_array(), kCashOutflowTypes, march, 1.0, usd), 100.0);
  const double empty = sum_cashier_flows(json::array(), kCashInflowTypes, march, 1.0, usd);
  // Negative zero compares equal to 0.0, so only the sign bit can show that an empty sum is a
  // plain zero.
  EXPECT_FALSE(std::signbit(empty));
}

}  // namespace
}  // namespace oak::testing
