// A book taken on from one read before a till payment was stored gives the
// pupil the account a whole read after it gives: the payment counted after
// the others, its text read as the store writes it, and the invoices it went
// into read again.
#include <string>

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "org_documents/org_documents.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/fee_balances/fee_snapshot.hpp"
#include "store/collection_names.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

class FeeBookAfterPayment : public SchoolOwnerTest {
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

TEST_F(FeeBookAfterPayment, GivesThePupilTheAccountOfAWholeReadAfterIt) {
  struct Case {
    const char* name;
    std::string payment;  // its members besides the organisation's and the student's
    bool pays_invoice;    // the transport invoice takes what the payment put in
  };
  const Case cases[] = {
      {"fee money", R"("type":"sale","amount":450,"paymentTypeId":"tuition-fees","paymentType":"Tuition Fees")", false},
      {"a refund", R"("type":"refund","amount":40,"paymentTypeId":"tuition-fees","paymentType":"Tuition Fees")", false},
      {"service money that paid an invoice",
       R"("type":"sale","amount":50,"paymentTypeId":"transport","paymentType":"Transport","invoiceApplied":50)", true},
      {"escaped texts",
       R"("type":"sale","amount":12.34,"paymentTypeId":"tuition-fees","paymentType":"Tuition \"Fees\"","note":"caf\u00e9")",
       false},
      {"no school payment", R"("type":"sale","amount":90,"isSchoolPayment":false)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<FeeBook> before = read_fee_book(app_, company_);
    ASSERT_TRUE(before);
    const json::object payment =
        object_of(R"({"isSchoolPayment":true,"studentId":")" + student_ + R"(",)" + c.payment + "}");
    const Result<json::object> stored = insert_org_document(app_, kCashierTransactions, company_, payment);
    ASSERT_TRUE(stored);
    if (c.pays_invoice) {
      const std::string invoice = text_of(collection("school_fee_invoices")[0], "_id");
      ASSERT_TRUE(update_org_document(app_, kSchoolFeeInvoices, company_, invoice,
                                      object_of(R"({"paidAmount":50,"settledAmount":50,"status":"partial"})")));
    }

    const Result<FeeBook> after = read_fee_book_after(app_, company_, *before, *stored);
    const Result<FeeBook> whole = read_fee_book(app_, company_);
    ASSERT_TRUE(after);
    ASSERT_TRUE(whole);
    EXPECT_EQ(after->school_payments.size(), whole->school_payments.size());
    EXPECT_EQ(to_compact_json(json::value(*fee_snapshot_of(*after, student_, {}))),
              to_compact_json(json::value(*fee_snapshot_of(*whole, student_, {}))));
    EXPECT_DOUBLE_EQ(pupil_balance(*after, *find_student(*after, student_)).account.credit,
                     pupil_balance(*whole, *find_student(*whole, student_)).account.credit);
  }
}

}  // namespace
}  // namespace oak::testing
