// The benchmarks' grown school holds the figures a small one does: every
// pupil has the same history, so a pupil's balance, the balances list and
// the fee figures read per pupil as in a school of three, and the dashboard's
// counts and sums grow with the pupils. The correctness part of the
// benchmarks of a grown school, without their timings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/store_fixture.hpp"
#include "support/grown_school.hpp"
#include "upgrade/upgrade_data_folder.hpp"

namespace oak::testing {
namespace {

constexpr int kSmall = 3;
constexpr int kGrown = 60;
constexpr int kYears = 2;

struct School {
  AppState app;
  grown::GrownSchool grown;
  SessionState session;
  std::unique_ptr<Dispatcher> dispatcher;

  json::value data(std::string_view command, const std::string& args = "{}") {
    const CommandReply reply = dispatcher->dispatch(command, parse_json(args)->get_object());
    EXPECT_TRUE(reply.resolved) << command << ": " << reply.text;
    auto answer = parse_json(reply.text);
    EXPECT_TRUE(answer && answer->at("success") == true) << command << ": " << reply.text;
    return answer && answer->as_object().contains("data") ? answer->at("data") : json::value();
  }
};

class GrownSchoolTest : public StoreTest {
 protected:
  // A school of `pupils` in a folder of its own below this test's, after a start.
  std::unique_ptr<School> school_of(int pupils) {
    auto school = std::make_unique<School>();
    school->app.data_root = root_ / std::to_string(pupils);
    std::filesystem::create_directories(school->app.data_root);
    school->grown = grown::grow_school(school->app, pupils, kYears);
    upgrade_data_folder(school->app);
    school->dispatcher = std::make_unique<Dispatcher>(command_table(), &school->app, &school->session);
    const CommandReply signed_in = school->dispatcher->dispatch(
        "auth_login", json::object{{"identifier", "head@oak.example"}, {"password", "Grown-Passw0rd"}});
    EXPECT_TRUE(signed_in.resolved) << signed_in.text;
    return school;
  }
};

double number(const json::value& value, std::string_view key) { return value.at(key).to_number<double>(); }

// A pupil's balance as any pupil of the same history has it: its number left out.
json::value without_number(json::value balance) {
  balance.as_object().erase("studentNumber");
  return balance;
}

TEST_F(GrownSchoolTest, EveryPupilsFiguresAreThoseOfASmallSchoolAndTheTotalsGrowWithThePupils) {
  auto small = school_of(kSmall);
  auto grown = school_of(kGrown);
  const double scale = static_cast<double>(kGrown) / kSmall;

  const auto balance = [](School& school, const std::string& pupil) {
    return school.data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil + R"("})");
  };
  const json::value one = balance(*small, small->grown.pupils[0]);
  EXPECT_EQ(balance(*grown, grown->grown.pupils[0]), one);

  const json::value small_list = small->data("school_get_students_with_balances_cmd");
  const json::value grown_list = grown->data("school_get_students_with_balances_cmd");
  ASSERT_EQ(grown_list.as_array().size(), static_cast<std::size_t>(kGrown));
  for (std::size_t pupil = 0; pupil < grown_list.as_array().size(); ++pupil) {
    EXPECT_EQ(without_number(grown_list.as_array()[pupil].at("feeBalance")),
              without_number(small_list.as_array()[0].at("feeBalance")))
        << pupil;
  }
  EXPECT_EQ(grown->data("school_get_students_cmd").as_array().size(), static_cast<std::size_t>(kGrown));

  const json::value small_stats = small->data("fees_get_stats_cmd");
  const json::value grown_stats = grown->data("fees_get_stats_cmd");
  for (const auto& [key, value] : small_stats.as_object()) {
    if (!value.is_number() || key == "classesWithFees") continue;  // the one class either way
    EXPECT_NEAR(grown_stats.at(key).to_number<double>(), value.to_number<double>() * scale, 0.01) << key;
  }

  const json::value small_board = small->data("school_get_dashboard_stats_cmd");
  const json::value grown_board = grown->data("school_get_dashboard_stats_cmd");
  for (const char* key : {"totalStudents", "activeStudents", "schoolPayments", "feesThisMonth", "feesToday",
                          "attendanceToday", "attendancePresent"}) {
    EXPECT_NEAR(number(grown_board, key), number(small_board, key) * scale, 0.01) << key;
  }
  EXPECT_GT(number(grown_board, "attendanceToday"), 0);
  EXPECT_GT(number(grown_board, "schoolPayments"), 0);
  for (std::size_t month = 0; month < 6; ++month) {
    EXPECT_NEAR(number(grown_board.at("feeTrend").as_array()[month], "collected"),
                number(small_board.at("feeTrend").as_array()[month], "collected") * scale, 0.01);
  }
}

}  // namespace
}  // namespace oak::testing
