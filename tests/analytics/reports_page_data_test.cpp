// The reports page data: one small school at a fixed clock, checked whole
// with its key order, then the command's gate, input and failure rules
// through the command table.
#include "analytics/analytics_test_support.hpp"
#include "analytics/reports_page_data.hpp"
#include "json/json_writer.hpp"
#include "payroll/payroll_fixture.hpp"
#include "support/envelope_checks.hpp"

namespace oak::testing {
namespace {

// Holds one set of school records and checks the figures that the reports page draws from them.
// The first tests pass the records straight to reports_page_data with a chosen clock, range and
// term, so each sum can be worked out by hand; the later ones store records in a school and call
// the command, which adds sign-in, module access and input parsing. The rows mix counted and
// uncounted cases on purpose, and several tests share them, so changing one row shifts the
// expected values in more than one test.
struct SmallSchool {
  // Over thirty days just the first student is new: the next two were created before 17 May, and
  // the last has a date without a time, which does not read as an instant. All four still count in
  // the total.
  json::array students = array_of(R"([
    {"createdAt":"2025-06-02T09:00:00Z"},
    {"status":"active","createdAt":"2025-04-10T09:00:00Z"},
    {"status":"Active","createdAt":"2024-12-01T09:00:00Z"},
    {"status":"graduated","date":"2025-06-01"}])");
  json::array classes = array_of(R"([{},{}])");
  // Four marks lie in the thirty days, and the April one falls outside. The excused mark counts as
  // a mark but not in the rate, which is 2 present of 3, or 67 after rounding.
  json::array attendance = array_of(R"([
    {"status":"present","date":"2025-06-10","createdAt":"2025-06-10T07:00:00Z"},
    {"status":"present","createdAt":"2025-06-11T07:00:00Z"},
    {"status":"absent","createdAt":"2025-06-12T07:00:00Z"},
    {"status":"excused","createdAt":"2025-06-12T07:00:00Z"},
    {"status":"present","createdAt":"2025-04-01T07:00:00Z"}])");
  // The admission without a status appears in the mix as "unknown".
  json::array admissions = array_of(R"([{"status":"pending"},{"status":"waitlisted"},{},{"status":"pending"}])");
  json::array discipline = array_of(R"([{"status":"open"},{"status":"resolved"}])");
  json::array assets = array_of(R"([{}])");
  json::array users = array_of(R"([{},{},{}])");
  // The first five rows make up the thirty-day fees: 40 + 60 - 15 + 100 + 100 = 285. The other
  // three are left out, one for its March date, one because it is no school payment and one for
  // its type "gift". The two tuition rows share a method, so the mix shows them as count 2 and
  // amount 40 - 15 = 25.
  json::array transactions = array_of(R"([
    {"paymentTypeId":"tuition-fees","amount":-40,"type":"sale","createdAt":"2025-06-05T10:00:00Z"},
    {"paymentType":"Transport","paymentTypeId":"transport","amount":"60","type":"sale","createdAt":"2025-06-06T10:00:00Z"},
    {"paymentTypeId":"tuition-fees","amount":15,"type":"refund","createdAt":"2025-06-07T10:00:00Z"},
    {"isSchoolPayment":true,"amount":100,"type":"deposit","createdAt":"2025-06-08T10:00:00Z"},
    {"paymentType":"Uniform","paymentTypeId":"uniform-fee","amount":100,"type":"sale","createdAt":"2025-06-09T10:00:00Z"},
    {"paymentTypeId":"tuition-fees","amount":500,"type":"sale","createdAt":"2025-03-01T10:00:00Z"},
    {"paymentTypeId":"general-sale","amount":999,"createdAt":"2025-06-08T10:00:00Z"},
    {"isSchoolPayment":true,"amount":77,"type":"gift","createdAt":"2025-06-08T10:00:00Z"}])");

  // The order here must follow the fields of ReportsCollections. All eight are plain JSON arrays,
  // so two swapped ones would still compile and feed the wrong figures.
  ReportsCollections records() const {
    return {students, classes, attendance, admissions, discipline, assets, users, transactions};
  }
};

// Comparing the written text, not the values, also fixes the key order and the kind of each
// number: 285.0 and 0.0 are doubles, while 0 is an integer.
TEST(ReportsPageData, ASmallSchoolOverThirtyDays) {
  const SmallSchool school;
  // No range is given, and the answer names the one used instead, "30d".
  const json::object answer =
      reports_page_data(school.records(), std::nullopt, utc("2025-06-15T12:00:00"), AcademicTerm{});
  // Fee money is signed: the refund of 15 lowers the sums; the tuition
  // payment of -40 (a sale) counts its size.
  EXPECT_EQ(to_compact_json(answer),
            R"({"range":"30d","summary":{"students":4,"activeStudents":2,"classes":2,"staff":3,)"
            R"("feesCollected":285.0,"attendanceRate":67.0,"attendancePresent":2,"attendanceAbsent":1,)"
            R"("attendanceLate":0,"pendingAdmissions":2,"openDiscipline":1,"assets":1,"posRevenue":285.0,)"
            R"("posOrders":5,"financeRevenue":285.0,"expenses":0,"netIncome":285.0,"inventoryItems":1,)"
            R"("lowStock":0,"outOfStock":0},"trend":[)"
            R"({"label":"May 25","feesCollected":0.0,"newStudents":0,"attendanceMarks":0,"posRevenue":0,"financeRevenue":0.0,"expenses":0},)"
            R"({"label":"Jun 25","feesCollected":285.0,"newStudents":1,"attendanceMarks":4,"posRevenue":0,"financeRevenue":285.0,"expenses":0}],)"
            // Uniform and the unnamed payment tie at 100: byte order decides.
            R"("feeMix":[{"method":"Uniform","count":1,"amount":100.0},{"method":"other","count":1,"amount":100.0},)"
            R"({"method":"Transport","count":1,"amount":60.0},{"method":"tuition-fees","count":2,"amount":25.0}],)"
            R"("admissionsMix":[{"status":"pending","count":2},{"status":"unknown","count":1},{"status":"waitlisted","count":1}],)"
            R"("attendanceBreakdown":{"present":2,"absent":1,"late":0},"topProducts":[],)"
            R"("paymentMix":[{"method":"Uniform","count":1,"amount":100.0},{"method":"other","count":1,"amount":100.0},)"
            R"({"method":"Transport","count":1,"amount":60.0},{"method":"tuition-fees","count":2,"amount":25.0}]})");
}

// With a term that starts after today the window is empty, so fees, orders and rate are zero and
// the lists are empty, while the student count stays at 4. The empty rate also shows that no marks
// gives 0.0 and not a division by zero.
TEST(ReportsPageData, WindowedFiguresFollowThePeriodAndAllTimeCountsDoNot) {
  const SmallSchool school;
  const std::int64_t now = utc("2025-06-15T12:00:00");
  AcademicTerm upcoming{.start_ms = utc("2025-09-01T00:00:00"), .end_ms = utc("2025-12-01T00:00:00")};
  const json::object later = reports_page_data(school.records(), "term", now, upcoming);
  const json::object& summary = later.at("summary").as_object();
  EXPECT_EQ(later.at("range"), "term");
  EXPECT_EQ(summary.at("feesCollected"), 0.0);
  EXPECT_EQ(summary.at("posOrders"), 0);
  EXPECT_EQ(summary.at("attendanceRate"), 0.0);
  EXPECT_EQ(summary.at("students"), 4);
  EXPECT_EQ(later.at("feeMix").as_array().size(), 0u);
  EXPECT_EQ(later.at("trend").as_array().size(), 0u);  // the term has not begun

  // Seven days back from 15 June begin on the 9th, which cuts off the payments of the 5th to the
  // 8th but keeps the present marks of the 10th and 11th.
  const json::object seven = reports_page_data(school.records(), "7d", now, AcademicTerm{});
  EXPECT_EQ(seven.at("summary").at("feesCollected"), 100.0);  // from 9 June: the uniform payment only
  EXPECT_EQ(seven.at("summary").at("attendancePresent"), 2);

  // An unknown range is echoed back as it was given, yet its figures are those of thirty days.
  const json::object odd = reports_page_data(school.records(), "1y", now, AcademicTerm{});
  EXPECT_EQ(odd.at("range"), "1y");
  EXPECT_EQ(odd.at("summary"), reports_page_data(school.records(), "30d", now, AcademicTerm{}).at("summary"));
}

// The trend holds the period the file is named after: the months of the
// window and only what lies in it, so its fees add up to the summary's.
TEST(ReportsPageData, TheTrendAddsUpToTheWindowedFigures) {
  const SmallSchool school;
  const std::int64_t now = utc("2025-06-15T12:00:00");
  // The four ranges give different totals, 100, 285, 785 and 785, because the March payment of 500
  // enters with 90d. A trend fixed to one span of months could therefore not pass them all.
  for (const char* range : {"7d", "30d", "90d", "12m"}) {
    const json::object answer = reports_page_data(school.records(), std::string_view(range), now, AcademicTerm{});
    double trend_fees = 0;
    for (const json::value& bucket : answer.at("trend").as_array()) trend_fees += bucket.at("feesCollected").as_double();
    // The two sums may add the same amounts in a different order, so they are compared with a
    // small tolerance.
    EXPECT_NEAR(trend_fees, answer.at("summary").at("feesCollected").as_double(), 1e-9) << range;
  }
}

// The text "inf" reads as an infinite amount, and JSON has no way to write one. The sum and the
// mix must both turn it into null so that the answer stays valid JSON.
TEST(ReportsPageData, AnAmountThatIsNoFiniteNumberIsWrittenAsNull) {
  const json::array none;
  const json::array transactions =
      array_of(R"([{"paymentTypeId":"tuition-fees","amount":"inf","type":"sale","createdAt":"2025-06-05T10:00:00Z"}])");
  // Transactions take the last of the eight places; the rest are empty, which the page has to
  // accept.
  const ReportsCollections records{none, none, none, none, none, none, none, transactions};
  const json::object answer = reports_page_data(records, "30d", utc("2025-06-15T12:00:00"), AcademicTerm{});
  const std::string text = to_compact_json(answer);
  EXPECT_NE(text.find(R"("feesCollected":null)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("amount":null)"), std::string::npos) << text;
}

// A pupil's mark of no class beside its class's mark of the day is one mark.
TEST(ReportsPageData, APupilIsCountedOnceADay) {
  const json::array none;
  // On 10 June the mark with a class wins over the later one without, so the day counts as
  // present. On the 11th the mark without a class stands alone and counts as absent, giving one of
  // each.
  const json::array attendance = array_of(R"([
    {"studentId":"p1","classId":"c1","status":"present","date":"2025-06-10","createdAt":"2025-06-10T07:00:00Z"},
    {"studentId":"p1","status":"absent","date":"2025-06-10","createdAt":"2025-06-10T08:00:00Z"},
    {"studentId":"p1","status":"absent","date":"2025-06-11","createdAt":"2025-06-11T08:00:00Z"}])");
  const ReportsCollections records{none, none, attendance, none, none, none, none, none};
  const json::object answer = reports_page_data(records, "30d", utc("2025-06-15T12:00:00"), AcademicTerm{});
  EXPECT_EQ(answer.at("summary").at("attendancePresent"), 1);
  EXPECT_EQ(answer.at("summary").at("attendanceAbsent"), 1);
}

using ReportsCommand = PayrollTest;

TEST_F(ReportsCommand, ReadsOnlyTheCallersSchool) {
  // One student belongs to the caller's school and two to another, so a total of 1 shows that the
  // others were filtered out.
  put_collection("school_students", R"([{"orgId":")" + company_ + R"("},{"orgId":"elsewhere"},{"orgId":"elsewhere"}])");
  // All these shapes mean the default range: no input, null, an empty object, a null range, or a
  // list holding null. The last one names another school, which must not change whose records are
  // read.
  for (const char* args : {R"({})", R"({"input":null})", R"({"input":{}})", R"({"input":{"range":null}})",
                           R"({"input":[null]})", R"({"input":{"orgId":"elsewhere"}})"}) {
    const json::value answer = data("analytics_get_reports_page_data_cmd", args);
    EXPECT_EQ(answer.at("range"), "30d") << args;
    EXPECT_EQ(answer.at("summary").at("students"), 1) << args;
  }
  // The input may also be a list with the range as its one element. Twelve months start on the
  // first of the same month a year earlier and so touch 13 months.
  EXPECT_EQ(data("analytics_get_reports_page_data_cmd", R"({"input":["12m"]})").at("trend").as_array().size(), 13u);
}

// Wrong shapes reject the call itself, unlike the failures below, which come back as an error in
// an answer. A list of two ranges is refused too; the second is not quietly dropped.
TEST_F(ReportsCommand, MalformedInputRejectsTheCall) {
  for (const char* args : {R"({"input":5})", R"({"input":"30d"})", R"({"input":{"range":7}})",
                           R"({"input":["7d","30d"]})"}) {
    EXPECT_FALSE(rejection("analytics_get_reports_page_data_cmd", args).empty()) << args;
  }
}

// A collection that cannot be read must fail the whole page and not count as empty, or the figures
// would look real but be too low.
TEST_F(ReportsCommand, FailuresAreFailures) {
  damage_collection(app_, "school_attendance");
  EXPECT_FALSE(error("analytics_get_reports_page_data_cmd").empty());
  // The attendance records are still damaged here, yet the message is about the session: sign-in
  // is checked before any records are read.
  answer("auth_logout");
  EXPECT_EQ(error("analytics_get_reports_page_data_cmd"), "Not signed in");
}

// Holding some module is not enough: "fees" and "audit" are refused, while "dashboard" and
// "reports" each open the page by themselves.
TEST_F(ReportsCommand, NeedsTheReportsModuleWhichTheDashboardAndReportsDepartmentsGrant) {
  sign_in_member_with(R"(["fees"])");
  EXPECT_EQ(error("analytics_get_reports_page_data_cmd"), "Access denied: you are not assigned the reports module");
  // The member's id is taken from their join request, since the module update below addresses a
  // user by id.
  const std::string member_id = text_of(collection("join_requests")[0], "userId");
  for (const auto& [modules, allowed] : {std::pair{R"(["dashboard"])", true}, {R"(["reports"])", true},
                                          {R"(["audit"])", false}}) {
    // Each round signs in twice: the owner sets the modules, then the member makes the call under
    // the new set. Without the second sign-in the owner's own access would be tested.
    sign_in("head@oak.example", "pw-owner");
    answer("users_update_allowed_modules_cmd",
           R"({"input":{"userId":")" + member_id + R"(","allowedModules":)" + modules + "}}");
    sign_in("clerk@oak.example", "pw-member");
    EXPECT_EQ(answer("analytics_get_reports_page_data_cmd").at("success"), allowed) << modules;
  }
}

}  // namespace
}  // namespace oak::testing
