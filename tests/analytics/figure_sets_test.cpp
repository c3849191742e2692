// The five figure sets over small fixtures, each checked whole with its key
// order, and the edges where their rules differ from one another.
#include "analytics/analytics_test_support.hpp"
#include "analytics/figure_sets.hpp"
#include "json/json_writer.hpp"

namespace oak::testing {
namespace {

// Stands for a collection without records, so that a test can feed just the lists its figures
// depend on.
const json::array kNone;

TEST(FinanceFigures, SumsByExactStatusWithTextAmounts) {
  // An amount with a thousands comma adds nothing, yet its invoice still counts as paid: two paid
  // invoices, 1200.50 in revenue. "Paid" matches no status. Pending payments are the overdue 300
  // and the sent 100.
  const json::array invoices = array_of(R"([
    {"status":"paid","total":"1200.50"},{"status":"paid","total":"1,200.50"},{"status":"Paid","total":99},
    {"status":"overdue","total":300},{"status":"sent","total":100},{"status":"draft","total":5000}])");
  // An approved expense without an amount adds zero, and the pending one is counted but not
  // summed. Profit is therefore 1200.50 + 1000 - 400 = 1800.50.
  const json::array expenses = array_of(R"([{"status":"approved","amount":400},{"status":"approved"},
    {"status":"pending","amount":70}])");
  // Text amounts may use an exponent, so "1e3" is 1000; the pending order is left out.
  const json::array orders = array_of(R"([{"status":"completed","total":"1e3"},{"status":"pending","total":50}])");
  EXPECT_EQ(to_compact_json(finance_figures(invoices, expenses, orders)),
            R"({"revenue":{"totalRevenue":"2200.50","invoiceRevenue":"1200.50","posRevenue":"1000.00",)"
            R"("profit":"1800.50","overdueInvoices":"1","pendingExpenses":"1","revenueProgress":2,"profitProgress":4},)"
            R"("expenses":{"expenses":"400.00","pendingPayments":"400.00","invoicesPaid":"2","expensesProgress":1,)"
            R"("paymentsProgress":2,"invoicesProgress":1},"refunds":{"invoicesPaid":"2","invoicesProgress":1}})");

  // With no records the sums still have two decimals and the counts are "0", never null or absent.
  const json::object none = finance_figures(kNone, kNone, kNone);
  EXPECT_EQ(none.at("revenue").at("totalRevenue"), "0.00");
  EXPECT_EQ(none.at("expenses").at("invoicesPaid"), "0");

  // The text "inf" is read as an infinite amount. The figure shows it as such, but the progress
  // stops at 100.
  const json::object infinite = finance_figures(array_of(R"([{"status":"paid","total":"inf"}])"), kNone, kNone);
  EXPECT_EQ(infinite.at("revenue").at("invoiceRevenue"), "inf");
  EXPECT_EQ(infinite.at("revenue").at("revenueProgress"), 100);
  // "nan" is read as not a number and carries through the sum; the progress then falls to 0
  // instead of an undefined conversion.
  const json::object not_a_number = finance_figures(array_of(R"([{"status":"paid","total":"nan"}])"), kNone, kNone);
  EXPECT_EQ(not_a_number.at("revenue").at("totalRevenue"), "NaN");
  EXPECT_EQ(not_a_number.at("revenue").at("revenueProgress"), 0);
}

TEST(OverviewFigures, PlainNumbersWithLowStockIncludingEmptyItems) {
  // The finance set writes its sums as texts, this one as numbers. Sales are the paid invoices
  // plus the completed orders, 1200.5 + 20 = 1220.5.
  const json::array invoices = array_of(R"([{"status":"paid","total":"1200.50"},{"status":"sent","total":9}])");
  const json::array expenses = array_of(R"([{"status":"approved","amount":80},{"status":"pending","amount":5}])");
  // Income takes payments whatever their status: the failed 10 and the completed 15 give 25.
  const json::array payments = array_of(R"([{"status":"failed","amount":10},{"status":"completed","amount":"15"}])");
  // An order with the unreadable total "x" adds nothing to the revenue but is still counted among
  // the orders, as is the pending one.
  const json::array orders = array_of(R"([{"status":"completed","total":20},{"status":"pending","total":7},
    {"status":"completed","total":"x","createdAt":"2019-01-01T00:00:00Z"}])");
  // Low are 0, 3, "3 units", which reads as 0, and 8 under its level of 10, four in all. Out of
  // stock are 0 and "3 units". The "nan" item is neither, though it is in the total of seven.
  const json::array items = array_of(R"([{"quantity":0},{"quantity":3},{"quantity":50},{"quantity":"3 units"},
    {"quantity":6,"reorderLevel":2},{"quantity":8,"reorderLevel":10},{"quantity":"nan"}])");
  EXPECT_EQ(to_compact_json(overview_figures(invoices, expenses, payments, orders, items)),
            R"({"income":25.0,"sales":1220.5,"expenses":80.0,"revenue":1200.5,"customers":0,"orders":3,)"
            R"("ordersThisMonth":3,"posRevenue":20.0,"posRevenueThisMonth":20.0,"inventoryTotalItems":7,)"
            R"("inventoryLowStock":4,"inventoryOutOfStock":2})");
  // JSON has no infinity, so an infinite number is written as null here, where the finance set's
  // text can say "inf".
  EXPECT_EQ(to_compact_json(overview_figures(kNone, kNone, kNone, array_of(R"([{"status":"completed","total":"inf"}])"),
                                             kNone)),
            R"({"income":0.0,"sales":null,"expenses":0.0,"revenue":0.0,"customers":0,"orders":1,)"
            R"("ordersThisMonth":1,"posRevenue":null,"posRevenueThisMonth":null,"inventoryTotalItems":0,)"
            R"("inventoryLowStock":0,"inventoryOutOfStock":0})");
}

TEST(StockThresholds, OverviewCountsEmptyItemsAsLowInventoryDoesNot) {
  // An item is low at or below its reorder level, but never by a level under 5: a quantity of 4 is
  // low although its level is 2, and 6 is not. Zero, negative, missing and unreadable quantities
  // are out of stock. A leading space makes " 12" unreadable, while "12" is a plain twelve.
  const struct {
    const char* item;
    int overview_low, inventory_low, out;
  } cases[] = {
      {R"({"quantity":5})", 1, 1, 0},
      {R"({"quantity":6,"reorderLevel":2})", 0, 0, 0},
      {R"({"quantity":4,"reorderLevel":2})", 1, 1, 0},
      {R"({"quantity":8,"reorderLevel":10})", 1, 1, 0},
      {R"({"quantity":10,"reorderLevel":"10"})", 1, 1, 0},
      {R"({"quantity":0.5})", 1, 1, 0},
      {R"({"quantity":0})", 1, 0, 1},
      {R"({"quantity":-3})", 1, 0, 1},
      {R"({})", 1, 0, 1},
      {R"({"quantity":" 12"})", 1, 0, 1},
      {R"({"quantity":"12"})", 0, 0, 0},
      {R"({"quantity":"nan"})", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const json::array items{object_of(c.item)};
    const json::object overview = overview_figures(kNone, kNone, kNone, kNone, items);
    // The instant can be 0 because there are no orders to date, and the stock counts do not depend
    // on it.
    const json::object inventory = inventory_and_pos_figures(items, kNone, 0).at("inventory").as_object();
    EXPECT_EQ(overview.at("inventoryLowStock"), c.overview_low) << c.item;
    EXPECT_EQ(overview.at("inventoryOutOfStock"), c.out) << c.item;
    // This set gives counts as texts and the overview as numbers, hence the conversion on this
    // side alone.
    EXPECT_EQ(inventory.at("lowStock"), json::value(std::to_string(c.inventory_low))) << c.item;
    EXPECT_EQ(inventory.at("outOfStock"), json::value(std::to_string(c.out))) << c.item;
  }
}

TEST(HrFigures, NewHiresAreTheLastThirtyDaysToTheMillisecond) {
  // Thirty days before the call is 1 January 12:00:00. The first user joined at exactly that
  // instant and counts, the second one second earlier and does not. Adding 400 milliseconds to the
  // call pushes the first out as well, so the count drops from 2 to 1. All six users remain
  // employees, with or without a usable date.
  const json::array users = array_of(R"([
    {"createdAt":"2026-01-01T12:00:00Z"},{"createdAt":"2026-01-01T11:59:59Z"},{"createdAt":"2026-02-01T00:00:00+02:00"},
    {"createdAt":"2026-01-20"},{"createdAt":5},{}])");
  // The words are looked for anywhere in the name without regard to case. "Interview training"
  // counts as both an interview and a training, and "Inter view" as neither.
  const json::array tasks = array_of(R"([{"name":"Interview training"},{"name":"INTERVIEWS"},{"name":"Inter view"},
    {"name":7},{}])");
  // Only the page's own "Approved" counts; open positions have no records.
  const json::array leaves = array_of(R"([{"status":"Approved"},{"status":"Approved"},{"status":"approved"},
    {"status":"Pending"},{"status":"Rejected"},{}])");
  EXPECT_EQ(to_compact_json(hr_figures(users, tasks, leaves, utc("2026-01-31T12:00:00"))),
            R"({"employees":{"employees":"6","newHires":"2","openPositions":null,"employeesProgress":3,)"
            R"("newHiresProgress":20,"positionsProgress":null},"activities":{"interviewsScheduled":"2",)"
            R"("leavesApproved":"2","trainingSessions":"1","interviewsProgress":7,"leavesProgress":2,)"
            R"("trainingProgress":2}})");
  // The cut-off keeps the call's milliseconds; the text has whole seconds.
  EXPECT_EQ(hr_figures(users, kNone, kNone, utc("2026-01-31T12:00:00") + 400).at("employees").at("newHires"), "1");
  // A school that keeps no tasks has no interviews or training to count.
  EXPECT_EQ(to_compact_json(hr_figures(kNone, kNone, kNone, 0).at("activities")),
            R"({"interviewsScheduled":null,"leavesApproved":"0","trainingSessions":null,"interviewsProgress":null,)"
            R"("leavesProgress":0,"trainingProgress":null})");
  // Once a school keeps any task, an absence of matches is a real "0" rather than null, and the
  // progress follows suit.
  EXPECT_EQ(to_compact_json(hr_figures(kNone, array_of(R"([{"name":"Staff meeting"}])"), kNone, 0).at("activities")),
            R"({"interviewsScheduled":"0","leavesApproved":"0","trainingSessions":"0","interviewsProgress":0,)"
            R"("leavesProgress":0,"trainingProgress":0})");
}

TEST(MarketingFigures, CountsContactsCampaignsAndAdSpend) {
  // One contact is an affiliate lead, the one with a non-empty list of deals, but all four count
  // as referrals and as leads generated.
  const json::array contacts = array_of(R"([{"deals":[1]},{"deals":[]},{"deals":"d"},{}])");
  // Two separate rules: a campaign has the word in its name, in any case and with any status,
  // while an active one needs the exact status "active" whatever its name. "Active" and "active "
  // with a trailing space both fail.
  const json::array projects = array_of(R"([{"name":"Spring Campaign","status":"draft"},{"name":"x","status":"active"},
    {"name":"campaign 2","status":"active"},{"name":"y","status":"Active"},{"status":"active "}])");
  // Advertising spend goes by category, and no status is asked for. 1200.50 and 300 are added;
  // "1,000" is in a matching category but unreadable, so it adds zero, and "Advert" and "Rent" do
  // not match.
  const json::array expenses = array_of(R"([{"category":"Advertising","amount":"1200.50"},
    {"category":"Marketing and advertising","amount":300},{"category":"Advert","amount":99},
    {"category":"Social Media Marketing","amount":"1,000"},{"category":"Rent","amount":500},{"amount":7}])");
  EXPECT_EQ(to_compact_json(marketing_figures(contacts, projects, expenses)),
            R"({"affiliate":{"affiliateLeads":"1","mediumCampaigns":"2","websiteReferrals":"4","affiliateProgress":0,)"
            R"("campaignsProgress":0,"referralsProgress":1},"campaign":{"activeCampaigns":"2","leadsGenerated":"4",)"
            R"("adSpend":"1500.50","activeCampaignsProgress":10,"leadsProgress":0,"adSpendProgress":50},)"
            R"("engagement":{"emailOpens":"810720","socialEngagement":"235632","landingPageVisits":"26640",)"
            R"("emailProgress":81,"socialProgress":79,"landingProgress":53}})");
}

TEST(InventoryAndPosFigures, CompletedOrdersOfAllTimeTodayAndThisMonth) {
  // The leap day is both the day and the end of the month, so an order of 1 March tests the upper
  // bound of today and of this month at once.
  const std::int64_t now = utc("2024-02-29T15:00:00");  // last day of a leap February
  const json::array items = array_of(R"([{"quantity":3},{"quantity":0},{"quantity":50}])");
  // An order is dated by `completedAt`, or by `createdAt` if that is unreadable or missing. Today
  // is the whole calendar day, so 23:59:59.999 counts although the call is at 15:00. The order
  // with a null total and no date counts in the overall number, but in neither period.
  const json::array orders = array_of(R"([
    {"status":"completed","total":"19.99","completedAt":"2024-02-29T23:59:59.999Z"},
    {"status":"completed","total":5,"completedAt":"2024-03-01T00:00:00Z"},
    {"status":"completed","total":0.125,"completedAt":"bad","createdAt":"2024-02-29T01:00:00Z"},
    {"status":"completed","total":100,"createdAt":"2024-02-01T00:00:00Z"},
    {"status":"completed","total":1000,"createdAt":"2024-01-31T23:59:59Z"},
    {"status":"completed","total":null},
    {"status":"Completed","total":70},{"status":"pending","total":70},{"total":70}])");
  // Sums are rounded only when written. Today is 19.99 + 0.125 = 20.115 and all time 1125.115; one
  // is written as 20.11 and the other as 1125.12, depending on which side of the half the binary
  // sum falls.
  EXPECT_EQ(to_compact_json(inventory_and_pos_figures(items, orders, now)),
            R"({"inventory":{"totalItems":"3","inStock":"2","lowStock":"1","outOfStock":"1","inventoryProgress":3,)"
            R"("lowStockProgress":33},"pos":{"totalOrders":"6","ordersToday":"2","ordersThisMonth":"3",)"
            R"("revenue":"1125.12","revenueToday":"20.11","revenueThisMonth":"120.11","posOrdersProgress":6,)"
            R"("posRevenueProgress":100}})");
  // With no items the low-stock share is 0 rather than a division by zero.
  EXPECT_EQ(to_compact_json(inventory_and_pos_figures(kNone, kNone, now)),
            R"({"inventory":{"totalItems":"0","inStock":"0","lowStock":"0","outOfStock":"0","inventoryProgress":0,)"
            R"("lowStockProgress":0},"pos":{"totalOrders":"0","ordersToday":"0","ordersThisMonth":"0",)"
            R"("revenue":"0.00","revenueToday":"0.00","revenueThisMonth":"0.00","posOrdersProgress":0,)"
            R"("posRevenueProgress":0}})");
}

}  // namespace
}  // namespace oak::testing
