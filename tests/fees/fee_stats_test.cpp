// The fee figures: sums as stored with their signs, exact status texts,
// cancelled charges no longer billed, no money figure over a file that cannot
// be read. What is owed and what was collected are the school's term totals
// (one_outstanding_figure_test.cpp, one_collected_figure_test.cpp).
#include "school/fees/fee_stats.hpp"

#include "json/json_writer.hpp"
#include "school/school_fixture.hpp"

namespace oak {
namespace {

using testing::parse;

class FeeStats : public testing::SchoolStoreTest {};

TEST_F(FeeStats, AnEmptySchoolHasNineZeros) {
  EXPECT_EQ(to_compact_json(json::value(*fee_stats_for_org(app_, "org1"))),
            R"({"structures":0,"invoices":0,"billed":0.0,"collected":0.0,"outstanding":0.0,"overdue":0,)"
            R"("scholarships":0,"activeScholarships":0,"classesWithFees":0})");
}

TEST_F(FeeStats, CountsTheOrganisationsRecords) {
  seed("school_fee_structures", R"([{"_id":"f1","orgId":"org1"},{"_id":"f2","orgId":"org1","active":false},
                                   {"_id":"f3","orgId":"org2"}])");
  seed("school_fee_invoices", R"([
    {"_id":"i1","orgId":"org1","amount":100,"paidAmount":40,"status":"partial"},
    {"_id":"i2","orgId":"org1","amount":50,"paidAmount":60,"status":"overdue"},
    {"_id":"i3","orgId":"org1","amount":30,"status":"Overdue","dueDate":"2020-01-01"},
    {"_id":"i4","orgId":"org1","amount":"100","status":"pending"},
    {"_id":"i5","orgId":"org1","amount":200,"paidAmount":15,"status":"cancelled"},
    {"_id":"i6","orgId":"org1","amount":-10,"status":"pending"},
    {"_id":"i7","orgId":"org2","amount":1000,"status":"overdue"}])");
  seed("school_scholarships", R"([{"_id":"a","orgId":"org1","status":"active"},{"_id":"b","orgId":"org1","status":"expired"},
                                 {"_id":"c","orgId":"org1"},{"_id":"d","orgId":"org2","status":"active"}])");
  seed("school_classes", R"([{"_id":"c1","orgId":"org1","feesPerTerm":350},{"_id":"c2","orgId":"org1","feesPerTerm":0},
                            {"_id":"c3","orgId":"org1","feesPerTerm":-5},{"_id":"c4","orgId":"org1","feesPerTerm":"400"},
                            {"_id":"c5","orgId":"org2","feesPerTerm":350}])");
  const json::object stats = *fee_stats_for_org(app_, "org1");
  EXPECT_EQ(stats.at("structures"), 2);
  EXPECT_EQ(stats.at("invoices"), 6);
  // 100 + 50 + 30 - 10; the text amount adds nothing, the cancelled 200 is not billed.
  EXPECT_DOUBLE_EQ(stats.at("billed").as_double(), 170);
  // Collected is what the till took: nothing here.
  EXPECT_DOUBLE_EQ(stats.at("collected").as_double(), 0);
  // No student's term counts these invoices: what each uncancelled one still
  // asks is owed all the same (60 + 0 + 30 + 0 + 0).
  EXPECT_DOUBLE_EQ(stats.at("outstanding").as_double(), 90);
  // Counted as of today, whatever status was stored: i3, unpaid past its due
  // date; not i2, paid in full.
  EXPECT_EQ(stats.at("overdue"), 1);
  EXPECT_EQ(stats.at("scholarships"), 3);
  EXPECT_EQ(stats.at("activeScholarships"), 1);
  EXPECT_EQ(stats.at("classesWithFees"), 1);
}

// A file the money figures read that cannot be read fails them with the
// store's text (never an Outstanding of 0); an unreadable file of what is
// only counted counts as empty.
TEST_F(FeeStats, AFileTheMoneyFiguresReadThatCannotBeReadFailsThem) {
  for (const char* collection : {"school_fee_invoices", "school_students", "cashier_transactions"}) {
    seed("school_fee_invoices", R"([{"_id":"i1","orgId":"org1","amount":100,"status":"pending"}])");
    damage(collection);
    const auto stats = fee_stats_for_org(app_, "org1");
    ASSERT_FALSE(stats) << collection;
    EXPECT_EQ(stats.error(), load_collection(app_.db_dir(), collection).error()) << collection;
    seed(collection, "[]");
  }
  seed("school_fee_invoices", R"([{"_id":"i1","orgId":"org1","amount":100,"status":"pending"}])");
  seed("school_classes", R"([{"_id":"c1","orgId":"org1","feesPerTerm":350}])");
  damage("school_scholarships");
  const json::object stats = *fee_stats_for_org(app_, "org1");
  EXPECT_EQ(stats.at("scholarships"), 0);
  EXPECT_EQ(stats.at("classesWithFees"), 1);
  EXPECT_DOUBLE_EQ(stats.at("outstanding").as_double(), 100);
}

}  // namespace
}  // namespace oak
