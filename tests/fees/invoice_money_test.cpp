// Money typed on an invoice and money from the till are each counted once:
// a refund never takes what was typed, a typed amount never erases the
// till's, an invoice of the previous release reads its typed part beside its
// till payments, and a cancellation or its undoing moves money by the one rule.
#include <string>

#include "core/clock.hpp"
#include "json/json_writer.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

class InvoiceMoney : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    pupil_ = create_pupil_of_class(0);
  }
  // A tuition invoice unless `extra` names another fee type.
  std::string bill(double amount, std::string_view extra = "") {
    const std::string fee_type = extra.find("feeType") == std::string_view::npos ? R"("feeType":"tuition",)" : "";
    return text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil_ + R"(",)" + fee_type +
                                                       R"("dueDate":"2030-01-01","amount":)" + std::to_string(amount) +
                                                       std::string(extra) + "}}"),
                   "_id");
  }
  void take(std::string_view type, double amount) {
    data("finance_create_cashier_transaction_cmd", R"({"data":{"type":")" + std::string(type) + R"(","amount":)" +
                                                       std::to_string(amount) +
                                                       R"(,"paymentType":"Tuition Fees","studentId":")" + pupil_ +
                                                       R"("}})");
  }
  json::value patch(const std::string& invoice, std::string_view fields) {
    return answer("fees_update_invoice_cmd", R"({"invoiceId":")" + invoice + R"(","input":{)" + std::string(fields) + "}}");
  }
  json::value stored(const std::string& invoice) {
    for (const json::value& one : collection("school_fee_invoices")) {
      if (text_of(one, "_id") == invoice) return one;
    }
    return json::object();
  }
  double paid(const std::string& invoice) { return stored(invoice).at("paidAmount").to_number<double>(); }
  double figure(std::string_view key) {
    return data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil_ + R"("})")
        .at(key)
        .to_number<double>();
  }

  std::string pupil_;
};

TEST_F(InvoiceMoney, ARefundNeverTakesTheTypedAmountAndATypedAmountNeverErasesTheTills) {
  const std::string invoice = bill(1000, R"(,"paidAmount":300)");
  take("sale", 200);
  EXPECT_DOUBLE_EQ(paid(invoice), 500);
  // 350 handed back of the till's 200: the 150 beyond stays owed; what was typed stays.
  take("refund", 350);
  EXPECT_DOUBLE_EQ(paid(invoice), 300);
  EXPECT_NEAR(figure("remainingBalance"), 850, 0.005);

  take("sale", 750);  // the till's money in it is now 600
  EXPECT_DOUBLE_EQ(paid(invoice), 900);
  const json::value below = patch(invoice, R"("paidAmount":500)");
  EXPECT_EQ(below.at("success"), false);
  EXPECT_NE(std::string(below.at("error").as_string()).find("cannot be below 600"), std::string::npos);
  EXPECT_DOUBLE_EQ(paid(invoice), 900);
  // Typed 1,000 in all: the till's 600 stays counted, 500 of it now the pupil's credit.
  EXPECT_EQ(patch(invoice, R"("paidAmount":1000)").at("success"), true);
  EXPECT_DOUBLE_EQ(stored(invoice).at("paidByHand").to_number<double>(), 400);
  EXPECT_NEAR(figure("remainingBalance"), 0, 0.005);
  EXPECT_NEAR(figure("credit"), 0, 0.005);
  EXPECT_EQ(text_of(stored(invoice), "status"), "paid");
}

TEST_F(InvoiceMoney, APreviousReleasesInvoiceReadsItsTypedPartBesideItsTillPayment) {
  // 300 typed, then 400 from the till: stored as one paid amount naming the payment.
  put_collection("cashier_transactions", R"([{"_id":"p1","orgId":")" + company_ +
                                             R"(","type":"sale","amount":400,"currency":"USD","paymentType":"Tuition Fees","isSchoolPayment":true,"studentId":")" +
                                             pupil_ + R"(","createdAt":"2026-01-10T08:00:00.000Z"}])");
  put_collection("school_fee_invoices", R"([{"_id":"old","orgId":")" + company_ + R"(","studentId":")" + pupil_ +
                                            R"(","feeType":"tuition","amount":1000,"paidAmount":700,"status":"partial","paymentIds":["p1"]}])");
  EXPECT_NEAR(figure("remainingBalance"), 300, 0.005);
  // Written again by the rule, it keeps the typed part apart.
  EXPECT_EQ(patch("old", R"("notes":"seen")").at("success"), true);
  EXPECT_DOUBLE_EQ(stored("old").at("paidByHand").to_number<double>(), 300);
  EXPECT_DOUBLE_EQ(paid("old"), 700);
  EXPECT_NEAR(figure("remainingBalance"), 300, 0.005);

  // A device of the previous release then takes 200 into it, as its till
  // does: the paid amount and the till's part raised together, the payment
  // named. Counted once.
  json::value old = stored("old");
  old.as_object()["paidAmount"] = 900;
  old.as_object()["settledAmount"] = old.at("settledAmount").to_number<double>() + 200;
  old.as_object()["paymentIds"] = json::array{"p1", "p2"};
  put_collection("school_fee_invoices", "[" + to_compact_json(old) + "]");
  json::array payments = collection("cashier_transactions");
  json::value second = payments.at(0);
  second.as_object()["_id"] = "p2";
  second.as_object()["amount"] = 200;
  payments.push_back(second);
  put_collection("cashier_transactions", to_compact_json(json::value(payments)));
  EXPECT_NEAR(figure("remainingBalance"), 100, 0.005);
  EXPECT_NEAR(figure("credit"), 0, 0.005);
}

// With no class fee, and beside a term's fee the money paid first.
TEST_F(InvoiceMoney, ACancellationAndItsUndoingMoveTheMoneyByTheRule) {
  for (const double class_fee : {0.0, 1000.0}) {
    SCOPED_TRACE(class_fee);
    if (class_fee > 0) pupil_ = create_pupil_of_class(class_fee);
    const std::string first = bill(500, R"(,"feeType":"library")");
    take("sale", 500 + class_fee);
    const std::string payment = text_of(collection("cashier_transactions").back(), "_id");
    EXPECT_EQ(error("fees_delete_invoice_cmd", R"({"invoiceId":")" + first + R"("})"),
              "Invoice holds money paid in (payments " + payment +
                  "): cancel it instead, and the money stays as the student's credit");
    EXPECT_EQ(patch(first, R"("status":"cancelled")").at("success"), true);
    EXPECT_NEAR(figure("credit"), 500, 0.005);
    const std::int64_t offset = clock_offset_millis();
    set_clock_offset_millis(offset + 2000);  // raised a moment later
    const std::string later = bill(380, R"(,"feeType":"library")");  // the credit pays it at once
    set_clock_offset_millis(offset);
    EXPECT_DOUBLE_EQ(paid(later), 380);
    EXPECT_NEAR(figure("credit"), 120, 0.005);
    // Back in force, the first is the older: it takes the money back, and what it lacks is the later one's debt.
    EXPECT_EQ(patch(first, R"("status":"pending")").at("success"), true);
    EXPECT_DOUBLE_EQ(paid(first), 500);
    EXPECT_EQ(text_of(stored(first), "status"), "paid");
    EXPECT_DOUBLE_EQ(paid(later), 0);
    EXPECT_EQ(text_of(stored(later), "status"), "pending");
    EXPECT_NEAR(figure("remainingBalance"), 380, 0.005);
    EXPECT_NEAR(figure("credit"), 0, 0.005);
  }
}

// An invoice names the payments whose money the rule put into it, oldest
// first, and the last of them; money handed back takes the newest back first.
TEST_F(InvoiceMoney, AnInvoiceNamesThePaymentsWhoseMoneyItHolds) {
  set_clock_offset_millis(-60'000);  // the first raised first: it takes the money first
  const std::string first = bill(100);
  set_clock_offset_millis(0);
  const std::string second = bill(100);
  std::vector<std::string> payments;
  const auto sale = [&](std::string_view type, double amount, int minute) {
    set_clock_offset_millis(minute * 60'000);  // one payment a minute: their order is their time
    payments.push_back(text_of(data("finance_create_cashier_transaction_cmd",
                                    R"({"data":{"type":")" + std::string(type) + R"(","amount":)" +
                                        std::to_string(amount) + R"(,"paymentType":"Tuition Fees","studentId":")" +
                                        pupil_ + R"("}})"),
                               "_id"));
  };
  const auto named = [&](const std::string& invoice) {
    const json::value one = stored(invoice);
    std::vector<std::string> ids;
    if (!one.as_object().contains("paymentIds")) {
      EXPECT_FALSE(one.as_object().contains("lastPaymentId"));
      return ids;
    }
    for (const json::value& id : one.at("paymentIds").as_array()) ids.emplace_back(id.as_string());
    EXPECT_EQ(text_of(one, "lastPaymentId"), ids.back());
    return ids;
  };
  using Ids = std::vector<std::string>;
  sale("sale", 60, 1);
  EXPECT_EQ(named(first), (Ids{payments[0]}));
  EXPECT_EQ(named(second), Ids{});
  sale("sale", 80, 2);  // 40 of it into the first invoice, 40 into the second
  EXPECT_EQ(named(first), (Ids{payments[0], payments[1]}));
  EXPECT_EQ(named(second), (Ids{payments[1]}));
  sale("refund", 30, 3);
  EXPECT_EQ(named(second), (Ids{payments[1]}));
  sale("refund", 15, 4);  // 95 left: none of it is the second invoice's
  EXPECT_EQ(named(first), (Ids{payments[0], payments[1]}));
  EXPECT_EQ(named(second), Ids{});
  EXPECT_DOUBLE_EQ(paid(first), 95);
  set_clock_offset_millis(0);
}

// The balance a cancel would leave is the one the cancel leaves: a tuition
// invoice cancelled leaves its term charged the class fee in its place.
TEST_F(InvoiceMoney, TheBalanceAskedWithAnInvoiceCancelledIsWhatTheCancelLeaves) {
  pupil_ = create_pupil_of_class(500);
  const std::string tuition = bill(600);
  const std::string library = bill(50, R"(,"feeType":"library","paidAmount":50)");
  take("sale", 100);
  EXPECT_NEAR(figure("remainingBalance"), 500, 0.005);
  const auto balance_without = [&](const std::string& invoice) {
    return data("school_get_student_term_fee_balance_cmd",
                R"({"studentId":")" + pupil_ + R"(","cancelInvoiceId":")" + invoice + R"("})");
  };
  const json::value asked = balance_without(tuition);
  EXPECT_NEAR(asked.at("remainingBalance").to_number<double>(), 400, 0.005);  // the class fee of 500 less 100
  // Asking changes nothing.
  EXPECT_NEAR(figure("remainingBalance"), 500, 0.005);
  EXPECT_EQ(text_of(stored(tuition), "status"), "partial");
  EXPECT_EQ(patch(tuition, R"("status":"cancelled")").at("success"), true);
  EXPECT_NEAR(figure("remainingBalance"), asked.at("remainingBalance").to_number<double>(), 0.005);
  // The typed 50 of a cancelled library invoice pays the class fee.
  const json::value library_asked = balance_without(library);
  EXPECT_EQ(patch(library, R"("status":"cancelled")").at("success"), true);
  EXPECT_NEAR(figure("remainingBalance"), library_asked.at("remainingBalance").to_number<double>(), 0.005);
  EXPECT_NEAR(figure("remainingBalance"), 350, 0.005);
}

// The preview names one of the pupil's open invoices, and a payment counted
// in it is money like any other.
TEST_F(InvoiceMoney, TheBalanceAskedRefusesAnInvoiceItCouldNotCancelAndAFractionOfACent) {
  const std::string open = bill(100);
  const std::string cancelled = bill(40);
  ASSERT_EQ(patch(cancelled, R"("status":"cancelled")").at("success"), true);
  const std::string own_pupil = pupil_;
  pupil_ = create_pupil_of_class(0);
  const std::string others = bill(70);
  const std::string ask = R"({"studentId":")" + own_pupil + R"(",)";
  const std::pair<std::string, std::string> refused[] = {
      {R"("cancelInvoiceId":"nope")", R"(No invoice "nope" of this student)"},
      {R"("cancelInvoiceId":"")", R"(No invoice "" of this student)"},
      {R"("cancelInvoiceId":")" + others + R"(")", "No invoice \"" + others + "\" of this student"},
      {R"("cancelInvoiceId":")" + cancelled + R"(")", "Invoice \"" + cancelled + "\" is cancelled already"},
      {R"("additionalPayment":0.005)", "additionalPayment must be a whole number of cents"},
  };
  for (const auto& [args, text] : refused) {
    EXPECT_EQ(error("school_get_student_term_fee_balance_cmd", ask + args + "}"), text) << args;
  }
  EXPECT_NEAR(data("school_get_student_term_fee_balance_cmd", ask + R"("cancelInvoiceId":")" + open + R"("})")
                  .at("remainingBalance")
                  .to_number<double>(),
              0, 0.005);
}

}  // namespace
}  // namespace oak::testing
