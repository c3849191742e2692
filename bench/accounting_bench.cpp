// The ledger's heavy paths, each next to its floors (without a tree and, the
// older one, with it): the backfill over a school's operations (reading the
// five collections and writing the journal once), the trial balance over a
// large journal (reading it) and one posting into it (reading the journal
// and writing it with the entry added). Two sizes each show whether the cost
// grows with the data alone.
#include <benchmark/benchmark.h>

#include <map>

#include "accounting/accounting_setup.hpp"
#include "accounting/backfill.hpp"
#include "accounting/ops_postings.hpp"
#include "accounting/posting_rules.hpp"
#include "accounting/trial_balance.hpp"
#include "bench/floors.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "core/app_state.hpp"
#include "core/ids.hpp"
#include "store/collection_store.hpp"

namespace oak {
namespace {

using bench::Clock, bench::measure_with_floors, bench::read_floor, bench::seconds_since;

constexpr const char* kLedgerOrg = "64f1a2b3c4d5e6f708192a50";

AppState fresh_app(const std::string& label) {
  AppState app;
  app.data_root = bench::fresh_data_root("ledger-" + label);
  ensure_accounting_setup(app, kLedgerOrg);
  return app;
}

json::object operation(std::size_t i, const char* status) {
  return json::object{{"_id", new_random_id()},
                      {"orgId", i % 10 == 9 ? "another-school" : kLedgerOrg},
                      {"status", status},
                      {"amount", 10.0 + static_cast<double>(i % 400) + 0.25},
                      {"total", 10.0 + static_cast<double>(i % 400) + 0.25},
                      {"customerName", "Hill View PTA"},
                      {"method", i % 3 == 0 ? "bank_transfer" : "cash"},
                      {"category", "Supplies"},
                      {"createdAt", "2026-03-10T08:00:00.000Z"}};
}

json::array operations(std::size_t count, const char* status, bool cashier = false) {
  static const char* types[] = {"sale", "deposit", "refund", "withdrawal"};
  json::array records;
  for (std::size_t i = 0; i < count; ++i) {
    json::object record = operation(i, status);
    if (cashier) {
      record["type"] = types[i % 4];
      record["description"] = "Tuition Fees";
    }
    records.emplace_back(std::move(record));
  }
  return records;
}

// The school of the backfill; `scale` divides the counts.
AppState& operations_school(std::size_t scale) {
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(scale); found != cache.end()) return found->second;
  AppState& app = cache[scale] = fresh_app("ops-" + std::to_string(scale));
  const auto db = app.db_dir();
  if (!store_collection(db, "cashier_transactions", operations(20'000 / scale, "completed", true)) ||
      !store_collection(db, "invoices", operations(5'000 / scale, "sent")) ||
      !store_collection(db, "payments", operations(5'000 / scale, "completed")) ||
      !store_collection(db, "expenses", operations(5'000 / scale, "approved"))) {
    std::abort();
  }
  return app;
}

// A journal of `count` posted two-line entries.
AppState& journal_school(std::size_t count) {
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(count); found != cache.end()) return found->second;
  AppState& app = cache[count] = fresh_app("journal-" + std::to_string(count));
  json::array journal;
  for (std::size_t i = 0; i < count; ++i) {
    JournalDraft draft = *cashier_transaction_draft(new_random_id(), i % 2 ? "sale" : "refund", 25.5, "Tuition Fees");
    journal.emplace_back(json::object{{"orgId", kLedgerOrg},
                                      {"date", "2026-03-10T08:00:00.000Z"},
                                      {"memo", draft.memo},
                                      {"sourceType", draft.source_type},
                                      {"sourceId", *draft.source_id},
                                      {"sourceRef", draft.source_ref},
                                      {"lines", line_values(draft.lines)},
                                      {"status", "posted"},
                                      {"postedAt", "2026-03-10T08:00:00.000Z"},
                                      {"_id", new_random_id()},
                                      {"createdAt", "2026-03-10T08:00:00.000Z"}});
  }
  if (!store_collection(app.db_dir(), "journal_entries", journal)) std::abort();
  return app;
}

void BM_AccountingBackfill(benchmark::State& state) {
  AppState& app = operations_school(static_cast<std::size_t>(state.range(0)));
  const auto db = app.db_dir();
  static bench::WriteFloorBuffers buffers;
  double operation_total = 0, floor_total = 0, tree_floor_total = 0;
  for (auto _ : state) {
    // Every run starts from an empty journal, so every run writes it.
    if (!store_collection(db, "journal_entries", json::array())) std::abort();
    auto start = Clock::now();
    auto posted = accounting_backfill(app, kLedgerOrg);
    const double elapsed = seconds_since(start);
    if (!posted) state.SkipWithError(posted.error().c_str());
    state.SetIterationTime(elapsed);
    operation_total += elapsed;

    // The floors: the five collections, the payroll records (whose postings
    // the backfill repairs) and the empty journal read, the journal the
    // backfill wrote written once. Without a tree: each read indexed and the
    // journal's text sealed and written; with one: each loaded and the
    // journal's documents stored.
    const std::string journal_text = bench::collection_plaintext(app, "journal_entries");
    auto written = load_collection(db, "journal_entries");
    if (!written || !store_collection(db, "journal_entries", json::array())) std::abort();
    const std::initializer_list<const char*> kSources = {"invoices", "payments", "expenses", "cashier_transactions", "pos_orders",
                                                         "payroll_records", "journal_entries"};
    floor_total += bench::indexed_read_floor(app, kSources) +
                   bench::text_write_floor(app, "journal_entries", journal_text, buffers);
    start = Clock::now();
    tree_floor_total += read_floor(app, kSources);
    if (!store_collection(db, "journal_entries", *written)) std::abort();
    tree_floor_total += seconds_since(start);
  }
  state.counters["floor_ms"] = benchmark::Counter(floor_total * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(operation_total / floor_total);
  state.counters["tree_floor_ms"] = benchmark::Counter(tree_floor_total * 1000 / state.iterations());
  state.counters["tree_ratio"] = benchmark::Counter(operation_total / tree_floor_total);
}

// The "Ops ↔ GL" band's figures over a journal in step with the records (the
// backfill run once first): the statements and what a backfill would add.
// Its floor: the records' collections and the journal read once each, and the
// chart, as the statements and the drafting read them.
void BM_AccountingOpsLedgerNet(benchmark::State& state) {
  AppState& app = operations_school(static_cast<std::size_t>(state.range(0)));
  if (!store_collection(app.db_dir(), "journal_entries", json::array()) || !accounting_backfill(app, kLedgerOrg)) {
    std::abort();
  }
  const std::initializer_list<const char*> kRead = {"invoices",        "payments",        "expenses",
                                                    "cashier_transactions", "pos_orders", "payroll_records",
                                                    "journal_entries", "chart_of_accounts"};
  measure_with_floors(
      state,
      [&] {
        auto net = ops_ledger_net(app, kLedgerOrg);
        if (!net) return state.SkipWithError("the band's figures failed");
        benchmark::DoNotOptimize(*net);
      },
      [&] { return bench::indexed_read_floor(app, kRead); }, [&] { return read_floor(app, kRead); });
}

void BM_AccountingTrialBalance(benchmark::State& state) {
  AppState& app = journal_school(static_cast<std::size_t>(state.range(0)));
  measure_with_floors(
      state,
      [&] {
        auto balance = trial_balance(app, kLedgerOrg);
        if (!balance) state.SkipWithError(balance.error().c_str());
        benchmark::DoNotOptimize(balance);
      },
      [&] { return bench::indexed_read_floor(app, {"chart_of_accounts", "journal_entries"}); },
      [&] { return read_floor(app, {"chart_of_accounts", "journal_entries"}); });
}

// One posting into a journal of n entries: the change of one document. Its
// floor is the write floor of that change (read, decode, decrypt, index,
// splice, encrypt, write durably) with an entry of the same shape; the
// older floor loads the journal and stores it back.
void BM_AccountingPostCashierEntry(benchmark::State& state) {
  AppState& app = journal_school(static_cast<std::size_t>(state.range(0)));
  static bench::WriteFloorBuffers buffers;
  JournalDraft draft = *cashier_transaction_draft(new_random_id(), "sale", 12.5, std::nullopt);
  const json::value entry = json::object{{"orgId", kLedgerOrg},          {"date", "2026-03-10T08:00:00.000Z"},
                                         {"memo", draft.memo},           {"sourceType", draft.source_type},
                                         {"sourceId", *draft.source_id}, {"sourceRef", draft.source_ref},
                                         {"lines", line_values(draft.lines)}, {"status", "posted"},
                                         {"postedAt", "2026-03-10T08:00:00.000Z"}, {"_id", new_random_id()},
                                         {"createdAt", "2026-03-10T08:00:00.000Z"}};
  measure_with_floors(
      state, [&] { (void)post_cashier_transaction_entry(app, kLedgerOrg, new_random_id(), "sale", 12.5, std::nullopt); },
      [&] { return bench::collection_write_floor(app, "journal_entries", std::span<const json::value>(&entry, 1), buffers); },
      [&] { return bench::rewrite_floor(app, "journal_entries"); });
}

BENCHMARK(BM_AccountingBackfill)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountingOpsLedgerNet)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountingTrialBalance)->Arg(25'000)->Arg(50'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountingPostCashierEntry)->Arg(25'000)->Arg(50'000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
