// Synchronisation against the FerretDB test server (tools/mongo_test_server,
// built by set-up): a push of N local student documents (about 500 bytes of
// JSON each) into an empty remote database, a push of N documents already
// there with nothing or 1 % changed (goal: nothing changed within twice a
// plain read of both sides), a push of N changed documents with 1 % refused
// beside the same push without them (goal: within 1.5 times), a pull of N
// remote documents into an empty local collection, and the local export and
// import of N documents.
// Two sizes show whether the cost grows with the data alone (goal: twice the
// documents, at most 2.2 times the time).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "store/collection_store.hpp"
#include "encryption/secret_envelope.hpp"
#include "sync/engine/local_export.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/sync_run.hpp"
#include "tests/support/mongo_test_server.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;
constexpr const char* kOrg = "64f1a2b3c4d5e6f708192b70";

testing::MongoTestServer& server() {
  static auto instance = std::make_unique<testing::MongoTestServer>();
  return *instance;
}

json::array students(std::size_t count) {
  json::array documents;
  documents.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    char id[25];
    std::snprintf(id, sizeof id, "%024zx", i + 1);
    documents.emplace_back(json::object{
        {"_id", id},
        {"orgId", kOrg},
        {"firstName", "Tendai"},
        {"lastName", "Moyo-" + std::to_string(i)},
        {"studentNumber", "STU-" + std::to_string(100000 + i)},
        {"status", "active"},
        {"educationLevel", "high_school"},
        {"classId", "64f1a2b3c4d5e6f708192c01"},
        {"className", "Form 3 Blue"},
        {"guardianName", "Rutendo Moyo"},
        {"guardianPhone", "+263 77 123 4567"},
        {"address", "14 Samora Machel Avenue, Harare"},
        {"dateOfBirth", "2010-04-12"},
        {"balance", 125.5},
        {"createdAt", "2025-01-10T08:00:00.000Z"},
        {"updatedAt", "2025-01-10T08:00:00.000Z"},
    });
  }
  return documents;
}

// A school in mode "hybrid" pointed at a remote database of its own.
AppState school(std::string_view label, const std::string& database) {
  AppState app;
  app.data_root = bench::fresh_data_root(label);
  fs::create_directories(app.db_dir());
  auto uri = encrypt_secret(server().uri());
  if (!uri) std::abort();
  bench::store_or_abort(app, "database_settings",
                        json::array{json::object{{"orgId", kOrg},
                                                 {"mode", "hybrid"},
                                                 {"mongoUriEncrypted", *uri},
                                                 {"databaseName", database},
                                                 {"collectionPrefix", ""}}});
  return app;
}

int run_counter = 0;
std::string fresh_database() { return "bench_" + std::to_string(::getpid()) + "_" + std::to_string(++run_counter); }

void BM_SyncPush(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const json::array documents = students(count);
  for (auto _ : state) {
    AppState app = school("sync-push", fresh_database());
    bench::store_or_abort(app, "school_students", documents);
    const auto start = bench::Clock::now();
    auto result = run_sync(app.data_root, kOrg, SyncDirection::push);
    state.SetIterationTime(bench::seconds_since(start));
    if (!result || result->pushed < count) std::abort();
    fs::remove_all(app.data_root);
  }
}

void BM_SyncPull(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::string database = fresh_database();
  {
    AppState filler = school("sync-fill", database);
    bench::store_or_abort(filler, "school_students", students(count));
    if (!run_sync(filler.data_root, kOrg, SyncDirection::push)) std::abort();
    fs::remove_all(filler.data_root);
  }
  for (auto _ : state) {
    AppState app = school("sync-pull", database);
    const auto start = bench::Clock::now();
    auto result = run_sync(app.data_root, kOrg, SyncDirection::pull);
    state.SetIterationTime(bench::seconds_since(start));
    if (!result || result->pulled != count) std::abort();
    fs::remove_all(app.data_root);
  }
}

// A plain read of both sides: the local collection loaded once and the
// remote one read once through one cursor; seconds taken.
double read_both_sides(const AppState& app, const std::string& database) {
  const auto start = bench::Clock::now();
  auto local = load_collection(app.db_dir(), "school_students");
  if (!local) std::abort();
  benchmark::DoNotOptimize(local);
  auto client = RemoteClient::open({.uri = server().uri()});
  if (!client) std::abort();
  std::size_t read = 0;
  auto remote = (*client)->collection(database, "school_students");
  if (!remote.find_all(100, [&](json::object document) {
        benchmark::DoNotOptimize(document);
        ++read;
        return true;
      })) {
    std::abort();
  }
  if (read != local->size()) std::abort();
  return bench::seconds_since(start);
}

// A push of N students already on the remote database, with every hundredth
// changed before each run when `changed` (1 %), else none; beside it the
// plain read of both sides (`floor_ms`, `ratio`).
void push_of_pushed(benchmark::State& state, bool changed) {
  const auto count = static_cast<std::size_t>(state.range(0));
  json::array documents = students(count);
  const std::string database = fresh_database();
  AppState app = school("sync-repush", database);
  bench::store_or_abort(app, "school_students", documents);
  if (!run_sync(app.data_root, kOrg, SyncDirection::push)) std::abort();
  double pushes = 0, floors = 0;
  int round = 0;
  for (auto _ : state) {
    if (changed) {
      const std::string updated = "2026-01-01T00:00:" + std::to_string(10 + ++round) + ".000Z";
      for (std::size_t i = 0; i < count; i += 100) documents[i].as_object()["updatedAt"] = updated;
      bench::store_or_abort(app, "school_students", documents);
    }
    const auto start = bench::Clock::now();
    auto result = run_sync(app.data_root, kOrg, SyncDirection::push);
    const double elapsed = bench::seconds_since(start);
    state.SetIterationTime(elapsed);
    if (!result || result->pushed != (changed ? count / 100 : 0)) std::abort();
    pushes += elapsed;
    floors += read_both_sides(app, database);
  }
  state.counters["floor_ms"] = benchmark::Counter(floors * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(pushes / floors);
  fs::remove_all(app.data_root);
}

void BM_SyncPushNothingChanged(benchmark::State& state) { push_of_pushed(state, false); }
void BM_SyncPushOnePercentChanged(benchmark::State& state) { push_of_pushed(state, true); }

// A push of N students that each replace their remote copy, beside the same
// push with every hundredth refused (a member name the remote database does
// not take): `ratio` is the push with refused records to the one without
// (goal: within 1.5 times), `floor_ms` the push without them.
void BM_SyncPushWithRefused(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  json::array documents = students(count);
  AppState clean = school("sync-clean", fresh_database());
  AppState refusing = school("sync-refusing", fresh_database());
  for (const AppState* app : {&clean, &refusing}) {
    bench::store_or_abort(*app, "school_students", documents);
    if (!run_sync(app->data_root, kOrg, SyncDirection::push)) std::abort();
  }
  double without = 0, with = 0;
  int round = 0;
  for (auto _ : state) {
    const std::string updated = "2026-01-01T00:00:" + std::to_string(10 + ++round) + ".000Z";
    for (json::value& document : documents) document.as_object()["updatedAt"] = updated;
    bench::store_or_abort(clean, "school_students", documents);
    json::array with_refused = documents;
    for (std::size_t i = 0; i < count; i += 100) with_refused[i].as_object()["term1.math"] = 80;
    bench::store_or_abort(refusing, "school_students", with_refused);
    auto start = bench::Clock::now();
    auto result = run_sync(clean.data_root, kOrg, SyncDirection::push);
    without += bench::seconds_since(start);
    if (!result || result->pushed != count || result->failed != 0) std::abort();
    start = bench::Clock::now();
    result = run_sync(refusing.data_root, kOrg, SyncDirection::push);
    const double elapsed = bench::seconds_since(start);
    with += elapsed;
    state.SetIterationTime(elapsed);
    if (!result || result->pushed != count - count / 100 || result->failed != count / 100) std::abort();
  }
  state.counters["floor_ms"] = benchmark::Counter(without * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(with / without);
  fs::remove_all(clean.data_root);
  fs::remove_all(refusing.data_root);
}

void BM_ExportImportLocal(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  AppState app = school("sync-export", "unused");
  bench::store_or_abort(app, "school_students", students(count));
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    auto exported = export_local_database(app.db_dir(), kOrg);
    if (!exported) std::abort();
    auto imported = import_local_database(app.db_dir(), kOrg, json::value(std::move(*exported)));
    state.SetIterationTime(bench::seconds_since(start));
    if (!imported) std::abort();
  }
  fs::remove_all(app.data_root);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
}
BENCHMARK(BM_SyncPush)->Apply(sizes);
BENCHMARK(BM_SyncPull)->Apply(sizes);
void three_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(5000)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_SyncPushNothingChanged)->Apply(three_sizes);
BENCHMARK(BM_SyncPushOnePercentChanged)->Apply(three_sizes);
BENCHMARK(BM_ExportImportLocal)->Apply(sizes);
BENCHMARK(BM_SyncPushWithRefused)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace oak
