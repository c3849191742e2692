// The finance reports and the payment list over one large school, each next
// to its floors (bench/floors.hpp): reading every collection it needs once
// without a tree (and, for the list with new mirrors, writing `payments`
// once), and beside it the same parsed into trees. Two sizes show whether
// the cost grows with the data alone.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/floors.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "store/collection_store.hpp"
#include "finance/records/finance_reports.hpp"
#include "finance/records/general_invoices.hpp"

namespace oak {
namespace {

using bench::Clock;
using bench::indexed_read_floor;
using bench::measure_with_floors;
using bench::read_floor;
using bench::seconds_since;
using bench::store_or_abort;

// Times two finance reports and the payment list against a generated school, and sets each time
// beside two floors measured over the same collections. finance_school builds a school once per
// size and keeps it, so every benchmark of that size works on the same stored files. The two
// reports hand their operation and floors to measure_with_floors. The payment list needs its files
// put back between measurements, so it runs its own loop and must leave the shared school as it
// found it.
constexpr const char* kFinanceOrg = "64f1a2b3c4d5e6f708192b50";

// Sizes for `payments` = n: expenses n/2.5, cashier transactions n/2.5 (all
// mirrored among the payments), invoices n/10.
struct FinanceData {
  std::size_t payments, expenses, transactions, invoices;
};
// Multiplies before dividing, so the integer division loses nothing for multiples of ten: 25,000
// payments give 10,000 expenses, 10,000 transactions and 2,500 invoices.
FinanceData sized(std::size_t payments) { return {payments, payments * 2 / 5, payments * 2 / 5, payments / 10}; }

std::string day_text(std::mt19937& random) {
  // Two years of activity ending this month.
  const std::int64_t now = now_millis();
  const std::int64_t back = static_cast<std::int64_t>(random() % (730ull * 86'400'000ull));
  return millis_to_iso_string(now - back);
}

json::object cashier_transaction(std::mt19937& random, const std::string& id) {
  // "sale" stands twice, so about two entries in five are sales and one in five is each other
  // type.
  static const char* types[] = {"sale", "sale", "deposit", "refund", "withdrawal"};
  return {{"_id", id}, {"orgId", kFinanceOrg}, {"type", types[random() % 5]},
          {"amount", 5.0 + random() % 200}, {"paymentMethod", random() % 2 ? "cash" : "card"},
          {"currency", random() % 4 ? "USD" : "ZAR"}, {"description", "Till"},
          {"cashierId", "cashier-1"}, {"createdAt", day_text(random)}};
}

// Ties the payment to its till entry through sourceId and sourceRef, and copies amount and
// createdAt so both records agree. The method is "cash" whatever paymentMethod the entry drew.
json::object mirror_of_transaction(const json::object& transaction) {
  const std::string id(transaction.at("_id").as_string());
  return {{"_id", new_random_id()}, {"orgId", kFinanceOrg}, {"amount", transaction.at("amount")},
          {"method", "cash"}, {"status", "completed"}, {"sourceType", "cashier"},
          {"sourceRef", "cashier:" + id}, {"sourceId", id}, {"notes", "Till"},
          {"createdAt", transaction.at("createdAt")}};
}


AppState& finance_school(std::size_t payment_count) {
  // References into a std::map survive later insertions, so a school handed out earlier stays
  // valid when another size is added.
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(payment_count); found != cache.end()) return found->second;
  AppState& app = cache[payment_count];
  app.data_root = bench::fresh_data_root("finance-" + std::to_string(payment_count));
  const FinanceData size = sized(payment_count);
  // The fixed seed repeats amounts, types and statuses from run to run; the ids come from
  // new_random_id and the dates also depend on the current time.
  std::mt19937 random(29);
  static const char* statuses[] = {"completed", "completed", "pending", "failed"};

  json::array transactions, payments, expenses, invoices;
  for (std::size_t i = 0; i < size.transactions; ++i) {
    transactions.emplace_back(cashier_transaction(random, new_random_id()));
    payments.emplace_back(mirror_of_transaction(transactions.back().as_object()));
  }
  // Tops up after the mirrors: with 25,000 payments, 10,000 are mirrors already and 15,000 bank
  // transfers follow, about half of them completed.
  while (payments.size() < size.payments) {
    payments.emplace_back(json::object{{"_id", new_random_id()}, {"orgId", kFinanceOrg},
                                       {"invoiceId", new_random_id()}, {"amount", 10.0 + random() % 500},
                                       {"method", "bank_transfer"}, {"status", statuses[random() % 4]},
                                       {"createdAt", day_text(random)}});
  }
  for (std::size_t i = 0; i < size.expenses; ++i) {
    expenses.emplace_back(json::object{{"_id", new_random_id()}, {"orgId", kFinanceOrg}, {"category", "Travel"},
                                       {"description", "Trip"}, {"amount", 20.0 + random() % 300},
                                       {"date", day_text(random)}, {"status", random() % 3 ? "approved" : "pending"},
                                       {"createdAt", day_text(random)}});
  }
  for (std::size_t i = 0; i < size.invoices; ++i) {
    invoices.emplace_back(json::object{{"_id", new_random_id()}, {"orgId", kFinanceOrg},
                                       {"invoiceId", "INV-" + std::to_string(i)}, {"customerName", "Parent"},
                                       {"total", 100.0 + random() % 900}, {"status", random() % 2 ? "paid" : "sent"},
                                       {"dueDate", day_text(random)}, {"createdAt", day_text(random)}});
  }
  // Only these four collections are written here, though the floors also name others such as
  // pos_orders and currencies.
  store_or_abort(app, "cashier_transactions", transactions);
  store_or_abort(app, "payments", payments);
  store_or_abort(app, "expenses", expenses);
  store_or_abort(app, "invoices", invoices);
  return app;
}

// The company id equals the orgId of every generated document, so the whole school belongs to this
// caller.
Caller finance_office() { return Caller{.user = {}, .user_id = "owner", .company_id = kFinanceOrg}; }

void BM_FinancialSummary(benchmark::State& state) {
  AppState& app = finance_school(state.range(0));
  const Caller caller = finance_office();
  // Taken after the school is built, so no generated date lies past the end of the range, and
  // taken once, so each iteration asks for the same range.
  const std::string now = now_iso_string();  // all time, as the reports' "All Time"
  measure_with_floors(
      state,
      [&] {
        auto summary = financial_summary(app, caller, std::nullopt, "1970-01-01T00:00:00.000Z", now);
        if (!summary) state.SkipWithError(summary.error().c_str());
        benchmark::DoNotOptimize(summary);
      },
      [&] {
        // Both floors must name the same collections, and those the report reads; otherwise the
        // two ratios would compare different work.
        return indexed_read_floor(app, {"payroll_records", "pos_orders", "cashier_transactions", "invoices",
                                        "expenses", "payments", "finance_settings", "currencies"});
      },
      [&] {
        return read_floor(app, {"payroll_records", "pos_orders", "cashier_transactions", "invoices", "expenses",
                                "payments", "finance_settings", "currencies"});
      });
}

void BM_MonthlyTrends24(benchmark::State& state) {
  AppState& app = finance_school(state.range(0));
  const Caller caller = finance_office();
  measure_with_floors(
      state,
      [&] {
        auto trends = finance_monthly_trends(app, caller, std::nullopt, 24);
        if (!trends) state.SkipWithError(trends.error().c_str());
        benchmark::DoNotOptimize(trends);
      },
      [&] {
        // Payments and payroll_records are absent here, unlike in the summary's floors, so the two
        // benchmarks' floor times are not interchangeable.
        return indexed_read_floor(app, {"invoices", "expenses", "pos_orders", "cashier_transactions",
                                        "finance_settings", "currencies"});
      },
      [&] {
        return read_floor(app, {"invoices", "expenses", "pos_orders", "cashier_transactions", "finance_settings",
                                "currencies"});
      });
}

// The list after 1,000 new till entries: the sweep adds their mirrors in one
// write of `payments`. Each iteration starts again from the same files. The
// floor reads the till and the orders and appends the 1,000 mirrors to
// `payments` (bench/floors.hpp); the tree floor parses the three and
// rewrites `payments`.
void BM_PaymentsListWithNewMirrors(benchmark::State& state) {
  AppState& app = finance_school(state.range(0));
  const Caller caller = finance_office();
  auto payments = load_collection(app.db_dir(), "payments");
  auto transactions = load_collection(app.db_dir(), "cashier_transactions");
  if (!payments || !transactions) std::abort();
  // Extends a copy, because the loaded transactions are needed unchanged to restore the file at
  // the end.
  json::array with_new = *transactions;
  std::vector<json::value> new_mirrors;
  std::mt19937 random(31);
  for (int i = 0; i < 1000; ++i) {
    with_new.emplace_back(cashier_transaction(random, new_random_id()));
    // These mirrors serve only the floor's write and are never stored in payments; the timed list
    // has to make its own.
    new_mirrors.emplace_back(mirror_of_transaction(with_new.back().as_object()));
  }
  // Stored once before the loop, while payments is put back in every iteration, so each listing
  // finds the same 1,000 entries without mirrors.
  store_or_abort(app, "cashier_transactions", with_new);
  static bench::WriteFloorBuffers buffers;

  double operation_total = 0, floor_total = 0, tree_floor_total = 0;
  for (auto _ : state) {
    // Runs before the clock starts, so restoring the file is not counted.
    store_or_abort(app, "payments", *payments);
    auto start = Clock::now();
    auto listed = list_finance_payments(app, caller, std::nullopt);
    const double elapsed = seconds_since(start);
    if (!listed) state.SkipWithError(listed.error().c_str());
    benchmark::DoNotOptimize(listed);
    // With UseManualTime this is the only time the library sees, which keeps the restores and
    // floors out of the reported figure.
    state.SetIterationTime(elapsed);
    operation_total += elapsed;

    // The listing has just added its mirrors, so the file is restored again; otherwise the floors
    // would read one that is 1,000 payments larger.
    store_or_abort(app, "payments", *payments);
    floor_total += indexed_read_floor(app, {"pos_orders", "cashier_transactions"}) +
                   bench::collection_write_floor(app, "payments", new_mirrors, buffers);
    // Needs no further restore: the write floor puts its result in floor.json and leaves the
    // payments file alone.
    tree_floor_total += read_floor(app, {"pos_orders", "cashier_transactions", "payments"}) +
                        bench::rewrite_floor(app, "payments");
  }
  // The school is cached, so both files go back to their loaded state. Without this, the next run
  // at this size would take the enlarged till as its baseline and add another 1,000 entries.
  store_or_abort(app, "payments", *payments);
  store_or_abort(app, "cashier_transactions", *transactions);
  state.counters["floor_ms"] = benchmark::Counter(floor_total * 1000 / state.iterations());
  // A ratio of totals over the same iterations: 0.30 s of listing against 0.20 s of floor gives
  // 1.5.
  state.counters["ratio"] = benchmark::Counter(operation_total / floor_total);
  state.counters["tree_floor_ms"] = benchmark::Counter(tree_floor_total * 1000 / state.iterations());
  state.counters["tree_ratio"] = benchmark::Counter(operation_total / tree_floor_total);
}

// The second size doubles the first, so a cost that follows the data alone should roughly double
// too.
BENCHMARK(BM_FinancialSummary)->Arg(25000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyTrends24)->Arg(25000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaymentsListWithNewMirrors)->Arg(25000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
