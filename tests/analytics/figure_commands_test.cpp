// The five figure commands through the command table: the module each needs,
// the caller's own school whatever `orgId` says, the staff figures from the
// school's own records, the input's reading and a collection that cannot be
// read.
#include "analytics/analytics_test_support.hpp"
#include "payroll/payroll_fixture.hpp"

namespace oak::testing {
namespace {

using FigureCommands = PayrollTest;

// Signing in with only the hr module must be refused by these four, and each of them reads at
// least one of the two collections damaged in the last test. The staff command is kept out because
// it needs the hr module instead.
const char* const kFinanceFigureCommands[] = {
    "analytics_get_finance_analytics_cmd", "analytics_get_overview_analytics_cmd",
    "analytics_get_marketing_analytics_cmd", "analytics_get_inventory_and_pos_analytics_cmd"};

TEST_F(FigureCommands, StaffFiguresNeedHrAndTheOthersFinance) {
  // The two employees are the owner and this member, so a "2" shows that the hr module alone opens
  // the staff figures.
  sign_in_member_with(R"(["hr"])");
  EXPECT_EQ(data("analytics_get_hr_analytics_cmd").at("employees").at("employees"), "2");
  for (const char* command : kFinanceFigureCommands) {
    EXPECT_EQ(error(command), "Access denied: you are not assigned the finance module") << command;
  }
  // The member's id is taken from the stored join request, since the modules command names the
  // member by `userId`.
  const std::string member_id = text_of(collection("join_requests")[0], "userId");
  // The modules are changed from the owner's session. The member then signs in again, so both
  // directions are checked on one account: hr without finance, then finance without hr.
  sign_in("head@oak.example", "pw-owner");
  answer("users_update_allowed_modules_cmd",
         R"({"input":{"userId":")" + member_id + R"(","allowedModules":["finance"]}})");
  sign_in("clerk@oak.example", "pw-member");
  EXPECT_EQ(error("analytics_get_hr_analytics_cmd"), "Access denied: you are not assigned the hr module");
  for (const char* command : kFinanceFigureCommands) EXPECT_TRUE(answer(command).at("success") == true) << command;

  // With no session the answer is "Not signed in" rather than a module refusal.
  answer("auth_logout");
  EXPECT_EQ(error("analytics_get_overview_analytics_cmd"), "Not signed in");
}

TEST_F(FigureCommands, StaffFiguresCountTheSchoolsOwnLeaveRequestsAndMembers) {
  sign_in_as_member();  // joined today, as the owner did
  sign_in("head@oak.example", "pw-owner");
  // Two of the five records count: "Pending" and lower-case "approved" fail the exact status, and
  // the last "Approved" belongs to another school.
  put_collection("leave_requests", R"([{"orgId":")" + company_ + R"(","status":"Approved"},)"
                                   R"({"orgId":")" + company_ + R"(","status":"Pending"},)"
                                   R"({"orgId":")" + company_ + R"(","status":"Approved"},)"
                                   R"({"orgId":")" + company_ + R"(","status":"approved"},)"
                                   R"({"orgId":"elsewhere","status":"Approved"}])");
  // No tasks are kept: interviews and training show none.
  EXPECT_EQ(to_compact_json(data("analytics_get_hr_analytics_cmd")),
            R"({"employees":{"employees":"2","newHires":"2","openPositions":null,"employeesProgress":1,)"
            R"("newHiresProgress":20,"positionsProgress":null},"activities":{"interviewsScheduled":null,)"
            R"("leavesApproved":"2","trainingSessions":null,"interviewsProgress":null,"leavesProgress":2,)"
            R"("trainingProgress":null}})");
  // Approved leaves are those the leave requests list as "Approved".
  EXPECT_EQ(data("payroll_get_leave_requests_by_status_cmd",
                 R"({"orgId":")" + company_ + R"(","status":"Approved"})").as_array().size(), 2u);

  // A sign-in rebuilds the member's document but keeps when they joined.
  json::array users = collection("users");
  // Moving the clerk's joining date to 2020 puts it outside the thirty days of new hires, while
  // the owner's stays inside.
  for (json::value& user : users) {
    if (text_of(user, "email") == "clerk@oak.example") user.as_object()["createdAt"] = "2020-01-01T00:00:00.000Z";
  }
  put_collection("users", to_compact_json(json::value(users)));
  // The clerk's sign-in is what rebuilds the document; the owner's follows because the figures are
  // read from that session. Had the rebuild stamped a fresh `createdAt`, new hires would be 2
  // again instead of 1.
  sign_in("clerk@oak.example", "pw-member");
  sign_in("head@oak.example", "pw-owner");
  EXPECT_EQ(data("analytics_get_hr_analytics_cmd").at("employees").at("newHires"), "1");
  for (const json::value& user : collection("users")) {
    if (text_of(user, "email") == "clerk@oak.example") {
      EXPECT_EQ(text_of(user, "createdAt"), "2020-01-01T00:00:00.000Z");
    }
  }
}

TEST_F(FigureCommands, AnotherSchoolsIdStillGivesTheCallersFigures) {
  // The two totals are far apart on purpose: 990.00 would mean the named school was read, and
  // 1000.00 that both were.
  put_collection("invoices", R"([{"orgId":")" + company_ + R"(","status":"paid","total":10},)"
                             R"({"orgId":"elsewhere","status":"paid","total":990}])");
  // Accepted forms of the input: absent, null, an object, and a list holding a text or null. None
  // of them changes whose records are summed.
  for (const char* args : {R"({})", R"({"input":null})", R"({"input":{"orgId":"elsewhere"}})",
                           R"({"input":["elsewhere"]})", R"({"input":[null]})"}) {
    EXPECT_EQ(data("analytics_get_finance_analytics_cmd", args).at("revenue").at("invoiceRevenue"), "10.00") << args;
    EXPECT_EQ(data("analytics_get_overview_analytics_cmd", args).at("revenue"), 10.0) << args;
  }
  // Wrongly typed input is rejected rather than ignored: a number as `orgId`, a bare text, and a
  // list holding a number.
  for (const char* args : {R"({"input":{"orgId":5}})", R"({"input":"elsewhere"})", R"({"input":[1]})"}) {
    EXPECT_FALSE(rejection("analytics_get_finance_analytics_cmd", args).empty()) << args;
  }
}

TEST_F(FigureCommands, AnUnreadableCollectionFailsTheFiguresInsteadOfZeroingThem) {
  // Two collections are needed to reach all four commands: the marketing figures use expenses but
  // no orders, and the stock figures use orders but no expenses.
  damage_collection(app_, "pos_orders");
  damage_collection(app_, "expenses");
  for (const char* command : kFinanceFigureCommands) EXPECT_FALSE(error(command).empty()) << command;
  EXPECT_TRUE(answer("analytics_get_hr_analytics_cmd").at("success") == true);  // reads neither
}

}  // namespace
}  // namespace oak::testing
