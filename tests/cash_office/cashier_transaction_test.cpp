// The till through the real command table, on a school with one student and
// two open fee invoices: each transaction type through its currency, rate,
// term figures, posting, payment mirror, invoice allocation and audit entry,
// the refusals, a failing follow-up, and who may use the till.
#include <map>

#include "store/collection_names.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

// Sends till transactions through the create command, then reads the transactions, payments,
// journal entries, invoices and audit log to see that the follow-ups agree with the sale or that a
// refusal left nothing. SetUp gives the student two tuition invoices of 100, so the expected
// figures start from 200 owed. record wraps the fields that school builds, and journal_debits and
// mirrored_payments index amounts by sourceRef, which holds the transaction id. Tests on access
// switch between the owner and a member, and a command runs as whoever signed in last.
class CashierTransactions : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    student_ = text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
    for (const char* due : {"2026-01-10", "2026-02-10"}) {
      data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + student_ + R"(","feeType":"tuition","amount":100,"dueDate":")" + due + R"("}})");
    }
  }

  json::value record(const std::string& fields) { return data("finance_create_cashier_transaction_cmd", R"({"data":{)" + fields + "}}"); }
  // Gives members without braces, so a caller can put others before them; std::to_string writes
  // 120 as 120.000000, which is still a JSON number.
  std::string school(const std::string& type, double amount, const std::string& payment_type = "Tuition Fees") {
    return R"("type":")" + type + R"(","amount":)" + std::to_string(amount) + R"(,"paymentType":")" + payment_type +
           R"(","studentId":")" + student_ + R"(")";
  }
  std::vector<double> paid_amounts() {
    std::vector<double> paid;
    for (const json::value& invoice : collection("school_fee_invoices")) paid.push_back(invoice.at("paidAmount").to_number<double>());
    return paid;
  }
  // A sourceRef with no entry reads as 0 through operator[], so a missing posting fails a test
  // that expects an amount. A second entry with the same sourceRef would replace the first here.
  std::map<std::string, double> journal_debits() {
    std::map<std::string, double> debits;
    for (const json::value& entry : collection("journal_entries")) {
      debits[text_of(entry, "sourceRef")] = entry.at("lines").as_array()[0].at("debit").to_number<double>();
    }
    return debits;
  }
  std::map<std::string, double> mirrored_payments() {
    std::map<std::string, double> payments;
    for (const json::value& payment : collection("payments")) payments[text_of(payment, "sourceRef")] = payment.at("amount").to_number<double>();
    return payments;
  }

  std::string student_;
};

TEST_F(CashierTransactions, RefusesAPayloadOrAmountItCannotRecordAndWritesNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {"[1]", "Invalid transaction payload"},
      {"null", "Invalid transaction payload"},
      {R"({"type":"sale"})", "Amount must be a number greater than 0"},
      {R"({"type":"sale","amount":"50"})", "Amount must be a number greater than 0"},
      {R"({"type":"sale","amount":-50})", "Amount must be a number greater than 0"},
      {R"({"type":"refund","amount":0})", "Amount must be a number greater than 0"},
      // Only money in or out: a type the ledger does not post is never counted.
      {R"({"type":"Sale","amount":50,"paymentType":"Tuition Fees"})", "type must be one of sale, refund, deposit, withdrawal"},
      {R"({"type":"gift","amount":50})", "type must be one of sale, refund, deposit, withdrawal"},
      {R"({"type":"","amount":50})", "type must be one of sale, refund, deposit, withdrawal"},
      {R"({"type":null,"amount":50})", "type must be one of sale, refund, deposit, withdrawal"},
      {R"({"amount":50})", "type must be one of sale, refund, deposit, withdrawal"},
  };
  // The type is matched exactly: "Sale" is refused though its amount and payment type would do for
  // a sale. An amount sent as the text "50" is not converted.
  for (const auto& [payload, message] : cases) {
    EXPECT_EQ(error("finance_create_cashier_transaction_cmd", R"({"data":)" + payload + "}"), message) << payload;
  }
  rejection("finance_create_cashier_transaction_cmd", "{}");
  EXPECT_TRUE(collection("cashier_transactions").empty());
  EXPECT_TRUE(collection("payments").empty());
  EXPECT_TRUE(collection("journal_entries").empty());
}

TEST_F(CashierTransactions, ASchoolFeeSaleIsStampedPostedMirroredAllocatedAndAudited) {
  // The caller sends its own values for members the program sets; _id, orgId, cashierName and
  // isSchoolPayment must come out replaced, as the checks below show.
  json::value sale = record(R"("_id":"mine","orgId":"elsewhere","cashierName":"Me","isSchoolPayment":false,)" + school("sale", 120));
  const std::string id = text_of(sale, "_id");
  std::vector<std::string> keys;
  for (const auto& member : sale.as_object()) keys.emplace_back(member.key());
  // The comparison covers order too. Members the caller sent keep their place though their values
  // are replaced, except _id, which moves from first to last.
  EXPECT_EQ(keys, (std::vector<std::string>{"orgId", "cashierName", "isSchoolPayment", "type", "amount", "paymentType",
                                            "studentId", "cashierId", "createdAt", "currency", "exchangeRateToUsd",
                                            "rateAsOf", "schoolTermId", "schoolTermLabel", "termFeesTotal", "termFeesPaid",
                                            "termFeesRemaining", "feeOwedBefore", "termArrearsBefore", "termArrears",
                                            "invoiceApplied", "_id"}));
  // What was owed before, less what is owed after, and the credit it left: the payment.
  const double credit = sale.as_object().contains("feeCredit") ? sale.at("feeCredit").to_number<double>() : 0.0;
  // Owed 200 before and 80 after with no credit gives 200 - 80 + 0 = 120. feeCredit is left out of
  // a sale that makes none, hence the test for the member first.
  EXPECT_NEAR(sale.at("feeOwedBefore").to_number<double>() - sale.at("termFeesRemaining").to_number<double>() + credit,
              120, 0.005);
  EXPECT_NE(id, "mine");
  EXPECT_EQ(text_of(sale, "orgId"), company_);
  EXPECT_EQ(text_of(sale, "cashierId"), owner_id_);
  EXPECT_EQ(text_of(sale, "cashierName"), "head");
  // Sent as false, yet stored as true for a fee paid for a known student.
  EXPECT_EQ(sale.at("isSchoolPayment"), true);
  EXPECT_EQ(text_of(sale, "currency"), "USD");
  EXPECT_EQ(sale.at("exchangeRateToUsd").as_double(), 1);
  EXPECT_DOUBLE_EQ(sale.at("termFeesTotal").to_number<double>(), 200);
  EXPECT_DOUBLE_EQ(sale.at("termFeesPaid").to_number<double>(), 120);
  EXPECT_DOUBLE_EQ(sale.at("termFeesRemaining").to_number<double>(), 80);

  // The journal's sourceRef includes the type, while the payment's has the id alone after
  // "cashier:".
  EXPECT_DOUBLE_EQ(journal_debits()["cashier:sale:" + id], 120);
  EXPECT_DOUBLE_EQ(mirrored_payments()["cashier:" + id], 120);
  const std::vector<double> paid = paid_amounts();
  ASSERT_EQ(paid.size(), 2u);
  // The 120 fills the first invoice's 100 and leaves 20 for the second.
  EXPECT_DOUBLE_EQ(paid[0], 100);  // the earlier due date first
  EXPECT_DOUBLE_EQ(paid[1], 20);
  const json::array audit = collection("audit_logs");
  ASSERT_FALSE(audit.empty());
  const json::value& entry = audit.back();
  EXPECT_EQ(text_of(entry, "action"), "cashier.create");
  EXPECT_EQ(text_of(entry, "resource"), "cashier_transaction:" + id);
  // The description falls back to a fixed text, and members the payload lacks are written as null
  // instead of left out.
  EXPECT_EQ(to_compact_json(entry.at("after")),
            R"({"type":"sale","amount":120.0,"description":"Cashier transaction","paymentType":"Tuition Fees","accountCategory":null,"studentName":null,"isSchoolPayment":true})");
}

TEST_F(CashierTransactions, ACallersValuesOfTheProgramsFiguresAreDropped) {
  const json::value sale = record(
      R"("feeCredit":999,"feeOwedBefore":5,"termArrearsBefore":7,"termArrears":9,"termFeesTotal":1,"termFeesPaid":1,)"
      R"("termFeesRemaining":2,"invoiceApplied":3,"paidAmount":4,"amountInSchoolCurrency":8,"schoolCurrency":"ZAR",)" +
      school("sale", 120));
  const json::object& stored = sale.as_object();
  // These do not apply to this sale, so the caller's values are removed instead of replaced.
  for (const char* absent : {"feeCredit", "paidAmount", "amountInSchoolCurrency", "schoolCurrency"}) {
    EXPECT_FALSE(stored.contains(absent)) << absent;
  }
  // Worked out anew from the two invoices: 200 owed, 120 applied, 80 left.
  const std::pair<const char*, double> figures[] = {{"feeOwedBefore", 200}, {"termFeesTotal", 200},    {"termFeesPaid", 120},
                                                    {"termFeesRemaining", 80}, {"invoiceApplied", 120}};
  for (const auto& [member, value] : figures) EXPECT_NEAR(sale.at(member).to_number<double>(), value, 0.005) << member;
  EXPECT_NE(sale.at("termArrearsBefore").to_number<double>(), 7);
  EXPECT_NE(sale.at("termArrears").to_number<double>(), 9);
}

TEST_F(CashierTransactions, EachTypeTakesItsDirectionAndOnlyMoneyInReachesTheInvoices) {
  struct Case {
    std::string fields;
    std::string type;
    double mirrored;
    std::vector<double> paid_after;
  };
  const Case cases[] = {
      {school("refund", 30), "refund", -30, {0, 0}},
      {school("withdrawal", 10), "withdrawal", -10, {0, 0}},
      {school("deposit", 50, "Transport"), "deposit", 50, {0, 0}},
      {R"("type":"sale","amount":15,"paymentType":"General Sale")", "sale", 15, {0, 0}},
  };
  // The cases share one store and leave both invoices unpaid, so {0, 0} holds throughout: a refund
  // or withdrawal is money out, Transport matches no tuition invoice and the General Sale names no
  // student.
  for (const Case& c : cases) {
    json::value stored = record(c.fields);
    const std::string id = text_of(stored, "_id");
    // A refund of 30 posts a debit of 30 under "cashier:refund:" and mirrors as a payment of -30.
    EXPECT_DOUBLE_EQ(journal_debits()["cashier:" + c.type + ":" + id], std::abs(c.mirrored)) << c.fields;
    EXPECT_DOUBLE_EQ(mirrored_payments()["cashier:" + id], c.mirrored) << c.fields;
    EXPECT_EQ(paid_amounts(), c.paid_after) << c.fields;
  }
  // Transport money pays transport invoices only: the tuition ones stay open.
  json::value transport = collection("cashier_transactions")[2];
  // Index 2 is the deposit, the third case above, so the order of the cases matters here.
  EXPECT_DOUBLE_EQ(transport.at("termFeesPaid").to_number<double>(), 0);
  // With nothing applied, invoiceApplied is left out instead of stored as 0.
  EXPECT_FALSE(transport.as_object().contains("invoiceApplied"));
  EXPECT_EQ(collection("audit_logs").size() >= 4u, true);
}

TEST_F(CashierTransactions, TheCurrencyComesFromThePayloadElseTheSchoolsDefault) {
  // The code is stored as typed, yet its rate is found in lower case too: 1 / 0.92, about 1.087
  // dollars to the euro.
  json::value euro = record(R"("type":"sale","amount":10,"currency":"eur")");
  EXPECT_EQ(text_of(euro, "currency"), "eur");
  EXPECT_DOUBLE_EQ(euro.at("exchangeRateToUsd").as_double(), 1 / 0.92);

  put_collection("finance_settings", R"([{"orgId":")" + company_ + R"(","defaultCurrency":"ZAR"}])");
  // An empty currency counts as none, so the school's ZAR applies at 1 / 18.5, about 0.054.
  json::value rand = record(R"("type":"sale","amount":10,"currency":"")");
  EXPECT_EQ(text_of(rand, "currency"), "ZAR");
  EXPECT_DOUBLE_EQ(rand.at("exchangeRateToUsd").as_double(), 1 / 18.5);
  EXPECT_EQ(to_compact_json(data("cashier_get_till_settings_cmd").at("defaultCurrency")), R"("ZAR")");
}

TEST_F(CashierTransactions, AFailingFollowUpIsReportedAndTheSaleStands) {
  // Spoils the payments file, so the mirror step fails while the collections of the sale, journal
  // and invoices stay readable.
  write_text(app_.db_dir() / local_collection_file_name("payments"), "not a collection");
  ::testing::internal::CaptureStderr();
  json::value sale = record(school("sale", 40));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("[finance] cashier payment sync failed: "), std::string::npos) << errors;
  EXPECT_EQ(collection("cashier_transactions").size(), 1u);
  // The failed mirror stops neither the allocation nor the posting.
  EXPECT_EQ(paid_amounts(), (std::vector<double>{40, 0}));
  EXPECT_DOUBLE_EQ(journal_debits()["cashier:sale:" + text_of(sale, "_id")], 40);
}

// No figure stands on a file that cannot be read: the term figures of a
// school payment, the receipt's and the student's balance fail with the
// store's text, and the sale stores nothing; a sale of no student reads none.
TEST_F(CashierTransactions, AnUnreadableFeeFileRefusesTheSchoolPaymentAndStoresNothing) {
  for (const char* unreadable : {"school_fee_invoices", "school_students", "cashier_transactions"}) {
    SCOPED_TRACE(unreadable);
    const std::filesystem::path file = app_.db_dir() / local_collection_file_name(unreadable);
    // No transaction is stored yet, so that file may not exist; the round must then delete what it
    // wrote rather than restore an empty text.
    const bool existed = std::filesystem::exists(file);
    const std::string kept = existed ? read_text(file) : "";
    write_text(file, "not a collection");
    const std::string refusal = error("finance_create_cashier_transaction_cmd", R"({"data":{)" + school("sale", 40) + "}}");
    EXPECT_NE(refusal.find(std::string(unreadable)), std::string::npos) << refusal;
    EXPECT_EQ(error("school_get_receipt_fee_info_cmd", R"({"studentId":")" + student_ + R"("})"), refusal);
    EXPECT_EQ(error("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + student_ + R"("})"), refusal);
    // Restored before the checks, which read these same collections, and before the next name is
    // spoiled.
    if (existed) write_text(file, kept); else std::filesystem::remove(file);
    EXPECT_TRUE(collection("cashier_transactions").empty());
    EXPECT_TRUE(collection("payments").empty());
    EXPECT_TRUE(collection("journal_entries").empty());
    EXPECT_EQ(paid_amounts(), (std::vector<double>{0, 0}));
  }
  write_text(app_.db_dir() / local_collection_file_name("school_fee_invoices"), "not a collection");
  record(R"("type":"sale","amount":15,"paymentType":"General Sale")");
  EXPECT_EQ(collection("cashier_transactions").size(), 1u);
}

TEST_F(CashierTransactions, ACashierOnlyMemberSellsInTheSchoolsCurrencyAndIsAudited) {
  put_collection("finance_settings", R"([{"orgId":")" + company_ + R"(","defaultCurrency":"GBP"}])");
  sign_in_as_member();
  const std::string member_id = text_of(collection("join_requests")[0], "userId");
  // The owner makes the grant, so the test changes user and then changes back.
  sign_in("head@oak.example", "pw-owner");
  answer("users_update_allowed_modules_cmd", R"({"input":{"userId":")" + member_id + R"(","allowedModules":["cashier"]}})");
  sign_in("clerk@oak.example", "pw-member");

  // The finance settings stay closed to this member, so the school's GBP must reach the till
  // through cashier_get_till_settings_cmd and through the sale itself.
  EXPECT_EQ(error("finance_get_finance_settings_cmd", R"({"orgId":null})"), "Access denied: you are not assigned the finance module");
  EXPECT_EQ(text_of(data("cashier_get_till_settings_cmd"), "defaultCurrency"), "GBP");
  json::value sale = record(R"("type":"sale","amount":5)");
  EXPECT_EQ(text_of(sale, "currency"), "GBP");
  EXPECT_EQ(text_of(sale, "cashierId"), member_id);
  bool audited = false;
  for (const json::value& entry : collection("audit_logs")) {
    audited = audited || text_of(entry, "resource") == "cashier_transaction:" + text_of(sale, "_id");
  }
  EXPECT_TRUE(audited);

  sign_in("head@oak.example", "pw-owner");
  // The list sent replaces the earlier grant, so "hr" takes the cashier module away.
  answer("users_update_allowed_modules_cmd", R"({"input":{"userId":")" + member_id + R"(","allowedModules":["hr"]}})");
  sign_in("clerk@oak.example", "pw-member");
  EXPECT_EQ(error("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":5}})"),
            "Access denied: you are not assigned the cashier module");
  // Still the one sale made before the grant changed.
  EXPECT_EQ(collection("cashier_transactions").size(), 1u);
}

TEST_F(CashierTransactions, AFinanceOnlyCashierReadsTheStudentsBalanceAndTakesASchoolFee) {
  sign_in_as_member();
  const std::string member_id = text_of(collection("join_requests")[0], "userId");
  const std::string balance_args = R"({"studentId":")" + student_ + R"(","additionalPayment":40})";
  // A member with the default grant may not read a student's money.
  EXPECT_NE(error("school_get_student_term_fee_balance_cmd", balance_args).find("Access denied"), std::string::npos);
  EXPECT_NE(error("school_get_receipt_fee_info_cmd", R"({"studentId":")" + student_ + R"("})").find("Access denied"),
            std::string::npos);

  sign_in("head@oak.example", "pw-owner");
  answer("users_update_allowed_modules_cmd", R"({"input":{"userId":")" + member_id + R"(","allowedModules":["finance"]}})");
  sign_in("clerk@oak.example", "pw-member");
  // The figure is a preview: nothing is paid yet, so 0 plus the additionalPayment of 40 gives 40.
  // The sale that follows leaves 40 on the invoice, not 80, so the preview stored nothing.
  EXPECT_EQ(data("school_get_student_term_fee_balance_cmd", balance_args).at("paidThisTerm").to_number<double>(), 40);
  record(school("sale", 40));
  EXPECT_EQ(paid_amounts(), (std::vector<double>{40, 0}));
  // The receipt reads the term's figures with the same access.
  EXPECT_TRUE(answer("school_get_receipt_fee_info_cmd", R"({"studentId":")" + student_ + R"("})").at("success").as_bool());

  // Another school's owner reads no student of this one.
  register_owner("head@elm.example", "Elm");
  // register_owner leaves the new owner signed in, so this asks for the first school's student
  // from outside it.
  EXPECT_FALSE(answer("school_get_student_term_fee_balance_cmd", balance_args).at("success").as_bool());
}

}  // namespace
}  // namespace oak::testing
