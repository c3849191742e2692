// A pupil's account with a till payment about to be stored counted in is the
// account a read after it was stored gives: the settlement the till stores
// with the payment is what the records then say.
#include <string>

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "org_documents/org_documents.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/fee_balances/fee_snapshot.hpp"
#include "store/collection_names.hpp"
#include "store/collection_text.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

class PaymentAboutToBeStored : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    student_ = create_pupil_of_class(300);
    data("fees_create_invoice_cmd",
         R"({"input":{"studentId":")" + student_ + R"(","feeType":"transport","amount":80}})");
    data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":120,"paymentType":"Tuition Fees","studentId":")" +
                                                       student_ + R"("}})");
  }

  static json::object object_of(const std::string& text) { return parse_json(text)->as_object(); }

  std::string student_;
};

TEST_F(PaymentAboutToBeStored, GivesThePupilTheAccountOfAReadAfterIt) {
  struct Case {
    const char* name;
    std::string payment;  // its members besides the organisation's and the student's
  };
  const Case cases[] = {
      {"fee money", R"("type":"sale","amount":450,"paymentTypeId":"tuition-fees","paymentType":"Tuition Fees")"},
      {"a refund", R"("type":"refund","amount":40,"paymentTypeId":"tuition-fees","paymentType":"Tuition Fees")"},
      {"service money", R"("type":"sale","amount":50,"paymentTypeId":"transport","paymentType":"Transport")"},
      {"in another currency", R"("type":"sale","amount":185,"currency":"ZAR","exchangeRateToUsd":0.054,"paymentType":"Tuition Fees")"},
      {"no school payment", R"("type":"sale","amount":90,"isSchoolPayment":false)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<FeeBook> before = read_pupil_fee_book(app_, company_, student_);
    ASSERT_TRUE(before);
    const json::object payment =
        object_of(R"({"isSchoolPayment":true,"studentId":")" + student_ + R"(",)" + c.payment + "}");
    const IndexedMembers& pupil = *find_student(*before, student_);
    const PupilBalance about = pupil_balance(*before, pupil, {.added_payment = &payment});
    ASSERT_TRUE(insert_org_document(app_, kCashierTransactions, company_, payment));

    const Result<FeeBook> whole = read_fee_book(app_, company_);
    ASSERT_TRUE(whole);
    const PupilBalance stored = pupil_balance(*whole, *find_student(*whole, student_));
    EXPECT_EQ(to_compact_json(json::value(fee_balance_json(about.balance))),
              to_compact_json(json::value(fee_balance_json(stored.balance))));
    EXPECT_EQ(about.account.invoice_paid, stored.account.invoice_paid);
  }
}

// The book a sale reads from the reads its writes hold is the book read from
// the store; a held read that leaves out a member the book reads is refused,
// never read as that member absent.
TEST_F(PaymentAboutToBeStored, ReadsFromTheReadsAChangeHoldsAsFromTheStore) {
  const auto payments = read_collection_text(app_.db_dir(), kCashierTransactions, kBookPaymentFields);
  const auto invoices = read_collection_text(app_.db_dir(), kSchoolFeeInvoices, kInvoiceAccountFields);
  ASSERT_TRUE(payments && invoices);
  const Result<FeeBook> stored = read_pupil_fee_book(app_, company_, student_);
  const Result<FeeBook> held =
      read_pupil_fee_book(app_, company_, student_, {.till_payments = payments->get(), .invoices = invoices->get()});
  ASSERT_TRUE(stored && held);
  const PupilBalance from_store = pupil_balance(*stored, *find_student(*stored, student_));
  const PupilBalance from_held = pupil_balance(*held, *find_student(*held, student_));
  EXPECT_GT(from_store.balance.paid_this_term, 0);
  EXPECT_EQ(to_compact_json(json::value(fee_balance_json(from_store.balance))),
            to_compact_json(json::value(fee_balance_json(from_held.balance))));
  EXPECT_EQ(from_store.account.invoice_paid, from_held.account.invoice_paid);

  const auto bare = read_collection_text(app_.db_dir(), kCashierTransactions);
  ASSERT_TRUE(bare);
  EXPECT_FALSE(read_pupil_fee_book(app_, company_, student_, {.till_payments = bare->get()}));
}

}  // namespace
}  // namespace oak::testing
