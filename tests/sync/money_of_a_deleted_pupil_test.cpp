// Against the real test server, with school Elm on the same device and the
// same remote database: money the laptop takes for a pupil the office
// deletes, not knowing of the money, keeps the pupil on both devices with the
// money on its account, in either order of their runs; the run that keeps it
// names it. A pupil deleted once every device saw its money stays deleted.
#include <gtest/gtest.h>

#include "cash_office/cashier_transaction.hpp"
#include "json/json_members.hpp"
#include "sync/engine/pupils_kept_for_money.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

class MoneyOfADeletedPupil : public SyncServerTest {
 protected:
  std::string sale(const std::string& pupil, double amount) const {
    return R"({"type":"sale","amount":)" + std::to_string(amount) + R"(,"paymentType":"Tuition Fees","studentId":")" +
           pupil + R"("})";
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
};

TEST_F(MoneyOfADeletedPupil, ThePupilStaysOnBothDevicesWithTheMoneyTakenForIt) {
  for (const bool laptop_runs_first : {false, true}) {
    SCOPED_TRACE(laptop_runs_first ? "laptop runs first" : "office runs first");
    const std::string pupil = create_pupil_of_class(0);
    run("database_sync_now_cmd");
    SecondDevice laptop(app_);
    laptop.run(company_);

    const auto taken = create_cashier_transaction(laptop.app(), organisation_caller(company_), json_of(sale(pupil, 50)));
    ASSERT_TRUE(taken) << taken.error();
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
}

}  // namespace
}  // namespace oak::testing
