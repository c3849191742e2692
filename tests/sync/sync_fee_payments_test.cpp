// Two devices of one school taking money for one pupil: each payment is a
// record of its own, and after the runs every device's invoices hold what
// the pupil's account spreads, whichever copy of an invoice a run kept.
#include <gtest/gtest.h>

#include "cash_office/cashier_transaction.hpp"
#include "school/fees/fee_invoices.hpp"
#include "school/fees/fee_stats.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

class FeePaymentsOnTwoDevices : public SyncServerTest {
 protected:
  std::string sale(double amount) const {
    return R"({"type":"sale","amount":)" + std::to_string(amount) + R"(,"paymentType":"Tuition Fees","studentId":")" +
           pupil_ + R"("})";
  }
  // On the second device, without its pages: the cash office's own call.
  void take_there(const AppState& there, double amount) {
    const auto taken = create_cashier_transaction(there, organisation_caller(company_), json_of(sale(amount)));
    ASSERT_TRUE(taken) << taken.error();
  }
  std::string invoice_of(double amount) {
    return text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil_ +
                                                       R"(","feeType":"tuition","amount":)" + std::to_string(amount) +
                                                       R"(,"dueDate":"2030-01-01"}})"),
                   "_id");
  }
  static std::map<std::string, double> paid_by_id(const json::array& invoices) {
    std::map<std::string, double> paid;
    for (const json::value& invoice : invoices) paid[std::string(invoice.at("_id").as_string())] = invoice.at("paidAmount").to_number<double>();
    return paid;
  }
  static double outstanding(const AppState& app, std::string_view company) {
    const auto stats = fee_stats_for_org(app, company);
    EXPECT_TRUE(stats) << stats.error();
    return stats ? stats->at("outstanding").to_number<double>() : -1;
  }

  std::string pupil_;
};

TEST_F(FeePaymentsOnTwoDevices, PaymentsIntoOneInvoiceAndACreditBesideANewInvoiceAgree) {
  pupil_ = create_pupil_of_class(0);
  const std::string first = invoice_of(1000);
  run("database_sync_now_cmd");
  SecondDevice other(app_);
  other.run(company_);

  // 400 here and 300 there into the same invoice, each device's copy of it written by its own till.
  data("finance_create_cashier_transaction_cmd", R"({"data":)" + sale(400) + "}");
  take_there(other.app(), 300);
  // There the pupil then pays beyond the invoice: 500, of which 200 is credit;
  // here, not yet knowing it, a second invoice is raised.
  take_there(other.app(), 500);
  const std::string second = invoice_of(150);

  for (int round = 0; round < 2; ++round) {
    run("database_sync_now_cmd");
    other.run(company_);
  }
  const std::map<std::string, double> expected{{first, 1000}, {second, 150}};
  EXPECT_EQ(paid_by_id(collection("school_fee_invoices")), expected);
  auto there = load_collection(other.db_dir(), kSchoolFeeInvoices);
  ASSERT_TRUE(there) << there.error();
  EXPECT_EQ(paid_by_id(*there), expected);
  // Owed nothing, 50 of credit, on both devices: never a debt beside a credit.
  EXPECT_NEAR(outstanding(app_, company_), 0, 0.005);
  EXPECT_NEAR(outstanding(other.app(), company_), 0, 0.005);
  const json::value balance = data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil_ + R"("})");
  EXPECT_NEAR(balance.at("credit").to_number<double>(), 50, 0.005);
}

// An invoice lowered here while the other device, not yet knowing it, takes
// money that rewrites the same invoice's figures: the edit is kept on both,
// whichever device runs first. Run second, the other device holds it after
// its one run: its queued rewrite is not sent over the edit.
TEST_F(FeePaymentsOnTwoDevices, AnEditOutlivesTheOtherDevicesRewriteOfTheInvoicesFigures) {
  for (const bool here_first : {false, true}) {
    SCOPED_TRACE(here_first ? "here first" : "there first");
    pupil_ = create_pupil_of_class(0);
    const std::string invoice = invoice_of(1000);
    run("database_sync_now_cmd");
    SecondDevice other(app_);
    other.run(company_);

    data("fees_update_invoice_cmd", R"({"invoiceId":")" + invoice + R"(","input":{"amount":600}})");
    // Two sales there: its copy's version passes the edit's.
    take_there(other.app(), 150);
    take_there(other.app(), 100);

    if (here_first) run("database_sync_now_cmd");
    other.run(company_);
    run("database_sync_now_cmd");
    if (!here_first) other.run(company_);
    auto there = load_collection(other.db_dir(), kSchoolFeeInvoices);
    ASSERT_TRUE(there) << there.error();
    for (const json::array& invoices : {collection("school_fee_invoices"), *there}) {
      for (const json::value& stored : invoices) {
        if (text_of(stored, "_id") != invoice) continue;
        EXPECT_EQ(stored.at("amount").to_number<double>(), 600);
        EXPECT_EQ(stored.at("paidAmount").to_number<double>(), 250);
      }
    }
  }
  EXPECT_NEAR(outstanding(app_, company_), 700, 0.005);
}

// Next term entered again under a new id here, while the other device edits
// that term's advance invoice from its older copy: whichever copy a run
// keeps, the other device files it under the new id when it pulls the
// calendar, and this one takes that copy at its next run.
TEST_F(FeePaymentsOnTwoDevices, AnAdvanceInvoiceEditedThereFollowsACalendarSavedHere) {
  const std::string now_term = R"({"_id":"now","name":"This term","startDate":"2026-09-01","endDate":"2026-12-31"})";
  const auto save_calendar = [&](const std::string& next) {
    data("school_update_settings_cmd", R"({"input":{"academicCalendar":[)" + now_term + "," + next + "]}}");
  };
  save_calendar(R"({"_id":"next","name":"Next term","startDate":"2027-01-10","endDate":"2027-04-10"})");
  pupil_ = create_pupil_of_class(1000);
  const std::string invoice =
      text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil_ +
                                                  R"(","feeType":"tuition","amount":1000,"termId":"next"}})"),
              "_id");
  run("database_sync_now_cmd");
  SecondDevice other(app_);
  other.run(company_);

  save_calendar(R"({"_id":"again","name":"Next term","startDate":"2027-01-10","endDate":"2027-04-10"})");
  ASSERT_TRUE(update_fee_invoice(other.app(), organisation_caller(company_), invoice,
                                 json_of(R"({"description":"Term 1 fees in advance"})")));
  for (int round = 0; round < 3; ++round) {
    other.run(company_);
    run("database_sync_now_cmd");
  }
  auto there = load_collection(other.db_dir(), kSchoolFeeInvoices);
  ASSERT_TRUE(there) << there.error();
  for (const json::array& invoices : {collection("school_fee_invoices"), *there}) {
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(text_of(invoices[0], "termId"), "again");
  }
}

}  // namespace
}  // namespace oak::testing
