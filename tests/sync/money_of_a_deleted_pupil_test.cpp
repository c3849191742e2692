// Against the real test server, with school Elm on the same device and the
// same remote database: money the laptop takes for a pupil the office
// deletes, not knowing of the money, keeps the pupil on both devices with the
// money on its account, in either order of their runs; the run that keeps it
// names it. A pupil deleted once every device saw its money stays deleted.
#include <gtest/gtest.h>

#include "cash_office/cashier_transaction.hpp"
#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "school/fee_balances/students_with_balances.hpp"
#include "sync/engine/money_of_deleted_pupils.hpp"
#include "sync/engine/pupils_kept_for_money.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

class MoneyOfADeletedPupil : public SyncServerTest {
 protected:
  void TearDown() override {
    set_clock_offset_millis(0);
    SyncServerTest::TearDown();
  }
  // A school-fee sale, named as the till's page names the pupil.
  std::string sale(const std::string& pupil, double amount) const {
    return R"({"type":"sale","amount":)" + std::to_string(amount) + R"(,"paymentType":"Tuition Fees","studentId":")" +
           pupil + R"(","studentName":"Ada Moyo"})";
  }
  static bool holds(const json::array& records, const std::string& id) {
    return std::ranges::any_of(records, [&](const json::value& record) { return id_member(record, "_id") == id; });
  }
  static std::vector<std::string> kept_in(const json::value& ran) {
    std::vector<std::string> kept;
    for (const json::value& pupil : ran.at("keptPupils").as_array()) {
      kept.push_back(text_of(pupil, "studentId") + ": " + text_of(pupil, "reason"));
    }
    return kept;
  }
  // A pupil both devices hold, for whom the laptop then takes 50.
  std::string pupil_paid_on(SecondDevice& laptop) {
    const std::string pupil = create_pupil_of_class(0);
    run("database_sync_now_cmd");
    laptop.run(company_);
    const auto taken = create_cashier_transaction(laptop.app(), organisation_caller(company_), json_of(sale(pupil, 50)));
    EXPECT_TRUE(taken) << taken.error();
    return pupil;
  }
};

TEST_F(MoneyOfADeletedPupil, ThePupilStaysOnBothDevicesWithTheMoneyTakenForIt) {
  for (const bool laptop_runs_first : {false, true}) {
    SCOPED_TRACE(laptop_runs_first ? "laptop runs first" : "office runs first");
    SecondDevice laptop(app_);
    const std::string pupil = pupil_paid_on(laptop);
    data("school_delete_student_cmd", R"({"studentId":")" + pupil + "\"}");  // its balance reads 0 here

    const auto laptop_run = [&] {
      auto ran = run_sync(laptop.root(), company_, SyncDirection::full);
      EXPECT_TRUE(ran) << ran.error();
      return ran ? json::value(to_json(*ran)) : json::value();
    };
    std::vector<std::string> kept;
    const auto add = [&](const json::value& ran) {
      for (std::string& line : kept_in(ran)) kept.push_back(std::move(line));
    };
    if (laptop_runs_first) add(laptop_run());
    add(run("database_sync_now_cmd"));
    add(laptop_run());
    add(run("database_sync_now_cmd"));
    // The device that kept it says why.
    EXPECT_EQ(kept, std::vector<std::string>{pupil + ": " +
                                             std::string(laptop_runs_first ? kPupilNotDeleted : kPupilBroughtBack)});

    EXPECT_TRUE(holds(collection(kSchoolStudents), pupil));
    EXPECT_TRUE(holds(laptop.students(), pupil));
    const json::value balance = data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil + R"("})");
    EXPECT_NEAR(balance.at("credit").to_number<double>(), 50, 0.005);
  }
}

TEST_F(MoneyOfADeletedPupil, APupilDeletedAfterEveryDeviceSawItsMoneyStaysDeleted) {
  const std::string pupil = create_pupil_of_class(0);
  // Paid and handed back: money recorded, a balance of 0.
  data("finance_create_cashier_transaction_cmd", R"({"data":)" + sale(pupil, 50) + "}");
  data("finance_create_cashier_transaction_cmd",
       R"({"data":{"type":"refund","amount":50,"paymentType":"Tuition Fees","studentId":")" + pupil + R"("}})");
  run("database_sync_now_cmd");
  SecondDevice laptop(app_);
  laptop.run(company_);
  data("school_delete_student_cmd", R"({"studentId":")" + pupil + "\"}");
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(run("database_sync_now_cmd").at("keptPupils").as_array().empty());
    laptop.run(company_);
  }
  EXPECT_FALSE(holds(collection(kSchoolStudents), pupil));
  EXPECT_FALSE(holds(laptop.students(), pupil));
  // A device that first pulls now finds money every device saw: no pupil for it.
  SecondDevice fresh(app_);
  fresh.run(company_);
  EXPECT_FALSE(holds(fresh.students(), pupil));
}

// The laptop renames the pupil and takes money for it; two seconds later the
// office, knowing of neither, changes the pupil's last name and class and
// deletes it. The pupil comes back as the office's later copy on every
// device, in either order of their runs, with the laptop's money.
TEST_F(MoneyOfADeletedPupil, ThePupilComesBackAsTheLaterCopyItsDeleteKept) {
  const std::filesystem::path office = app_.data_root;
  const auto on = [&](const std::filesystem::path& device) { app_.data_root = device; };
  for (const bool laptop_runs_first : {false, true}) {
    SCOPED_TRACE(laptop_runs_first ? "laptop runs first" : "office runs first");
    set_clock_offset_millis(0);
    on(office);
    const std::string pupil = create_pupil_of_class(0);
    const std::string form = laptop_runs_first ? "Form 3" : "Form 2";
    const std::string klass =
        text_of(data("school_create_class_cmd", R"({"input":{"name":")" + form + R"(","feesPerTerm":0}})"), "_id");
    run("database_sync_now_cmd");
    const std::filesystem::path laptop = office.string() + "-laptop-" + (laptop_runs_first ? "1" : "0");
    std::filesystem::remove_all(laptop);
    std::filesystem::copy(office, laptop, std::filesystem::copy_options::recursive);
    on(laptop);
    data("school_update_student_cmd", R"({"studentId":")" + pupil + R"(","input":{"firstName":"Beatrice"}})");
    data("finance_create_cashier_transaction_cmd", R"({"data":)" + sale(pupil, 50) + "}");
    on(office);
    set_clock_offset_millis(2'000);
    data("school_update_student_cmd",
         R"({"studentId":")" + pupil + R"(","input":{"lastName":"Grant","classId":")" + klass + R"("}})");
    data("school_delete_student_cmd", R"({"studentId":")" + pupil + R"("})");

    std::vector<std::string> kept;
    const auto run_on = [&](const std::filesystem::path& device) {
      on(device);
      for (std::string& line : kept_in(run("database_sync_now_cmd"))) kept.push_back(std::move(line));
    };
    const std::filesystem::path first = laptop_runs_first ? laptop : office;
    const std::filesystem::path second = laptop_runs_first ? office : laptop;
    for (const std::filesystem::path& device : {first, second, first, second}) run_on(device);
    EXPECT_EQ(kept, std::vector<std::string>{pupil + ": " +
                                             std::string(laptop_runs_first ? kPupilNotDeleted : kPupilBroughtBack)});

    const auto expect_the_later_copy = [&](const json::value& student) {
      EXPECT_EQ(text_of(student, "firstName"), "Ada");
      EXPECT_EQ(text_of(student, "lastName"), "Grant");
      EXPECT_EQ(text_of(student, "classId"), klass);
    };
    for (const std::filesystem::path& device : {office, laptop}) {
      SCOPED_TRACE(device.string());
      on(device);
      expect_the_later_copy(data("school_get_student_cmd", R"({"studentId":")" + pupil + R"("})"));
      const json::value balance =
          data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil + R"("})");
      EXPECT_NEAR(balance.at("credit").to_number<double>(), 50, 0.005);
    }
    const json::array remote = remote_documents(kSchoolStudents);
    const auto copy = std::ranges::find_if(remote, [&](const json::value& record) { return id_member(record, "_id") == pupil; });
    ASSERT_NE(copy, remote.end());
    expect_the_later_copy(*copy);
    std::filesystem::remove_all(laptop);
  }
  on(office);
}

// The laptop plays a device of the previous release: it takes the money and
// its push writes the till record to the remote database, knowing nothing of
// deletion records. The office deleted the pupil, with a balance of 0 there.
TEST_F(MoneyOfADeletedPupil, MoneyADeviceKnowingNoDeletesTookForAPupilDeletedHereBringsItBack) {
  for (const bool delete_sent_first : {true, false}) {
    SCOPED_TRACE(delete_sent_first ? "the delete is sent first" : "the money is sent first");
    SecondDevice laptop(app_);
    const std::string pupil = pupil_paid_on(laptop);
    const auto push_the_money = [&] {
      auto till = load_collection(laptop.db_dir(), kCashierTransactions);
      ASSERT_TRUE(till) << till.error();
      for (const json::value& record : *till) {
        if (id_member(record, "studentId") == pupil) put_remote(kCashierTransactions, to_compact_json(record));
      }
    };
    data("school_delete_student_cmd", R"({"studentId":")" + pupil + R"("})");
    if (delete_sent_first) {
      EXPECT_TRUE(run("database_sync_now_cmd").at("keptPupils").as_array().empty());
      EXPECT_FALSE(holds(remote_documents(kSchoolStudents), pupil));
    }
    push_the_money();
    const json::value ran = run("database_sync_now_cmd");
    EXPECT_EQ(kept_in(ran), std::vector<std::string>{pupil + ": " + std::string(delete_sent_first ? kPupilPaidUnseen
                                                                                                  : kPupilNotDeleted)})
        << to_compact_json(ran);
    EXPECT_TRUE(std::ranges::any_of(list_sync_logs(app_.db_dir(), company_, 500), [&](const json::value& entry) {
      return entry.at("status") == "kept" && text_of(entry, "documentId") == pupil;
    }));
    run("database_sync_now_cmd");
    EXPECT_TRUE(holds(collection(kSchoolStudents), pupil));
    const json::value balance = data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil + R"("})");
    EXPECT_NEAR(balance.at("credit").to_number<double>(), 50, 0.005);
    // Sent back: every other device has it again.
    EXPECT_TRUE(holds(remote_documents(kSchoolStudents), pupil));
    SecondDevice third(app_);
    third.run(company_);
    EXPECT_TRUE(holds(third.students(), pupil));
    EXPECT_TRUE(run("database_sync_now_cmd").at("keptPupils").as_array().empty());
  }
}

// A deletion record of an earlier build keeps no copy of the pupil: money
// the previous release took for it stays in sight on Debtors, as the credit
// of a deleted pupil, on this device and on one that never held the pupil.
TEST_F(MoneyOfADeletedPupil, MoneyForAPupilWhoseDeleteKeptNoCopyStaysOnDebtors) {
  SecondDevice laptop(app_);
  const std::string pupil = pupil_paid_on(laptop);
  data("school_delete_student_cmd", R"({"studentId":")" + pupil + R"("})");
  run("database_sync_now_cmd");
  for (const json::value& deletion : remote_documents("sync_deletions")) {
    if (text_of(deletion, "documentId") != pupil) continue;
    json::object earlier = deletion.as_object();  // as an earlier build wrote it
    earlier.erase("record");
    earlier.erase("paymentsSeen");
    put_remote("sync_deletions", to_compact_json(earlier));
  }
  std::string name;
  auto till = load_collection(laptop.db_dir(), kCashierTransactions);
  ASSERT_TRUE(till) << till.error();
  for (const json::value& record : *till) {
    if (id_member(record, "studentId") != pupil) continue;
    name = text_of(record, "studentName");
    put_remote(kCashierTransactions, to_compact_json(record));  // the previous release's push
  }
  ASSERT_EQ(name, "Ada Moyo");

  const auto debtors_row = [&](const AppState& app, const std::string& school) -> std::optional<json::value> {
    auto list = students_with_balances(app, school);
    EXPECT_TRUE(list) << list.error();
    double paid = 0;
    std::optional<json::value> row;
    for (std::string_view text : list->elements) {
      const json::value student = json_of(text);
      paid += student.at("feeBalance").at("paidThisTerm").to_number<double>();
      if (text_of(student, "_id") == pupil) row = student;
    }
    // Collected is the pupils' payments, the deleted pupil's row included.
    auto totals = school_fee_totals(app, school);
    EXPECT_TRUE(totals) << totals.error();
    EXPECT_NEAR(totals->collected, paid, 0.005);
    return row;
  };
  const auto check = [&](const AppState& app, const json::value& ran, std::string_view device) {
    SCOPED_TRACE(device);
    const json::array& kept = ran.at("keptMoney").as_array();
    ASSERT_EQ(kept.size(), 1u) << to_compact_json(ran);
    EXPECT_EQ(text_of(kept[0], "studentId"), pupil);
    EXPECT_EQ(text_of(kept[0], "studentName"), name);
    EXPECT_EQ(text_of(kept[0], "reason"), kMoneyOfADeletedPupil);
    EXPECT_TRUE(ran.at("keptPupils").as_array().empty());
    EXPECT_TRUE(std::ranges::any_of(list_sync_logs(app.db_dir(), company_, 500), [&](const json::value& entry) {
      return entry.at("status") == "kept" && text_of(entry, "documentId") == pupil;
    }));
    const std::optional<json::value> row = debtors_row(app, company_);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->at("deleted"), true);
    EXPECT_EQ(text_of(*row, "studentName"), name);
    EXPECT_NEAR(row->at("feeBalance").at("credit").to_number<double>(), 50, 0.005);
    EXPECT_NEAR(row->at("feeBalance").at("paidThisTerm").to_number<double>(), 50, 0.005);
    EXPECT_FALSE(debtors_row(app, school_b_).has_value());  // the other school on the device
  };
  check(app_, run("database_sync_now_cmd"), "the deleting device");
  EXPECT_TRUE(run("database_sync_now_cmd").at("keptMoney").as_array().empty());  // named once
  SecondDevice third(app_);
  const auto ran_there = run_sync(third.root(), company_, SyncDirection::full);
  ASSERT_TRUE(ran_there) << ran_there.error();
  check(third.app(), json::value(to_json(*ran_there)), "a device that never held the pupil");
}

// The previous release took money for any pupil id: one no pupil of the
// school has held, and one of Elm's pupils on this shared device. Each run
// that brings it names it, once, with its log entry.
TEST_F(MoneyOfADeletedPupil, MoneyForAPupilIdTheSchoolNeverHeldIsNamed) {
  const std::string never = "aaaaaaaaaaaaaaaaaaaaaaaa";
  const std::string elms = "5f1e0a2b3c4d5e6f7a8b9c0d";
  json::array students = collection(kSchoolStudents);
  students.push_back(json_of(R"({"_id":")" + elms + R"(","orgId":")" + school_b_ + R"(","firstName":"Elm's"})"));
  ASSERT_TRUE(store_collection(app_.db_dir(), kSchoolStudents, students));
  SecondDevice laptop(app_);
  const std::string pupil = pupil_paid_on(laptop);
  auto till = load_collection(laptop.db_dir(), kCashierTransactions);
  ASSERT_TRUE(till) << till.error();
  int taken = 0;
  for (const json::value& record : *till) {
    if (id_member(record, "studentId") != pupil) continue;
    for (const std::string& other : {never, elms}) {
      json::object planted = record.as_object();  // the previous release's push
      planted["_id"] = "bbbbbbbbbbbbbbbbbbbbbbb" + std::to_string(++taken);
      planted["studentId"] = other;
      put_remote(kCashierTransactions, to_compact_json(planted));
    }
  }
  ASSERT_EQ(taken, 2);

  const auto check = [&](const AppState& app, const json::value& ran, std::string_view device) {
    SCOPED_TRACE(device);
    std::vector<std::string> kept;
    for (const json::value& money : ran.at("keptMoney").as_array()) {
      kept.push_back(text_of(money, "studentId") + ": " + text_of(money, "reason"));
    }
    const std::string reason(kMoneyOfNoPupil);
    EXPECT_EQ(kept, (std::vector<std::string>{elms + ": " + reason, never + ": " + reason})) << to_compact_json(ran);
    for (const std::string& id : {never, elms}) {
      EXPECT_EQ(std::ranges::count_if(list_sync_logs(app.db_dir(), company_, 500), [&](const json::value& entry) {
                  return entry.at("status") == "kept" && text_of(entry, "documentId") == id;
                }),
                1)
          << id;
    }
  };
  check(app_, run("database_sync_now_cmd"), "the shared device");
  EXPECT_TRUE(run("database_sync_now_cmd").at("keptMoney").as_array().empty());  // named once
  const auto ran_there = run_sync(laptop.root(), company_, SyncDirection::full);
  ASSERT_TRUE(ran_there) << ran_there.error();
  check(laptop.app(), json::value(to_json(*ran_there)), "the laptop");
}

}  // namespace
}  // namespace oak::testing
