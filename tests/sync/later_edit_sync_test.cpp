// Two devices of one school edit one record from the same copy (equal
// versions): the later edit is kept on both after one round, in either order
// of their runs, whether it is still in a device's queue or not. So for an
// invoice's amount and for a register correction, which content alone would
// otherwise decide, and of an invoice whose figures the till rewrote after
// the earlier edit.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cash_office/cashier_transaction.hpp"
#include "core/clock.hpp"
#include "school/attendance/attendance_register.hpp"
#include "school/fees/fee_invoices.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

class LaterEdit : public SyncServerTest {
 protected:
  void TearDown() override {
    set_clock_offset_millis(0);
    SyncServerTest::TearDown();
  }
  // A pupil with a tuition invoice of 40, both sent to the remote: {pupil, invoice}.
  std::pair<std::string, std::string> synced_invoice_of_40() {
    const std::string pupil = create_pupil_of_class(0);
    const std::string invoice =
        text_of(data("fees_create_invoice_cmd", R"({"input":{"studentId":")" + pupil +
                                                    R"(","feeType":"tuition","amount":40,"dueDate":"2030-01-01"}})"),
                "_id");
    run("database_sync_now_cmd");
    return {pupil, invoice};
  }
  static json::value member_of(const json::array& records, const std::string& id, std::string_view key) {
    for (const json::value& record : records) {
      if (record.at("_id") == json::value(id)) return record.at(key);
    }
    return nullptr;
  }
};

// How the round goes: which device edits first (the earlier edit), and which runs first.
struct Order {
  bool laptop_edits_first;
  bool laptop_runs_first;
};
constexpr Order kOrders[] = {{true, false}, {true, true}, {false, false}, {false, true}};

TEST_F(LaterEdit, TheLaterEditOfAnInvoiceIsKeptOnBothDevicesAfterOneRound) {
  for (const Order& order : kOrders) {
    SCOPED_TRACE(std::string(order.laptop_edits_first ? "laptop edits first" : "office edits first") +
                 (order.laptop_runs_first ? ", laptop runs first" : ", office runs first"));
    const auto [pupil, invoice] = synced_invoice_of_40();
    SecondDevice laptop(app_);
    laptop.run(company_);

    const auto edit_here = [&](int amount) {
      data("fees_update_invoice_cmd",
           R"({"invoiceId":")" + invoice + R"(","input":{"amount":)" + std::to_string(amount) + "}}");
    };
    const auto edit_there = [&](int amount) {
      const auto edited = update_fee_invoice(laptop.app(), organisation_caller(company_), invoice,
                                             json_of(R"({"amount":)" + std::to_string(amount) + "}"));
      ASSERT_TRUE(edited) << edited.error();
    };
    // The earlier edit (50) a minute before the later one (60), each from the copy both hold.
    set_clock_offset_millis(60'000);
    order.laptop_edits_first ? edit_there(50) : edit_here(50);
    set_clock_offset_millis(120'000);
    order.laptop_edits_first ? edit_here(60) : edit_there(60);

    if (order.laptop_runs_first) laptop.run(company_);
    run("database_sync_now_cmd");
    laptop.run(company_);
    if (!order.laptop_runs_first) run("database_sync_now_cmd");

    EXPECT_EQ(member_of(collection("school_fee_invoices"), invoice, "amount"), json::value(60));
    EXPECT_EQ(member_of(*load_collection(laptop.db_dir(), kSchoolFeeInvoices), invoice, "amount"), json::value(60));
    set_clock_offset_millis(0);
  }
}

TEST_F(LaterEdit, TheLaterEditOfAnInvoiceIsKeptThoughTheTillRewroteTheEarliersFigures) {
  for (const bool laptop_runs_first : {false, true}) {
    SCOPED_TRACE(laptop_runs_first ? "laptop runs first" : "office runs first");
    const auto [pupil, invoice] = synced_invoice_of_40();
    SecondDevice laptop(app_);
    laptop.run(company_);
    // The laptop edits, then its till pays into the invoice (a write of its
    // figures alone); the office edits later.
    set_clock_offset_millis(60'000);
    ASSERT_TRUE(update_fee_invoice(laptop.app(), organisation_caller(company_), invoice, json_of(R"({"amount":50})")));
    ASSERT_TRUE(create_cashier_transaction(laptop.app(), organisation_caller(company_),
                                           json_of(R"({"type":"sale","amount":10,"paymentType":"Tuition Fees",)"
                                                   R"("studentId":")" + pupil + R"("})")));
    set_clock_offset_millis(120'000);
    data("fees_update_invoice_cmd", R"({"invoiceId":")" + invoice + R"(","input":{"amount":60}})");

    if (laptop_runs_first) laptop.run(company_);
    run("database_sync_now_cmd");
    laptop.run(company_);
    if (!laptop_runs_first) run("database_sync_now_cmd");

    EXPECT_EQ(member_of(collection("school_fee_invoices"), invoice, "amount"), json::value(60));
    EXPECT_EQ(member_of(*load_collection(laptop.db_dir(), kSchoolFeeInvoices), invoice, "amount"), json::value(60));
    EXPECT_NEAR(member_of(collection("school_fee_invoices"), invoice, "paidAmount").to_number<double>(), 10, 0.005);
    set_clock_offset_millis(0);
  }
}

TEST_F(LaterEdit, TheLaterCorrectionOfAMarkIsKeptOnBothDevicesAfterOneRound) {
  const std::string pupil = create_pupil_of_class(0);
  int day = 1;
  for (const Order& order : kOrders) {
    SCOPED_TRACE(std::string(order.laptop_edits_first ? "laptop corrects first" : "office corrects first") +
                 (order.laptop_runs_first ? ", laptop runs first" : ", office runs first"));
    const std::string date = "2026-02-0" + std::to_string(day++);
    const auto mark = [&](std::string_view status) {
      return R"({"input":{"studentId":")" + pupil + R"(","date":")" + date + R"(","status":")" + std::string(status) +
             R"("}})";
    };
    const std::string id = text_of(data("attendance_upsert_cmd", mark("present")), "_id");
    run("database_sync_now_cmd");
    SecondDevice laptop(app_);
    laptop.run(company_);

    // "late" sorts after "absent": the content would pick the earlier correction.
    const auto correct_there = [&](std::string_view status) {
      const auto corrected = upsert_attendance(laptop.app(), organisation_caller(company_),
                                               json_of(mark(status)).at("input"));
      ASSERT_TRUE(corrected) << corrected.error();
    };
    set_clock_offset_millis(60'000);
    if (order.laptop_edits_first) {
      correct_there("late");
      set_clock_offset_millis(120'000);
      data("attendance_upsert_cmd", mark("absent"));
    } else {
      data("attendance_upsert_cmd", mark("late"));
      set_clock_offset_millis(120'000);
      correct_there("absent");
    }
    const std::string later = "absent";

    if (order.laptop_runs_first) laptop.run(company_);
    run("database_sync_now_cmd");
    laptop.run(company_);
    if (!order.laptop_runs_first) run("database_sync_now_cmd");

    EXPECT_EQ(member_of(collection("school_attendance"), id, "status"), json::value(later));
    EXPECT_EQ(member_of(*load_collection(laptop.db_dir(), kSchoolAttendance), id, "status"), json::value(later));
    set_clock_offset_millis(0);
  }
}

}  // namespace
}  // namespace oak::testing
