// An overpayment is never silent: what the term's fees do not take stays on
// the payment as the student's credit, shown on its receipt figures and in the
// student's balance, owed by nobody; a refund hands the credit back before it
// takes money off the invoices.
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

class Overpayment : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    const std::string klass = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 1","feesPerTerm":300}})"), "_id");
    student_ = text_of(data("school_create_student_cmd",
                            R"({"input":{"firstName":"Ada","lastName":"Moyo","classId":")" + klass + R"("}})"),
                       "_id");
  }
  void bill(double amount, std::string_view fee_type = "tuition") {
    data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + student_ + R"(","feeType":")" +
                                        std::string(fee_type) + R"(","amount":)" + std::to_string(amount) + "}}");
  }
  json::value take(std::string_view type, double amount, std::string_view payment_type = "Tuition Fees") {
    return data("finance_create_cashier_transaction_cmd",
                R"({"data":{"type":")" + std::string(type) + R"(","amount":)" + std::to_string(amount) +
                    R"(,"paymentType":")" + std::string(payment_type) + R"(","studentId":")" + student_ + R"("}})");
  }
  json::value balance() {
    return data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + student_ + R"("})");
  }
  double listed_credit() {
    const json::value rows = data("school_get_students_with_balances_cmd");
    return number(rows.at(0).at("feeBalance"), "credit");
  }
  std::vector<double> invoices_paid() {
    std::vector<double> paid;
    for (const json::value& invoice : collection("school_fee_invoices")) paid.push_back(number(invoice, "paidAmount"));
    return paid;
  }
  static double number(const json::value& object, std::string_view key) {
    const json::value* value = object.as_object().if_contains(key);
    return value != nullptr ? value->to_number<double>() : 0.0;
  }

  std::string student_;
};

// Billed by an invoice or by the class fee alike: the receipt says what the
// term took and what stays as credit, and the balance keeps the credit.
TEST_F(Overpayment, WhatTheTermDoesNotTakeStaysAsTheStudentsCredit) {
  for (const bool invoiced : {true, false}) {
    SCOPED_TRACE(invoiced ? "invoiced" : "class fee");
    put_collection("cashier_transactions", "[]");
    put_collection("school_fee_invoices", "[]");
    if (invoiced) bill(300);
    const json::value receipt = take("sale", 3000);
    EXPECT_DOUBLE_EQ(number(receipt, "feeCredit"), 2700);
    EXPECT_DOUBLE_EQ(number(receipt, "feeCreditAfter"), 2700);  // all it holds, which the receipt prints
    EXPECT_DOUBLE_EQ(number(receipt, "termFeesTotal"), 300);
    EXPECT_DOUBLE_EQ(number(receipt, "termFeesPaid"), 300);
    EXPECT_DOUBLE_EQ(number(receipt, "termFeesRemaining"), 0);
    EXPECT_EQ(to_compact_json(receipt), to_compact_json(collection("cashier_transactions").at(0)));

    const json::value held = balance();
    EXPECT_DOUBLE_EQ(number(held, "paidThisTerm"), 300);
    EXPECT_DOUBLE_EQ(number(held, "remainingBalance"), 0);
    EXPECT_DOUBLE_EQ(number(held, "credit"), 2700);
    EXPECT_DOUBLE_EQ(listed_credit(), 2700);
    // Money the school holds: collected, owed by nobody.
    const json::value figures = data("fees_get_stats_cmd");
    EXPECT_DOUBLE_EQ(number(figures, "collected"), 3000);
    EXPECT_DOUBLE_EQ(number(figures, "outstanding"), 0);

    // Once the term is paid, all of the next payment is credit.
    EXPECT_DOUBLE_EQ(number(take("sale", 12.34), "feeCredit"), 12.34);
    EXPECT_DOUBLE_EQ(number(balance(), "credit"), 2712.34);
  }
}

TEST_F(Overpayment, ARefundHandsTheCreditBackBeforeTheInvoicesMoney) {
  bill(300);
  take("sale", 500);
  const json::value refund = take("refund", 150);
  EXPECT_DOUBLE_EQ(number(refund, "feeCredit"), -150);
  EXPECT_DOUBLE_EQ(number(refund, "feeCreditAfter"), 50);
  EXPECT_EQ(invoices_paid(), (std::vector<double>{300}));
  EXPECT_DOUBLE_EQ(number(balance(), "credit"), 50);
  // Past the credit, the refund comes off the invoice.
  const json::value more = take("refund", 80);
  EXPECT_DOUBLE_EQ(number(more, "feeCredit"), -50);
  EXPECT_FALSE(more.as_object().contains("feeCreditAfter"));  // none left
  EXPECT_EQ(invoices_paid(), (std::vector<double>{270}));
  EXPECT_DOUBLE_EQ(number(more, "termFeesPaid"), 270);
  EXPECT_DOUBLE_EQ(number(balance(), "credit"), 0);
  EXPECT_DOUBLE_EQ(number(data("fees_get_stats_cmd"), "outstanding"), 30);
}

// Bus money is no fee money: it pays the bus invoice, even one raised after
// it, and what is beyond bought the ride; money paid before any fee is set is
// the student's credit.
TEST_F(Overpayment, NoCreditFromBusMoneyOrWithoutATermFee) {
  bill(300);
  const json::value bus = take("sale", 400, "Transport");
  EXPECT_FALSE(bus.as_object().contains("feeCredit"));
  EXPECT_EQ(invoices_paid(), (std::vector<double>{0}));
  bill(350, "transport");
  EXPECT_EQ(invoices_paid(), (std::vector<double>{0, 350}));
  EXPECT_DOUBLE_EQ(number(balance(), "credit"), 0);

  student_ = text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Ben","lastName":"Zulu"}})"), "_id");
  EXPECT_DOUBLE_EQ(number(take("sale", 75), "feeCredit"), 75);
  EXPECT_DOUBLE_EQ(number(balance(), "paidThisTerm"), 0);
  EXPECT_DOUBLE_EQ(number(balance(), "credit"), 75);
}

}  // namespace
}  // namespace oak::testing
