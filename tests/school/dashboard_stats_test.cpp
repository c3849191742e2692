/*
 * Checks the figures on a school's dashboard, which one call computes from many collections for
 * one organisation and one given instant. An empty school gives zeros and default levels, a seeded
 * one shows which records each figure counts, and smaller tests cover repeated attendance marks
 * and rounding of sums. The last test requires an unreadable collection to fail the whole call, so
 * that missing data is not mistaken for none. "Today" and "this month" are taken from kJan15_2025.
 */
#include "school/dashboard/dashboard_stats.hpp"

#include "school_fixture.hpp"

namespace oak {
namespace {

using testing::keys_of;
using testing::parse;

constexpr std::int64_t kJan15_2025 = 1736935200000;  // 2025-01-15T10:00:00Z

class Dashboard : public testing::SchoolStoreTest {
 protected:
  // A failed call is reported with its error and gives an empty object, so the caller's first
  // lookup of a key fails instead of reading a result that is not there.
  json::object stats() {
    auto figures = dashboard_stats(app_, "org1", kJan15_2025);
    EXPECT_TRUE(figures) << (figures ? "" : figures.error());
    return figures ? *figures : json::object();
  }
};

TEST_F(Dashboard, AnEmptyOrganisation) {
  const json::object s = stats();
  EXPECT_EQ(keys_of(s), (std::vector<std::string>{"totalStudents",     "activeStudents",
                                                  "classCount",        "staffCount",
                                                  "schoolPayments",    "feesThisMonth",
                                                  "feesToday",         "attendanceToday",
                                                  "attendancePresent", "attendanceAbsent",
                                                  "attendanceLate",    "pendingAdmissions",
                                                  "openDiscipline",    "healthRecords",
                                                  "securityToday",     "assetsCount",
                                                  "enabledLevels",     "institutionName",
                                                  "byLevel",           "enrollmentTrend",
                                                  "feeTrend",          "asOf"}));
  // With no settings stored the three levels are all reported, and the institution name is present
  // as null rather than left out. The trends cover six months ending with the current one, so from
  // January 2025 they reach back over the new year to August 2024.
  EXPECT_EQ(s.at("totalStudents").as_int64(), 0);
  EXPECT_EQ(s.at("feesThisMonth").as_double(), 0);
  EXPECT_TRUE(s.at("institutionName").is_null());
  EXPECT_EQ(s.at("byLevel"), parse(R"([{"level":"primary","students":0,"classes":0},
      {"level":"high_school","students":0,"classes":0},{"level":"tertiary","students":0,"classes":0}])"));
  EXPECT_EQ(s.at("enrollmentTrend"), parse(R"([{"month":"Aug","monthKey":"2024-08","students":0},
      {"month":"Sep","monthKey":"2024-09","students":0},{"month":"Oct","monthKey":"2024-10","students":0},
      {"month":"Nov","monthKey":"2024-11","students":0},{"month":"Dec","monthKey":"2024-12","students":0},
      {"month":"Jan","monthKey":"2025-01","students":0}])"));
  EXPECT_EQ(s.at("feeTrend").at(5), parse(R"({"month":"Jan","monthKey":"2025-01","collected":0.0})"));
  EXPECT_EQ(s.at("asOf").as_string(), "2025-01-15");
}

TEST_F(Dashboard, EachFigureCountsByItsRule) {
  // The repeated "tertiary" and the unknown "college" are dropped from the enabled levels, and the
  // order of the rest is kept, which also sets the order of the byLevel rows.
  seed("school_settings", R"([{"orgId":"org1","enabledLevels":["tertiary","primary","tertiary","college"],
                               "institutionName":"Hill View"}])");
  seed("school_classes", R"([{"_id":"ct","orgId":"org1","educationLevel":"tertiary"},{"_id":"cn","orgId":"org1"},
                             {"_id":"ch","orgId":"org1","educationLevel":"high_school"}])");
  seed("school_students", R"([
    {"orgId":"org1","status":"active","createdAt":"2024-09-03T00:00:00Z","educationLevel":"college","classId":"ct"},
    {"orgId":"org1","classId":"ct","createdAt":"2024-11-01T00:00:00Z"},
    {"orgId":"org1","status":3,"createdAt":"2025-01-02T00:00:00Z","classId":"cn"},
    {"orgId":"org1","status":"inactive","educationLevel":"tertiary"},
    {"orgId":"org2","status":"active"}])");
  seed("cashier_transactions", R"([
    {"orgId":"org1","isSchoolPayment":true,"type":"sale","amount":100,"createdAt":"2025-01-15T08:00:00Z"},
    {"orgId":"org1","isSchoolPayment":true,"amount":-40,"type":"refund","createdAt":"2025-01-15T09:00:00Z"},
    {"orgId":"org1","paymentType":"Tuition","amount":10,"type":"withdrawal","createdAt":"2025-01-03T09:00:00Z"},
    {"orgId":"org1","isSchoolPayment":true,"type":"sale","amount":25.5,"createdAt":"2024-12-24T09:00:00Z"},
    {"orgId":"org1","isSchoolPayment":true,"type":"sale","amount":7,"schoolTermLabel":"Term 1","createdAt":"2024-02-01T09:00:00Z"},
    {"orgId":"org1","paymentType":"Canteen","amount":999,"createdAt":"2025-01-15T09:00:00Z"}])");
  seed("school_attendance", R"([{"orgId":"org1","date":"2025-01-15","status":"present"},
      {"orgId":"org1","date":"2025-01-15","status":"late"},{"orgId":"org1","date":"2025-01-15","status":"excused"},
      {"orgId":"org1","date":"2025-01-15T08:00:00Z","status":"absent"},{"orgId":"org1","date":"2025-01-14","status":"absent"}])");
  seed("school_admissions", R"([{"orgId":"org1","status":"pending"},{"orgId":"org1","status":"waitlisted"},
      {"orgId":"org1","status":"accepted"},{"orgId":"org1","status":"interview"}])");
  seed("school_discipline", R"([{"orgId":"org1","status":"open"},{"orgId":"org1","status":"closed"}])");
  seed("school_health", R"([{"orgId":"org1"},{"orgId":"org2"}])");
  seed("school_security",
       R"([{"orgId":"org1","eventAt":"2025-01-15T08:00:00Z"},{"orgId":"org1","eventAt":"2025-01-1"}])");
  seed("users", R"([{"orgId":"org1"},{"companyId":"org1"},{"orgId":"org2"}])");
  seed("assets", R"([{"orgId":"org1"}])");

  const json::object s = stats();
  EXPECT_EQ(s.at("totalStudents").as_int64(), 4);
  // A missing status and the number 3 both count as active; "inactive" does not.
  EXPECT_EQ(s.at("activeStudents").as_int64(), 3);
  EXPECT_EQ(s.at("classCount").as_int64(), 3);
  // Staff are matched by orgId or by companyId, which gives two of the three users.
  EXPECT_EQ(s.at("staffCount").as_int64(), 2);
  // A payment counts through isSchoolPayment or through the Tuition payment type, so Canteen is
  // left out. Refunds, withdrawals and last year's payment are part of this count.
  EXPECT_EQ(s.at("schoolPayments").as_int64(), 5);
  // Refunds and withdrawals lower the sums; last year's "Term 1" does not count.
  EXPECT_EQ(s.at("feesThisMonth").as_double(), 50);
  // Today has 100 - 40 = 60; the month also takes off the withdrawal of 10, giving 50. The refund
  // is stored as -40 and the withdrawal as plain 10, yet both lower the sum, so the type decides
  // the direction and not the sign.
  EXPECT_EQ(s.at("feesToday").as_double(), 60);
  // The date must equal the day exactly, so the absent mark with a time in it is not counted.
  // "excused" adds to the total but to none of the three status figures. These marks have no
  // studentId and are still counted one by one.
  EXPECT_EQ(s.at("attendanceToday").as_int64(), 3);
  EXPECT_EQ(s.at("attendancePresent").as_int64(), 1);
  EXPECT_EQ(s.at("attendanceAbsent").as_int64(), 0);
  EXPECT_EQ(s.at("attendanceLate").as_int64(), 1);
  // Pending, waitlisted and interview are all undecided and count; accepted does not.
  EXPECT_EQ(s.at("pendingAdmissions").as_int64(), 3);
  EXPECT_EQ(s.at("openDiscipline").as_int64(), 1);
  EXPECT_EQ(s.at("healthRecords").as_int64(), 1);
  // Here the text needs to start with the day, so an event with a time counts, while the shorter
  // "2025-01-1" does not.
  EXPECT_EQ(s.at("securityToday").as_int64(), 1);
  EXPECT_EQ(s.at("assetsCount").as_int64(), 1);
  EXPECT_EQ(s.at("enabledLevels"), parse(R"(["tertiary","primary"])"));
  EXPECT_EQ(s.at("institutionName").as_string(), "Hill View");
  // "college" counts as primary although its class is tertiary; no level takes the class's.
  EXPECT_EQ(s.at("byLevel"), parse(R"([{"level":"tertiary","students":1,"classes":1},
                                       {"level":"primary","students":2,"classes":1}])"));
  // The trend is a running total of active students by createdAt: one from September, a second
  // from November and a third from January. The inactive student is in none of the months.
  std::vector<std::int64_t> enrolled;
  for (const auto& row : s.at("enrollmentTrend").as_array()) enrolled.push_back(row.at("students").as_int64());
  EXPECT_EQ(enrolled, (std::vector<std::int64_t>{0, 1, 1, 2, 2, 3}));
  EXPECT_EQ(s.at("feeTrend").at(4).at("collected").as_double(), 25.5);
  EXPECT_EQ(s.at("feeTrend").at(5).at("collected").as_double(), 50);
}

// Sums of many payments are answered to the cent, as the pages show them.
// A pupil's mark of no class beside its class's mark of the day is one mark.
TEST_F(Dashboard, TodaysCountsCountAPupilOnceADay) {
  // For p1 the mark of class c1 wins over the one without a class, so the pupil is late and not
  // absent. The classId of p2 is a blank, which is the same as no class, but it is that pupil's
  // single mark of the day and counts. The mark of 14 January belongs to another day.
  seed("school_attendance", R"([
      {"orgId":"org1","studentId":"p1","date":"2025-01-15","classId":"c1","status":"late"},
      {"orgId":"org1","studentId":"p1","date":"2025-01-15","status":"absent"},
      {"orgId":"org1","studentId":"p2","date":"2025-01-15","classId":" ","status":"present"},
      {"orgId":"org1","studentId":"p2","date":"2025-01-14","classId":"c1","status":"absent"}])");
  const json::object s = stats();
  EXPECT_EQ(s.at("attendanceToday").as_int64(), 2);
  EXPECT_EQ(s.at("attendanceLate").as_int64(), 1);
  EXPECT_EQ(s.at("attendancePresent").as_int64(), 1);
  EXPECT_EQ(s.at("attendanceAbsent").as_int64(), 0);
}

TEST_F(Dashboard, TheFeeSumsAreAnsweredToTheCent) {
  seed("cashier_transactions", R"([
    {"orgId":"org1","isSchoolPayment":true,"type":"sale","amount":0.1,"createdAt":"2025-01-15T08:00:00Z"},
    {"orgId":"org1","isSchoolPayment":true,"type":"sale","amount":0.2,"createdAt":"2025-01-15T09:00:00Z"}])");
  const json::object s = stats();
  // In doubles 0.1 + 0.2 is 0.30000000000000004, and this comparison is exact, so it holds just
  // because the sum is rounded.
  EXPECT_EQ(s.at("feesToday").as_double(), 0.3);
  EXPECT_EQ(s.at("feesThisMonth").as_double(), 0.3);
}

TEST_F(Dashboard, AFileThatCannotBeReadFailsTheFiguresWithTheStoresText) {
  // A file that cannot be decrypted is never read as none: no zeros answered.
  for (const char* collection : {"school_students", "cashier_transactions", "school_classes", "school_settings"}) {
    // Seeded anew in each round, so that the figures would not be all zeros if the damaged
    // collection were read as empty.
    seed("school_students", R"([{"orgId":"org1"}])");
    damage(collection);
    const auto figures = dashboard_stats(app_, "org1", kJan15_2025);
    ASSERT_FALSE(figures) << collection;
    // Loading the same collection directly gives the store's own error text, which the dashboard
    // must pass on unchanged.
    const auto stored = load_collection(app_.db_dir(), collection);
    ASSERT_FALSE(stored) << collection;
    EXPECT_EQ(figures.error(), stored.error()) << collection;
    // Makes the collection readable again, so that the next round has a single damaged one and its
    // error can be told apart.
    seed(collection, "[]");
  }
  // The first round left this collection empty, and later rounds fill it again; the count of 1
  // shows that earlier failures are not remembered.
  seed("school_students", R"([{"orgId":"org1"}])");
  EXPECT_EQ(stats().at("totalStudents").as_int64(), 1);
}

}  // namespace
}  // namespace oak
