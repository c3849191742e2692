// The start-up's check of the invoices' figures reads the invoices only when
// another program may have written them since this build last did: a start
// after this build's own writes reads nothing of them, and a start after the
// previous release typed on an invoice in the same folder writes it again.
#include <string>

#include "json/json_members.hpp"
#include "store/collection_files.hpp"
#include "store/stored_forms.hpp"
#include "support/school_clock_fixture.hpp"
#include "upgrade/upgrade_data_folder.hpp"

namespace oak::testing {
namespace {

int invoice_reads = 0;
void count_invoice_reads(std::string_view collection, std::string_view) {
  if (collection == "school_fee_invoices") ++invoice_reads;
}

class InvoicesWrittenHere : public SchoolClockTest {
 protected:
  void TearDown() override {
    set_collection_read_hook_for_test(nullptr);
    SchoolClockTest::TearDown();
  }

  // How many times a start read the invoices.
  int reads_of_a_start() {
    invoice_reads = 0;
    set_collection_read_hook_for_test(&count_invoice_reads);
    upgrade_data_folder(app_);
    set_collection_read_hook_for_test(nullptr);
    return invoice_reads;
  }

  std::string invoice_for(const std::string& student, int amount) {
    return text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + student +
                                                       R"(","feeType":"misc","dueDate":"2030-03-02","amount":)" +
                                                       std::to_string(amount) + "}}"),
                   "_id");
  }

  // The invoices file as another program writes it: sealed, never through the store.
  void write_as_another_program(const json::array& invoices) {
    const std::string file = local_collection_file_name("school_fee_invoices");
    std::ofstream(app_.db_dir() / file, std::ios::binary | std::ios::trunc)
        << sealed_envelope(to_compact_json(json::value(invoices)), file);
  }
};

TEST_F(InvoicesWrittenHere, AStartAfterOnlyThisBuildWroteTheInvoicesReadsNoneOfThem) {
  move_to(2030, 1, 10);
  const std::string student = text_of(
      data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
  invoice_for(student, 300);
  (void)reads_of_a_start();  // the first start of the folder may check
  EXPECT_EQ(reads_of_a_start(), 0);
  invoice_for(student, 200);
  data("finance_create_cashier_transaction_cmd",
       R"({"data":{"type":"sale","amount":50,"paymentType":"Tuition Fees","studentId":")" + student + R"("}})");
  EXPECT_EQ(reads_of_a_start(), 0);
}

TEST_F(InvoicesWrittenHere, AStartAfterThePreviousReleaseTypedOnAnInvoiceWritesItAgain) {
  move_to(2030, 1, 10);
  const std::string student = text_of(
      data("school_create_student_cmd", R"({"input":{"firstName":"Ada","lastName":"Moyo"}})"), "_id");
  const std::string typed = invoice_for(student, 300);
  (void)reads_of_a_start();
  ASSERT_EQ(reads_of_a_start(), 0);

  // That release types the invoice's whole as paid, leaving the figures it was written with.
  json::array invoices = collection("school_fee_invoices");
  for (json::value& invoice : invoices) {
    if (text_of(invoice, "_id") == typed) invoice.as_object()["paidAmount"] = 300;
  }
  write_as_another_program(invoices);
  EXPECT_GT(reads_of_a_start(), 0);
  for (const json::value& invoice : collection("school_fee_invoices")) {
    if (text_of(invoice, "_id") != typed) continue;
    EXPECT_DOUBLE_EQ(invoice.at("paidByHand").to_number<double>(), 300);
    EXPECT_EQ(text_of(invoice, "status"), "paid");
  }
  EXPECT_EQ(reads_of_a_start(), 0);

  // A copy it writes that changes nothing is checked once, then marked.
  write_as_another_program(collection("school_fee_invoices"));
  EXPECT_GT(reads_of_a_start(), 0);
  EXPECT_EQ(reads_of_a_start(), 0);
}

}  // namespace
}  // namespace oak::testing
