// A till sale on a disk that refuses one step of its commit: each flush of a
// file or a folder and each rename in turn, once or until cleared. The
// answer tells what is stored (success exactly when the refused step came
// after the commit record was on disk), and a retry after an answered failure
// stores the sale once. The change queue is on, so it is one more file of
// the commit.
#include "campus/campus_fixture.hpp"
#include "commit/stored_sales.hpp"
#include "support/disk_step_faults.hpp"

namespace oak::testing {
namespace {

class SaleOnAFailingDisk : public CampusTest {
 protected:
  void SetUp() override {
    CampusTest::SetUp();
    queue_changes();
    data("fees_create_invoice_cmd", tuition_invoice_args(ada_));
  }
  json::value sell() { return answer("finance_create_cashier_transaction_cmd", till_sale_args(ada_)); }
  std::size_t stored_sales() {
    return sales_each_once([&](std::string_view name) { return collection(name); });
  }
};

TEST_F(SaleOnAFailingDisk, TheAnswerTellsWhatIsStoredAndARetryStoresOneSale) {
  // The first sale also sets up the school's accounts: every later one
  // takes the steps of the second.
  ASSERT_EQ(sell().at("success"), true);
  DiskStepFaults disk;
  disk.watch();
  ASSERT_EQ(sell().at("success"), true);
  const std::vector<TakenStep> steps = disk.taken();
  // The record is on disk once its folder is flushed, the step after its own.
  const std::size_t record_on_disk = disk.position_of(DiskStep::flush_file, "store.commit") + 1;
  ASSERT_EQ(steps.at(record_on_disk - 1).step, DiskStep::flush_folder);
  ASSERT_GT(disk.position_of(DiskStep::rename), record_on_disk);
  for (const Fault fault : {Fault::once, Fault::until_cleared}) {
    for (std::size_t nth = 1; nth <= steps.size(); ++nth) {
      const std::string at = std::string(step_name(steps[nth - 1].step)) + " " + steps[nth - 1].file_name +
                             (fault == Fault::once ? " once" : " until cleared");
      const std::size_t before = stored_sales();
      disk.arm(nth, fault);
      const json::value reply = sell();
      disk.clear();
      const bool answered_success = reply.at("success") == true;
      EXPECT_EQ(answered_success, nth > record_on_disk) << at << ": " << to_compact_json(reply);
      if (!answered_success) {
        EXPECT_NE(text_of(reply, "error").find("Input/output error"), std::string::npos) << at;
        EXPECT_EQ(stored_sales(), before) << at;
        ASSERT_EQ(sell().at("success"), true) << at;  // the retry
      }
      EXPECT_EQ(stored_sales(), before + 1) << at;
    }
  }
}

}  // namespace
}  // namespace oak::testing
