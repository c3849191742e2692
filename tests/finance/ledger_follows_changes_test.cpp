// The journal after a posted record changes: an edit posts the difference and
// a delete the reversal, once per change, so the ledger says what the
// records say; a payroll record in rand accrues its dollar value.
#include "finance/finance_command_fixture.hpp"

namespace oak::testing {
namespace {

class LedgerFollowsChanges : public FinanceCommandTest {
 protected:
  // Debits minus credits on `account` over the entries of one source.
  double net(std::string_view account, std::string_view source_id) {
    double sum = 0;
    for (const json::value& entry : collection("journal_entries")) {
      if (!entry.as_object().contains("sourceId") || text_of(entry, "sourceId") != source_id) continue;
      for (const json::value& line : entry.at("lines").as_array()) {
        if (text_of(line, "accountCode") == account) {
          sum += line.at("debit").to_number<double>() - line.at("credit").to_number<double>();
        }
      }
    }
    return sum;
  }
};

TEST_F(LedgerFollowsChanges, AnInvoiceEditPostsTheDifferenceAndADeleteTheReversal) {
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"INV-9","total":300,"status":"sent"}})");
  EXPECT_NEAR(net("4000", "INV-9"), -300, 1e-9);
  data("finance_update_invoice_cmd", R"({"invoiceId":"INV-9","data":{"total":250}})");
  data("finance_update_invoice_cmd", R"({"invoiceId":"INV-9","data":{"total":200}})");
  data("finance_update_invoice_cmd", R"({"invoiceId":"INV-9","data":{"notes":"same total"}})");
  EXPECT_NEAR(net("4000", "INV-9"), -200, 1e-9);
  EXPECT_NEAR(net("1100", "INV-9"), 200, 1e-9);
  EXPECT_EQ(posted_sources(), (std::vector<std::string>{"invoice:issued:INV-9", "invoice:adjusted:INV-9:1",
                                                        "invoice:adjusted:INV-9:2"}));
  EXPECT_EQ(data("finance_delete_invoice_cmd", R"({"invoiceId":"INV-9"})"), true);
  EXPECT_NEAR(net("4000", "INV-9"), 0, 1e-9);
  EXPECT_NEAR(net("1100", "INV-9"), 0, 1e-9);
  EXPECT_EQ(posted_sources().size(), 4u);
  // Nothing is left to bring in: the backfill posts no second issue.
  data("accounting_backfill_cmd");
  EXPECT_EQ(posted_sources().size(), 4u);
}

TEST_F(LedgerFollowsChanges, ADraftInvoiceIsNeverAdjustedOrReversed) {
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"INV-D","total":80,"status":"draft"}})");
  data("finance_update_invoice_cmd", R"({"invoiceId":"INV-D","data":{"total":90}})");
  data("finance_delete_invoice_cmd", R"({"invoiceId":"INV-D"})");
  EXPECT_TRUE(posted_sources().empty());
}

TEST_F(LedgerFollowsChanges, APayrollRecordAccruesInDollarsAndFollowsItsEdits) {
  const json::value rand = data("payroll_create_record_cmd",
                                R"({"data":{"employeeId":"e1","gross":5000,"net":5000,"currency":"ZAR"}})");
  const std::string rand_id = text_of(rand, "_id");
  EXPECT_NEAR(net("5100", rand_id), 270.27, 1e-9);  // 5,000 rand at 18.5 to the dollar
  data("payroll_update_record_cmd", R"({"recordId":")" + rand_id + R"(","data":{"net":5925}})");
  EXPECT_NEAR(net("5100", rand_id), 320.27, 1e-9);
  EXPECT_NEAR(net("2100", rand_id), -320.27, 1e-9);
  for (const json::value& entry : collection("journal_entries")) {
    EXPECT_EQ(text_of(entry, "originalCurrency"), "ZAR") << text_of(entry, "sourceRef");
  }

  const json::value dollars = data("payroll_create_record_cmd", R"({"data":{"employeeId":"e2","gross":1500}})");
  const std::string id = text_of(dollars, "_id");
  const double before = net("5100", id);
  const json::value edited = data("payroll_update_record_cmd", R"({"recordId":")" + id + R"(","data":{"gross":1600}})");
  EXPECT_NEAR(net("5100", id), edited.at("employerCost").to_number<double>(), 1e-9);
  EXPECT_GT(net("5100", id), before);
  const std::size_t entries = collection("journal_entries").size();
  data("payroll_update_record_cmd", R"({"recordId":")" + id + R"(","data":{"notes":"no change of pay"}})");
  EXPECT_EQ(collection("journal_entries").size(), entries);
}

}  // namespace
}  // namespace oak::testing
