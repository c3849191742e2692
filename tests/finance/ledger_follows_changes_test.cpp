// The journal after a posted record changes: an edit posts the difference and
// a delete the reversal, once per change, for every kind that posts, so the
// ledger says what the records say and the "Ops ↔ GL" band reads Δ 0; a
// payroll record in rand accrues its dollar value. "Sync ops → GL" repairs
// what older builds left behind.
#include <algorithm>
#include <filesystem>
#include <optional>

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
  // The "Ops ↔ GL" band's two figures.
  double ops_net() {
    return data("accounting_get_ops_ledger_net_cmd", "{" + org_arg() + "}").at("opsNet").to_number<double>();
  }
  double ledger_net() {
    return data("accounting_get_statements_cmd", "{" + org_arg() + "}")
        .at("incomeStatement")
        .at("netIncome")
        .to_number<double>();
  }
  // The journal's references, each follow-up's without the digest of what it
  // follows and posts that ends it ("invoice:adjusted:INV-9:1").
  std::vector<std::string> follow_up_names() {
    std::vector<std::string> names = posted_sources();
    for (std::string& name : names) {
      if (name.find(":adjusted:") == std::string::npos && name.find(":reversed:") == std::string::npos) continue;
      const std::size_t last = name.rfind(':');
      EXPECT_EQ(name.size() - last - 1, 12u) << name;
      name.resize(last);
    }
    return names;
  }
  // The journal as a build that never followed edits and deletes left it.
  void drop_follow_up_entries() {
    json::array kept;
    for (const json::value& entry : collection("journal_entries")) {
      const std::string ref(entry.at("sourceRef").as_string());
      if (ref.find(":adjusted:") == std::string::npos && ref.find(":reversed:") == std::string::npos) {
        kept.push_back(entry);
      }
    }
    put_collection("journal_entries", to_compact_json(kept));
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
  EXPECT_EQ(follow_up_names(), (std::vector<std::string>{"invoice:issued:INV-9", "invoice:adjusted:INV-9:1",
                                                          "invoice:adjusted:INV-9:2"}));
  EXPECT_EQ(data("finance_delete_invoice_cmd", R"({"invoiceId":"INV-9"})"), true);
  EXPECT_NEAR(net("4000", "INV-9"), 0, 1e-9);
  EXPECT_NEAR(net("1100", "INV-9"), 0, 1e-9);
  EXPECT_EQ(posted_sources().size(), 4u);
  // Nothing is left to bring in: the backfill posts no second issue.
  data("accounting_backfill_cmd");
  EXPECT_EQ(posted_sources().size(), 4u);
}

TEST_F(LedgerFollowsChanges, ADeleteAndItsReversalCommitTogetherOrNotAtAll) {
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"INV-7","total":120,"status":"sent"}})");
  const std::string invoices = to_compact_json(collection("invoices"));
  damage("journal_entries");
  EXPECT_FALSE(error("finance_delete_invoice_cmd", R"({"invoiceId":"INV-7"})").empty());
  EXPECT_EQ(to_compact_json(collection("invoices")), invoices);
}

TEST_F(LedgerFollowsChanges, ADeletedPayrollRecordReversesItsAccrualAndVoidsItsExpense) {
  const std::string id = text_of(data("payroll_create_record_cmd",
                                      R"({"data":{"employeeId":"e1","gross":5000,"net":5000,"currency":"ZAR"}})"),
                                 "_id");
  EXPECT_NEAR(net("5100", id), 270.27, 1e-9);
  EXPECT_EQ(collection("expenses").size(), 1u);
  EXPECT_EQ(data("payroll_delete_record_cmd", R"({"recordId":")" + id + R"("})"), true);
  EXPECT_NEAR(net("5100", id), 0, 1e-9);
  EXPECT_NEAR(net("2100", id), 0, 1e-9);
  EXPECT_TRUE(collection("expenses").empty());
  // Nothing mirrors it again, and the sync finds nothing left to post.
  EXPECT_TRUE(data("finance_get_expenses_by_org_cmd", "{}").as_array().empty());
  data("accounting_backfill_cmd");
  EXPECT_EQ(follow_up_names(), (std::vector<std::string>{"payroll:accrued:" + id, "payroll:reversed:" + id + ":1"}));
}

TEST_F(LedgerFollowsChanges, APayrollDeleteAndItsReversalCommitTogetherOrNotAtAll) {
  const std::string id = text_of(data("payroll_create_record_cmd", R"({"data":{"employeeId":"e1","gross":900}})"), "_id");
  const std::string records = to_compact_json(collection("payroll_records"));
  damage("journal_entries");
  EXPECT_FALSE(error("payroll_delete_record_cmd", R"({"recordId":")" + id + R"("})").empty());
  EXPECT_EQ(to_compact_json(collection("payroll_records")), records);
  EXPECT_EQ(collection("expenses").size(), 1u);
}

TEST_F(LedgerFollowsChanges, SyncRepairsEditsAndDeletesAnOlderBuildLeftUnposted) {
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"INV-1","total":300,"status":"paid"}})");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"INV-2","total":80,"status":"paid"}})");
  const std::string kept = text_of(data("payroll_create_record_cmd",
                                        R"({"data":{"employeeId":"e1","gross":1000,"payrollCountry":"ZA"}})"),
                                   "_id");
  const std::string gone = text_of(data("payroll_create_record_cmd",
                                        R"({"data":{"employeeId":"e2","gross":400,"payrollCountry":"ZA"}})"),
                                   "_id");
  data("finance_update_invoice_cmd", R"({"invoiceId":"INV-1","data":{"total":250}})");
  data("finance_delete_invoice_cmd", R"({"invoiceId":"INV-2"})");
  data("payroll_update_record_cmd", R"({"recordId":")" + kept + R"(","data":{"gross":1100}})");
  data("payroll_delete_record_cmd", R"({"recordId":")" + gone + R"("})");
  EXPECT_NEAR(ops_net(), ledger_net(), 0.005);
  drop_follow_up_entries();
  ASSERT_GT(std::fabs(ops_net() - ledger_net()), 1.0);

  data("accounting_backfill_cmd");
  EXPECT_NEAR(ops_net(), 250 - 1100, 0.005);
  EXPECT_NEAR(ledger_net(), ops_net(), 0.005);
  EXPECT_NEAR(net("4000", "INV-1"), -250, 1e-9);
  EXPECT_NEAR(net("4000", "INV-2"), 0, 1e-9);
  EXPECT_NEAR(net("5100", kept), 1100, 1e-9);
  EXPECT_NEAR(net("5100", gone), 0, 1e-9);
  const std::vector<std::string> sources = follow_up_names();
  for (const std::string& ref : std::vector<std::string>{"invoice:adjusted:INV-1:1", "invoice:reversed:INV-2:1",
                                                         "payroll:adjusted:" + kept + ":1",
                                                         "payroll:reversed:" + gone + ":1"}) {
    EXPECT_EQ(std::count(sources.begin(), sources.end(), ref), 1) << ref;
  }
  data("accounting_backfill_cmd");
  EXPECT_EQ(follow_up_names(), sources);
  // A later edit finds the repair in place and posts only its own difference.
  data("finance_update_invoice_cmd", R"({"invoiceId":"INV-1","data":{"total":260}})");
  EXPECT_NEAR(net("4000", "INV-1"), -260, 1e-9);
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

// Each kind that posts, created, edited and removed (a payment has no delete:
// it stops posting when it fails), with what one of its accounts holds after
// each step, in dollars.
struct PostingSourceCase {
  std::string_view kind;
  std::string_view account;  // the account checked after each step
  std::string_view create;   // command and payload
  std::string_view create_data;
  std::string_view edit;
  std::string_view id_key;
  std::string_view edit_data;
  std::string_view remove;  // command, or the patch that stops the posting when it starts with '{'
  double created;
  std::optional<double> edited;  // none: the record's recomputed employer cost
  std::string_view renumbered_to = {};  // the reference the edit gives it, when it gives one
};

TEST_F(LedgerFollowsChanges, EveryKindThatPostsIsFollowedThroughCreateEditAndDelete) {
  const PostingSourceCase cases[] = {
      {"invoice", "1100", "finance_create_invoice_cmd", R"({"invoiceId":"INV-T","total":300,"status":"sent"})",
       "finance_update_invoice_cmd", "invoiceId", R"({"total":250})", "finance_delete_invoice_cmd", 300, 250},
      {"bank payment", "1010", "finance_create_payment_cmd",
       R"({"amount":200,"status":"completed","method":"bank_transfer"})", "finance_update_payment_cmd", "paymentId",
       R"({"amount":150})", R"({"status":"failed"})", 200, 150},
      // The same amount taken to the bank instead of the till: the money moves from 1000 to 1010.
      {"cash payment moved to the bank", "1010", "finance_create_payment_cmd",
       R"({"amount":200,"status":"completed","method":"cash"})", "finance_update_payment_cmd", "paymentId",
       R"({"method":"bank_transfer"})", R"({"status":"failed"})", 0, 200},
      {"renumbered invoice", "1100", "finance_create_invoice_cmd", R"({"invoiceId":"INV-N","total":300,"status":"sent"})",
       "finance_update_invoice_cmd", "invoiceId", R"({"invoiceId":"INV-N2","total":250})",
       "finance_delete_invoice_cmd", 300, 250, "INV-N2"},
      // 925 and 740 rand at 18.5 to the dollar.
      {"rand expense", "5000", "finance_create_expense_cmd", R"({"amount":925,"currency":"ZAR","status":"approved"})",
       "finance_update_expense_cmd", "expenseId", R"({"amount":740})", "finance_delete_expense_cmd", 50, 40},
      {"dollar expense", "5000", "finance_create_expense_cmd", R"({"amount":10,"status":"approved"})",
       "finance_update_expense_cmd", "expenseId", R"({"amount":12.35})", "finance_delete_expense_cmd", 10, 12.35},
      // The employer's cost: the gross and the employer's NSSA.
      {"Zimbabwe payroll record", "5100", "payroll_create_record_cmd", R"({"employeeId":"e1","gross":1500})",
       "payroll_update_record_cmd", "recordId", R"({"gross":1600})", "payroll_delete_record_cmd", 1531.5,
       std::nullopt},
  };
  for (const PostingSourceCase& c : cases) {
    SCOPED_TRACE(c.kind);
    const json::value created = data(c.create, R"({"data":)" + std::string(c.create_data) + "}");
    std::string key = c.id_key == "invoiceId" ? text_of(created, "invoiceId") : text_of(created, "_id");
    std::string id_arg = R"(")" + std::string(c.id_key) + R"(":")" + key + R"(")";
    EXPECT_NEAR(ops_net(), ledger_net(), 0.005);
    EXPECT_NEAR(net(c.account, key), c.created, 0.005);

    const json::value edited = data(c.edit, "{" + id_arg + R"(,"data":)" + std::string(c.edit_data) + "}");
    if (!c.renumbered_to.empty()) {
      EXPECT_NEAR(net(c.account, key), 0, 0.005);  // what the old number held is reversed at once
      key = std::string(c.renumbered_to);
      id_arg = R"(")" + std::string(c.id_key) + R"(":")" + key + R"(")";
    }
    const double edited_figure = c.edited ? *c.edited : edited.at("employerCost").to_number<double>();
    EXPECT_NEAR(net(c.account, key), edited_figure, 0.005);
    EXPECT_NEAR(ops_net(), ledger_net(), 0.005);

    if (c.remove.front() == '{') {
      data(c.edit, "{" + id_arg + R"(,"data":)" + std::string(c.remove) + "}");
    } else {
      EXPECT_EQ(data(c.remove, "{" + id_arg + "}"), true);
    }
    EXPECT_NEAR(net(c.account, key), 0, 0.005);
    EXPECT_NEAR(ops_net(), ledger_net(), 0.005);
  }
  // The journal nets to nothing on every account, and syncing finds nothing
  // to post, twice.
  EXPECT_NEAR(ledger_net(), 0, 0.005);
  const json::value balance = data("accounting_get_trial_balance_cmd", "{" + org_arg() + "}");
  for (const json::value& row : balance.as_array()) {
    EXPECT_NEAR(row.at("balance").to_number<double>(), 0, 0.005) << text_of(row, "code");
  }
  const std::vector<std::string> sources = posted_sources();
  data("accounting_backfill_cmd");
  data("accounting_backfill_cmd");
  EXPECT_EQ(posted_sources(), sources);
}

// A record moved to another currency is trued up at the rate that converts
// its new values, and keeps that rate: a later change of the table, a sync or
// an edit that leaves its money as it was moves no account.
TEST_F(LedgerFollowsChanges, EditsAcrossCurrenciesPostAtTheRateOfTheNewValues) {
  const std::string expense = text_of(
      data("finance_create_expense_cmd", R"({"data":{"amount":1850,"currency":"ZAR","status":"approved"}})"), "_id");
  const std::string payment = text_of(data("finance_create_payment_cmd",
                                           R"({"data":{"amount":92,"currency":"EUR","status":"completed",)"
                                           R"("method":"bank_transfer"}})"),
                                      "_id");
  const std::string moved =
      text_of(data("finance_create_expense_cmd", R"({"data":{"amount":10,"status":"approved"}})"), "_id");
  // As an older build stored it: posted, but keeping no rate of its own.
  const std::string older = text_of(
      data("finance_create_expense_cmd", R"({"data":{"amount":370,"currency":"ZAR","status":"approved"}})"), "_id");
  json::array expenses = collection("expenses");
  for (json::value& stored : expenses) {
    if (text_of(stored, "_id") == older) stored.as_object().erase("exchangeRateToUsd");
  }
  put_collection("expenses", to_compact_json(expenses));
  EXPECT_NEAR(net("5000", expense), 100, 0.005);
  EXPECT_NEAR(net("1010", payment), 100, 0.005);

  // 92 euros at 0.92 to the dollar, 1,234.56 rand at 18.5, 185 rand at 18.5.
  const json::value euros = data("finance_update_expense_cmd",
                                 R"({"expenseId":")" + expense + R"(","data":{"amount":92,"currency":"EUR"}})");
  EXPECT_DOUBLE_EQ(euros.at("exchangeRateToUsd").to_number<double>(), 1 / 0.92);
  data("finance_update_payment_cmd",
       R"({"paymentId":")" + payment + R"(","data":{"amount":1234.56,"currency":"ZAR"}})");
  data("finance_update_expense_cmd", R"({"expenseId":")" + moved + R"(","data":{"amount":185,"currency":"ZAR"}})");
  struct Holding {
    std::string_view account;
    std::string id;
    double dollars;
  };
  const Holding holdings[] = {{"5000", expense, 100}, {"2000", expense, -100}, {"1010", payment, 66.73},
                              {"1100", payment, -66.73}, {"5000", moved, 10},        {"5000", older, 20}};
  auto check_holdings = [&](std::string_view when) {
    SCOPED_TRACE(when);
    for (const Holding& h : holdings) EXPECT_NEAR(net(h.account, h.id), h.dollars, 0.001) << h.account;
    EXPECT_NEAR(ops_net(), ledger_net(), 0.001);
  };
  check_holdings("after the edits");

  const std::vector<std::string> sources = posted_sources();
  data("currencies_update_exchange_rates_cmd", R"({"rates":{"EUR":0.8,"GBP":0.79,"ZAR":20}})");
  check_holdings("after a rates change");
  data("finance_update_expense_cmd",
       R"({"expenseId":")" + expense + R"(","data":{"amount":92,"description":"again"}})");
  data("accounting_backfill_cmd");
  check_holdings("after an edit that keeps the money and a sync");
  EXPECT_EQ(posted_sources(), sources);
}

// The amount a record posts and its true-up are one figure in whole cents:
// amounts whose conversion falls between cents post once, and no sync after
// finds a cent to adjust.
TEST_F(LedgerFollowsChanges, AmountsConvertedBetweenCentsPostOnceAndTwoSyncsPostNothing) {
  auto create_all = [&] {
    for (const char* amount : {"2.67", "1.01", "0.13"}) {
      data("finance_create_expense_cmd", std::string(R"({"data":{"status":"approved","amount":)") + amount + "}}");
      data("finance_create_expense_cmd",
           std::string(R"({"data":{"status":"approved","currency":"ZAR","amount":)") + amount + "}}");
      data("finance_create_invoice_cmd", std::string(R"({"data":{"status":"sent","total":)") + amount + "}}");
      data("finance_create_payment_cmd", std::string(R"({"data":{"status":"completed","amount":)") + amount + "}}");
    }
  };
  create_all();  // posted as they are stored
  data("accounting_update_settings_cmd", "{" + org_arg() + R"(,"patch":{"autoPostFromOps":false}})");
  create_all();  // posted by the first sync
  data("accounting_update_settings_cmd", "{" + org_arg() + R"(,"patch":{"autoPostFromOps":true}})");
  data("accounting_backfill_cmd");
  const std::vector<std::string> sources = posted_sources();
  EXPECT_EQ(sources.size(), 24u);
  for (const std::string& source : sources) EXPECT_EQ(source.find(":adjusted:"), std::string::npos) << source;
  data("accounting_backfill_cmd");
  EXPECT_EQ(follow_up_names(), sources);
  EXPECT_NEAR(ops_net(), ledger_net(), 0.001);
}

TEST_F(LedgerFollowsChanges, TheBandShowsWhatTheJournalLacksUntilTheSync) {
  data("accounting_update_settings_cmd", "{" + org_arg() + R"(,"patch":{"autoPostFromOps":false}})");
  data("finance_create_expense_cmd", R"({"data":{"amount":80,"status":"approved"}})");
  data("finance_create_expense_cmd", R"({"data":{"amount":500,"status":"pending"}})");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"INV-S","total":120.45,"status":"sent"}})");
  EXPECT_NEAR(ops_net(), 40.45, 0.005);
  EXPECT_NEAR(ledger_net(), 0, 0.005);
  data("accounting_update_settings_cmd", "{" + org_arg() + R"(,"patch":{"autoPostFromOps":true}})");
  data("accounting_backfill_cmd");
  EXPECT_NEAR(ledger_net(), 40.45, 0.005);
  EXPECT_NEAR(ops_net(), 40.45, 0.005);
}

// The band never reads in sync over records it cannot read: each kind that
// posts, unreadable, fails it with the store's text, and the sync too, which
// then writes nothing.
TEST_F(LedgerFollowsChanges, TheBandFailsOverRecordsItCannotRead) {
  data("finance_create_expense_cmd", R"({"data":{"amount":80,"status":"approved"}})");
  data("finance_create_invoice_cmd", R"({"data":{"invoiceId":"INV-B","total":120,"status":"sent"}})");
  data("finance_create_payment_cmd", R"({"data":{"amount":30,"status":"completed"}})");
  data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":15}})");
  for (const char* kind : {"expenses", "invoices", "payments", "cashier_transactions"}) {
    SCOPED_TRACE(kind);
    const std::filesystem::path file = app_.db_dir() / local_collection_file_name(kind);
    const std::string kept = read_text(file);
    corrupt(kind);
    const std::string refusal = error("accounting_get_ops_ledger_net_cmd", "{" + org_arg() + "}");
    EXPECT_NE(refusal.find(local_collection_file_name(kind)), std::string::npos) << refusal;
    EXPECT_EQ(error("accounting_backfill_cmd"), refusal);
    write_text(file, kept);
    EXPECT_NEAR(ops_net(), ledger_net(), 0.005);
  }
}

}  // namespace
}  // namespace oak::testing
