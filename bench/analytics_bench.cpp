// The analytics commands' bodies next to their floor, the decrypt and parse
// of every collection they read: the reports page data over a large school,
// and the finance, overview, staff, marketing and inventory-and-sales figures
// over 20,000 documents per collection, a tenth of the money in other
// currencies. Two sizes (a
// quarter and the whole) show whether the cost grows with the data alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <map>
#include <string>

#include "analytics/figure_sets.hpp"
#include "analytics/reports_page_data.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "core/app_state.hpp"
#include "core/clock.hpp"
#include "store/collection_store.hpp"

namespace oak {
namespace {

using bench::fresh_data_root;
using bench::measure_with_floors;
using bench::read_floor;
using bench::store_or_abort;

// Times the bodies of the reports and figures functions, called directly for one organisation,
// against the floors of reading their collections. Two builders write the input: one a school with
// students, attendance and cashier transactions, the other a shop with the finance, stock, staff
// and marketing records. Each is stored once per divisor and kept in a static map, and the
// benchmarks only read it, so several share one school. They all pass through one template, which
// gives the same list of collections to both floors. Dates are set relative to the current time,
// as some of the figures depend on it.
constexpr const char* kReportsOrg = "64f1a2b3c4d5e6f708192a70";

std::string day_text(std::size_t i) {
  // Spread over the last year so that windows and months both have work.
  const std::int64_t millis = now_millis() - static_cast<std::int64_t>(i % 365) * 86'400'000LL;
  // Whole seconds are enough because the text ends in a fixed .000, and the division rounds down,
  // so the stamp does not lie after the time it came from.
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  char buffer[32];
  // gmtime gives UTC, as the Z promises, but returns a shared static object, so this must not run
  // on several threads at once. The text takes 24 characters and its terminator, which fits the
  // buffer.
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S.000Z", std::gmtime(&seconds));
  return buffer;
}

// The school's finance settings: its figures are in US dollars.
json::array dollar_settings() {
  // Both builders store this one document under the same organisation as their records, so amounts
  // in other currencies have a dollar setting beside them.
  return json::array{json::object{{"_id", "fs-1"}, {"orgId", kReportsOrg}, {"defaultCurrency", "USD"}}};
}

// 2,000 students, 400,000 attendance marks and 20,000 cashier transactions at scale 1.
AppState& school(std::size_t divisor) {
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(divisor); found != cache.end()) return found->second;
  // Filled in place, so the reference handed out stays valid when the other divisor is added to
  // the map.
  AppState& app = cache[divisor];
  app.data_root = fresh_data_root("analytics-school-" + std::to_string(divisor));
  json::array students, attendance, transactions;
  for (std::size_t i = 0; i < 2000 / divisor; ++i) {
    students.emplace_back(json::object{{"_id", "stu-" + std::to_string(i)}, {"orgId", kReportsOrg},
                                       {"firstName", "Rudo"}, {"lastName", "Moyo"}, {"status", "active"},
                                       {"createdAt", day_text(i)}});
  }
  static const char* const kMarks[] = {"present", "present", "present", "absent", "late"};
  // Each block of 2,000 marks shares one creation day, so the whole size covers 200 days and the
  // quarter 50. Of every five marks three are present, one absent and one late. As 2,000 is a
  // multiple of five, a student number gets the same mark in every block.
  for (std::size_t i = 0; i < 400000 / divisor; ++i) {
    attendance.emplace_back(json::object{{"_id", "att-" + std::to_string(i)}, {"orgId", kReportsOrg},
                                         {"studentId", "stu-" + std::to_string(i % 2000)}, {"date", "2025-01-10"},
                                         {"status", kMarks[i % 5]}, {"createdAt", day_text(i / 2000)}});
  }
  static const char* const kTypes[] = {"tuition-fees", "uniform-fee", "transport", "general-sale"};
  // One in 50 is a refund and one in 10 is in ZAR. Since 50 is a multiple of 10, every refund is
  // also a ZAR one: 400 refunds among 2,000 ZAR transactions at the whole size. Amounts run from
  // 25.5 to 31.5, and the rate is dollars per unit, so 25.5 ZAR comes to about 1.38 dollars.
  for (std::size_t i = 0; i < 20000 / divisor; ++i) {
    transactions.emplace_back(json::object{{"_id", "tx-" + std::to_string(i)}, {"orgId", kReportsOrg},
                                           {"type", i % 50 == 0 ? "refund" : "sale"},
                                           {"paymentTypeId", kTypes[i % 4]}, {"amount", 25.5 + static_cast<double>(i % 7)},
                                           {"currency", i % 10 == 0 ? "ZAR" : "USD"},
                                           {"exchangeRateToUsd", i % 10 == 0 ? 1 / 18.5 : 1.0},
                                           {"createdAt", day_text(i)}});
  }
  store_or_abort(app, "school_students", students);
  store_or_abort(app, "school_attendance", attendance);
  store_or_abort(app, "cashier_transactions", transactions);
  store_or_abort(app, "finance_settings", dollar_settings());
  return app;
}

// 20,000 documents in each collection at scale 1: the finance records, the
// shop, the staff's accounts, tasks and leave requests, and the marketing
// contacts and projects.
AppState& shop(std::size_t divisor) {
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(divisor); found != cache.end()) return found->second;
  AppState& app = cache[divisor];
  app.data_root = fresh_data_root("analytics-shop-" + std::to_string(divisor));
  json::array invoices, expenses, orders, items, payments, users, tasks, leaves, contacts, projects;
  static const char* const kInvoiceStates[] = {"paid", "sent", "overdue", "draft"};
  // One pass makes a document for each collection, so the same number links them and all the
  // collections have equal length. The remainders below also decide which properties meet in one
  // document, so a changed divisor shifts more than one share.
  for (std::size_t i = 0; i < 20000 / divisor; ++i) {
    const std::string n = std::to_string(i);
    // The four states take a quarter each. The foreign invoices have numbers divisible by 10,
    // which are even, so they are paid or overdue and not sent or draft.
    json::object invoice{{"_id", "inv-" + n}, {"orgId", kReportsOrg}, {"status", kInvoiceStates[i % 4]},
                         {"total", 120.25}, {"createdAt", day_text(i)}};
    // The amount is text here, while the invoices and payments hold numbers. A third of the
    // expenses are pending. Every fifth is Advertising, which takes in all the EUR ones: 4,000 at
    // the whole size, 2,000 of them in EUR.
    json::object expense{{"_id", "exp-" + n}, {"orgId", kReportsOrg}, {"status", i % 3 == 0 ? "pending" : "approved"},
                         {"amount", "40.10"}, {"category", i % 5 == 0 ? "Advertising" : "Supplies"},
                         {"createdAt", day_text(i)}};
    // A tenth in other currencies: the invoices at their own rate, the
    // expenses at the table's.
    if (i % 10 == 0) {
      invoice["currency"] = "ZAR";
      invoice["exchangeRateToUsd"] = 1 / 18.5;
      expense["currency"] = "EUR";
    }
    // Moved only after the currency fields were added; the objects are empty shells from here on.
    invoices.emplace_back(std::move(invoice));
    expenses.emplace_back(std::move(expense));
    // One order in five is pending, so 16,000 of 20,000 are completed at the whole size.
    orders.emplace_back(json::object{{"_id", "pos-" + n}, {"orgId", kReportsOrg},
                                     {"status", i % 5 == 0 ? "pending" : "completed"}, {"total", 9.99},
                                     {"completedAt", day_text(i)}});
    // Quantities cycle from 0 to 39 against a reorder level of 8, so in every 40 items eight lie
    // below the level and one exactly on it.
    items.emplace_back(json::object{{"_id", "item-" + n}, {"orgId", kReportsOrg}, {"name", "Exercise book"},
                                    {"quantity", static_cast<double>(i % 40)}, {"reorderLevel", 8}});
    json::object payment{{"_id", "pay-" + n}, {"orgId", kReportsOrg}, {"status", "completed"},
                         {"amount", 55.5}, {"method", "cash"}, {"createdAt", day_text(i)}};
    // At this rate a payment of 55.5 ZAR is worth 3 dollars, against 55.5 for the other nine in
    // ten.
    if (i % 10 == 0) {
      payment["currency"] = "ZAR";
      payment["exchangeRateToUsd"] = 1 / 18.5;
    }
    payments.emplace_back(std::move(payment));
    users.emplace_back(json::object{{"_id", "user-" + n}, {"orgId", kReportsOrg}, {"email", "staff" + n + "@oak.example"},
                                    {"firstName", "Tendai"}, {"lastName", "Dube"}, {"createdAt", day_text(i)}});
    tasks.emplace_back(json::object{{"_id", "task-" + n}, {"orgId", kReportsOrg},
                                    {"name", i % 3 == 0 ? "Interview a teacher" : "Staff training day"},
                                    {"status", "open"}, {"createdAt", day_text(i)}});
    // The employee is the user made in the same pass, so each leave request points to a stored
    // account.
    leaves.emplace_back(json::object{{"_id", "leave-" + n}, {"orgId", kReportsOrg}, {"employeeId", "user-" + n},
                                     {"status", i % 3 == 0 ? "Pending" : "Approved"}, {"days", 2}});
    // Contacts hold none, one or two deals in turn: contact 5 has two, worth 1,000 together. This
    // gives nested arrays of different lengths, the empty one included.
    json::array deals;
    for (std::size_t d = 0; d < i % 3; ++d) deals.emplace_back(json::object{{"title", "Term sponsorship"}, {"value", 500}});
    contacts.emplace_back(json::object{{"_id", "contact-" + n}, {"orgId", kReportsOrg}, {"name", "Parent " + n},
                                       {"deals", std::move(deals)}, {"createdAt", day_text(i)}});
    // Every fourth project is a campaign. Those numbers are even, so all the campaigns are active,
    // and the other active projects are library drives.
    projects.emplace_back(json::object{{"_id", "project-" + n}, {"orgId", kReportsOrg},
                                       {"name", i % 4 == 0 ? "Open day campaign" : "Library drive"},
                                       {"status", i % 2 == 0 ? "active" : "done"}, {"createdAt", day_text(i)}});
  }
  store_or_abort(app, "invoices", invoices);
  store_or_abort(app, "expenses", expenses);
  store_or_abort(app, "pos_orders", orders);
  store_or_abort(app, "inventory_items", items);
  store_or_abort(app, "payments", payments);
  store_or_abort(app, "users", users);
  store_or_abort(app, "tasks", tasks);
  store_or_abort(app, "leave_requests", leaves);
  store_or_abort(app, "contacts", contacts);
  store_or_abort(app, "projects", projects);
  store_or_abort(app, "finance_settings", dollar_settings());
  return app;
}

// Times `figures` (an answer or a failure) against the two floors of reading
// `collections`.
template <class Figures>
void measure_figures(benchmark::State& state, const AppState& app, Figures figures,
                     std::initializer_list<const char*> collections) {
  // The lambdas capture the list by reference. Its elements live until the caller's full
  // expression ends, which covers this call, so the lambdas must not be kept beyond it.
  measure_with_floors(
      state,
      [&] {
        auto answer = figures();
        // A failure ends the whole program instead of skipping one benchmark, so no time is
        // reported for figures that were not computed.
        if (!answer) std::abort();
        benchmark::DoNotOptimize(answer);
      },
      [&] { return bench::indexed_read_floor(app, collections); }, [&] { return read_floor(app, collections); });
}

void BM_ReportsPageData(benchmark::State& state) {
  // Bound as const, since the figures must leave the cached school as they found it for the next
  // run.
  const AppState& app = school(static_cast<std::size_t>(state.range(0)));
  // The time is taken anew for each call, like the stamps when the school was built, so the "12m"
  // argument meets recent data. The list also names collections this school does not store, such
  // as school_classes and users.
  measure_figures(
      state, app, [&] { return reports_page_data_for_org(app, kReportsOrg, "12m", now_millis()); },
      {"school_students", "school_classes", "school_attendance", "school_admissions", "school_discipline", "assets",
       "users", "cashier_transactions"});
}

void BM_FinanceFigures(benchmark::State& state) {
  const AppState& app = shop(static_cast<std::size_t>(state.range(0)));
  measure_figures(state, app, [&] { return finance_figures_for_org(app, kReportsOrg); },
                  {"invoices", "expenses", "pos_orders"});
}

// Takes the time as an argument, unlike the finance and overview figures, which are given only the
// app and the organisation.
void BM_InventoryAndPosFigures(benchmark::State& state) {
  const AppState& app = shop(static_cast<std::size_t>(state.range(0)));
  measure_figures(state, app, [&] { return inventory_and_pos_figures_for_org(app, kReportsOrg, now_millis()); },
                  {"inventory_items", "pos_orders"});
}

void BM_OverviewFigures(benchmark::State& state) {
  const AppState& app = shop(static_cast<std::size_t>(state.range(0)));
  measure_figures(state, app, [&] { return overview_figures_for_org(app, kReportsOrg); },
                  {"invoices", "expenses", "payments", "pos_orders", "inventory_items"});
}

void BM_HrFigures(benchmark::State& state) {
  const AppState& app = shop(static_cast<std::size_t>(state.range(0)));
  measure_figures(state, app, [&] { return hr_figures_for_org(app, kReportsOrg, now_millis()); },
                  {"users", "tasks", "leave_requests"});
}

// Expenses are in the list beside contacts and projects, so the floors include a collection shared
// with the finance figures.
void BM_MarketingFigures(benchmark::State& state) {
  const AppState& app = shop(static_cast<std::size_t>(state.range(0)));
  measure_figures(state, app, [&] { return marketing_figures_for_org(app, kReportsOrg); },
                  {"contacts", "projects", "expenses"});
}

// The argument is the divisor: 4 gives 500 students and 100,000 marks, 1 the whole school.
// UseManualTime reports the time set for each iteration, not the loop's own, which would take in
// the floors.
BENCHMARK(BM_ReportsPageData)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinanceFigures)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryAndPosFigures)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewFigures)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HrFigures)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarketingFigures)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
