// The figure sets read from the stored text's index answer exactly as over
// the same documents made values: stored forms with escapes, numbers in
// several notations, a key given twice, other schools' records, records that
// are no objects and money in several currencies.
#include "analytics/analytics_test_support.hpp"
#include "analytics/figure_sets.hpp"
#include "analytics/org_collections.hpp"
#include "finance/records/report_money.hpp"
#include "json/json_writer.hpp"
#include "store/store_fixture.hpp"
#include "store/stored_forms.hpp"

namespace oak::testing {
namespace {

// Must stay equal to the `orgId` in the texts below, otherwise both readings would find no records
// and agree on nothing.
constexpr std::string_view kOrg = "org1";

const struct {
  std::string_view collection;
  const char* plaintext;
} kCollections[] = {
    {kFinanceSettings, R"([{"orgId":"org1","defaultCurrency":"ZAR"}])"},
    {kInvoices, R"([{"orgId":"org1","status":"paid","total":1.0},{"orgId":"org1","status":"paid","total":"12.50",
      "currency":"ZAR"},{"orgId":"org1","status":"pa\u0069d","total":1E+2},{"orgId":"org1","status":"sent",
      "status":"paid","total":7},{"orgId":"other","status":"paid","total":999},{"orgId":{"$oid":"org1"},
      "status":"paid","total":3,"currency":"EUR","exchangeRateToUsd":1.1},5,{"org\u0049d":"org1",
      "status":"overdue","total":-0}])"},
    {kExpenses, R"([{"orgId":"org1","status":"approved","amount":80,"category":"\u0041dvertising"},
      {"orgId":"org1","status":"approved","amount":"40.10","category":"Social Media Marketing","currency":"eur"},
      {"orgId":"org1","status":"pending","amount":1e-3,"category":"Rent"},
      {"orgId":"org1","category":"marketing","amount":[1]}])"},
    {kPayments, R"([{"orgId":"org1","amount":15,"status":"failed"},{"orgId":"org1","amount":"2.5e1",
      "currency":"ZAR","exchangeRateToUsd":0.05},{"orgId":"org1"}])"},
    {kPosOrders, R"([{"orgId":"org1","status":"completed","total":9.99,"completedAt":"2025-06-05T10:00:00Z"},
      {"orgId":"org1","status":"completed","total":"20","currency":"GBP"},{"orgId":"org1","status":"pending",
      "total":7}])"},
    {kInventoryItems, R"([{"orgId":"org1","quantity":0},{"orgId":"org1","quantity":"12","reorderLevel":2},
      {"orgId":"org1","quantity":6,"reorderLevel":10.0},{"orgId":"org1","quantity":3e0}])"},
    {kUsers, R"([{"orgId":"org1","createdAt":"2026-01-20T08:00:00Z"},{"orgId":"org1",
      "createdAt":"2026\u002d01-25T08:00:00Z"},{"orgId":"org1","createdAt":"2025-01-01T00:00:00Z"},
      {"orgId":"org1","createdAt":5},{"orgId":"org1"},{"orgId":"other","createdAt":"2026-01-20T08:00:00Z"}])"},
    {kTasks, R"([{"orgId":"org1","name":"\u0049nterview training"},{"orgId":"org1","name":"INTERVIEWS"},
      {"orgId":"org1","name":7},{"orgId":"org1"}])"},
    {kLeaveRequests, R"([{"orgId":"org1","status":"Appro\u0076ed"},{"orgId":"org1","status":"Approved"},
      {"orgId":"org1","status":"approved"},{"orgId":"org1","status":"Pending"},
      {"orgId":"other","status":"Approved"}])"},
    {kContacts, R"([{"orgId":"org1","deals":[ ]},{"orgId":"org1","deals":[
       {"v":1} ]},{"orgId":"org1","deals":"[1]"},{"orgId":"org1","deals":{}},{"orgId":"org1","deals":[[]]},
      {"orgId":"org1"}])"},
    {kProjects, R"([{"orgId":"org1","name":"Spring Campaign","status":"draft"},{"orgId":"org1","name":"x",
      "status":"act\u0069ve"},{"orgId":"org1","name":"campaign 2","status":"active"},{"orgId":"org1",
      "status":"Active"}])"},
};

class FigureReads : public StoreTest {
 protected:
  // The base set-up comes first, and the collections are then written into the store's directory.
  // Each envelope is sealed with the name of the file it is written to, so the two must be the
  // same name.
  void SetUp() override {
    StoreTest::SetUp();
    for (const auto& stored : kCollections) {
      const std::string file = local_collection_file_name(stored.collection);
      write_file(db_dir() / file, sealed_envelope(stored.plaintext, file));
    }
  }

  // The collections as values, read the full way.
  std::vector<json::array> values(std::initializer_list<std::string_view> collections) const {
    // The lists come back in the order the names are asked for, which the test relies on when it
    // picks them by position. `value()` expects the read to have succeeded.
    return read_org_collections(app_, kOrg, collections).value();
  }
};

TEST_F(FigureReads, EachFigureSetAnswersAsOverValues) {
  const ReportingCurrency in = read_reporting_currency(app_, kOrg).value();
  // Stops at once if the settings were not read as rand, because the direct calls below convert
  // with this currency while the indexed ones look it up themselves.
  ASSERT_EQ(in.code, "ZAR");
  // A fixed instant, so that the thirty days of new hires take in the users of 20 and 25 January
  // 2026 on whatever day the test runs.
  const std::int64_t now = utc("2026-01-31T12:00:00");

  // Each list of names follows the parameter order of the figure function it is passed to.
  // Swapping two names would compile and compare the wrong records.
  const auto overview = values({kInvoices, kExpenses, kPayments, kPosOrders, kInventoryItems});
  const auto staff = values({kUsers, kTasks, kLeaveRequests});
  const auto marketing = values({kContacts, kProjects, kExpenses});
  const auto finance = values({kInvoices, kExpenses, kPosOrders});
  const auto stock = values({kInventoryItems, kPosOrders});
  // Both answers are worked out while this table is built, and the checks at the end pick rows by
  // position: 0 overview, 1 staff, 2 marketing. Keep that order when adding a set.
  const struct {
    const char* set;
    Result<json::object> indexed;
    json::object over_values;
  } cases[] = {
      {"overview", overview_figures_for_org(app_, kOrg),
       overview_figures(overview[0], overview[1], overview[2], overview[3], overview[4], in)},
      {"staff", hr_figures_for_org(app_, kOrg, now), hr_figures(staff[0], staff[1], staff[2], now)},
      {"marketing", marketing_figures_for_org(app_, kOrg),
       marketing_figures(marketing[0], marketing[1], marketing[2], in)},
      {"finance", finance_figures_for_org(app_, kOrg), finance_figures(finance[0], finance[1], finance[2], in)},
      {"stock", inventory_and_pos_figures_for_org(app_, kOrg, now), inventory_and_pos_figures(stock[0], stock[1], now, in)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.indexed) << c.set;
    // Comparing the written text also catches a different key order or a number written in another
    // form, such as 4 against 4.0.
    EXPECT_EQ(to_compact_json(*c.indexed), to_compact_json(c.over_values)) << c.set;
  }
  // The fixture reaches the rules: escaped words and spaced arrays count.
  EXPECT_EQ(cases[1].over_values.at("activities").at("interviewsScheduled"), "2");
  // One of the two has its date stored with an escaped hyphen. The 2025 date, the number, the
  // missing date and the other school's user do not count.
  EXPECT_EQ(cases[1].over_values.at("employees").at("newHires"), "2");
  EXPECT_EQ(cases[1].over_values.at("activities").at("leavesApproved"), "2");
  // A lead needs a non-empty list of deals: the spread-out list and `[[]]` count, while `[ ]`, the
  // text "[1]", `{}` and a missing member do not.
  EXPECT_EQ(cases[2].over_values.at("affiliate").at("affiliateLeads"), "2");
  EXPECT_EQ(cases[2].over_values.at("campaign").at("activeCampaigns"), "2");
  EXPECT_EQ(cases[0].over_values.at("inventoryTotalItems"), 4);
}

}  // namespace
}  // namespace oak::testing
