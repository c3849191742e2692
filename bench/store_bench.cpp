// The store's hot path for collections of realistic student documents: each
// operation next to its floor, the work no implementation of the same file
// format can skip (AES-GCM decrypt plus JSON parse of the same bytes for
// reads; JSON serialise plus AES-GCM encrypt for writes). The counters give
// the floor's time and the ratio of the operation to it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>

#include "bench/measure.hpp"
#include "db/collection_store.hpp"
#include "encryption/aes_gcm.hpp"
#include "encryption/key_material.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "core/app_state.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "core/ids.hpp"
#include "store_util/org_documents.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::measure;
using bench::seconds_since;

constexpr const char* kCollection = "school_students";
constexpr const char* kLabel = "starlingoak:school_students.json";
const char* kOrgs[] = {"64f1a2b3c4d5e6f708192a3b", "64f1a2b3c4d5e6f708192a3c", "64f1a2b3c4d5e6f708192a3d",
                       "64f1a2b3c4d5e6f708192a3e"};

json::array student_documents(std::size_t count) {
  static const char* first[] = {"Tendai", "Rudo", "Tatenda", "Nyasha", "Farai", "Chipo", "Tinashe", "Kudzai"};
  static const char* last[] = {"Moyo", "Ncube", "Sibanda", "Dube", "Mpofu", "Ndlovu", "Chikwanha", "Mutasa"};
  static const char* levels[] = {"primary", "high_school", "tertiary"};
  std::mt19937 random(7);
  json::array documents;
  documents.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string number = std::to_string(100000 + i);
    documents.emplace_back(json::object{
        {"_id", new_random_id()},
        {"orgId", kOrgs[i % 4]},
        {"firstName", first[random() % 8]},
        {"lastName", last[random() % 8]},
        {"studentNumber", "STU-" + number},
        {"educationLevel", levels[random() % 3]},
        {"classId", new_random_id()},
        {"gender", random() % 2 ? "female" : "male"},
        {"dateOfBirth", "2011-0" + std::to_string(1 + random() % 9) + "-1" + std::to_string(random() % 10)},
        {"guardianName", std::string(first[random() % 8]) + " " + last[random() % 8]},
        {"guardianPhone", "+263 77 " + number},
        {"address", std::to_string(random() % 400) + " Samora Machel Avenue, Harare"},
        {"status", "active"},
        {"enrolmentDate", "2024-01-15"},
        {"feesPerTerm", 450.0},
        {"createdAt", "2024-01-15T08:30:00.000Z"},
        {"updatedAt", "2024-06-01T12:00:00.000Z"},
    });
  }
  return documents;
}

// A data root holding one collection of `count` students, made once per size.
struct Dataset {
  ~Dataset() {
    std::error_code ignored;
    fs::remove_all(app.data_root, ignored);
  }
  AppState app;
  json::array documents;
  std::string plaintext;
  std::string nonce = std::string(12, '\x5a');
  std::string sealed;  // ciphertext + tag of `plaintext`
};

Dataset& dataset(std::size_t count) {
  static std::map<std::size_t, Dataset> cache;
  auto found = cache.find(count);
  if (found != cache.end()) return found->second;
  Dataset& data = cache[count];
  data.app.data_root =
      fs::temp_directory_path() / ("oak-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
  fs::remove_all(data.app.data_root);
  data.documents = student_documents(count);
  if (!store_collection(data.app.db_dir(), kCollection, data.documents)) std::abort();
  data.plaintext = to_compact_json(data.documents);
  auto key = derive_local_db_key();
  if (!aes_gcm_seal(*key, data.nonce, kLabel, data.plaintext, data.sealed)) std::abort();
  return data;
}


double read_floor(const Dataset& data) {
  const auto start = Clock::now();
  {
    // Scoped so that freeing the documents is timed, as it is for the operation.
    auto key = derive_local_db_key();
    std::string_view sealed(data.sealed);
    auto plaintext =
        aes_gcm_open(*key, data.nonce, kLabel, sealed.substr(0, sealed.size() - 16), sealed.substr(sealed.size() - 16));
    auto parsed = parse_json(*plaintext);
    benchmark::DoNotOptimize(parsed);
  }
  return seconds_since(start);
}

double write_floor(const Dataset& data) {
  const auto start = Clock::now();
  {
    auto key = derive_local_db_key();
    const std::string plaintext = to_compact_json(data.documents);
    std::string sealed;
    (void)aes_gcm_seal(*key, data.nonce, kLabel, plaintext, sealed);
    benchmark::DoNotOptimize(sealed);
  }
  return seconds_since(start);
}

void BM_LoadCollection(benchmark::State& state) {
  Dataset& data = dataset(state.range(0));
  measure(
      state,
      [&] {
        auto loaded = load_collection(data.app.db_dir(), kCollection);
        if (!loaded) state.SkipWithError(loaded.error().c_str());
        benchmark::DoNotOptimize(loaded);
      },
      [&] { return read_floor(data); });
}

void BM_StoreCollection(benchmark::State& state) {
  Dataset& data = dataset(state.range(0));
  measure(
      state,
      [&] {
        auto stored = store_collection(data.app.db_dir(), kCollection, data.documents);
        if (!stored) state.SkipWithError(stored.error().c_str());
      },
      [&] { return write_floor(data); });
}

void BM_ListFilteredSorted(benchmark::State& state) {
  Dataset& data = dataset(state.range(0));
  measure(
      state,
      [&] {
        auto listed = list_org_documents(data.app, kCollection, kOrgs[1]);
        if (!listed) state.SkipWithError(listed.error().c_str());
        keep_documents(*listed, [](const json::value& student) {
          return match_programme_filters(std::nullopt, std::string("high_school"), student);
        });
        sort_by_last_first_name_asc(*listed);
        benchmark::DoNotOptimize(listed);
      },
      [&] { return read_floor(data); });
}

void BM_InsertOrgDocument(benchmark::State& state) {
  Dataset& data = dataset(state.range(0));
  const json::object student = student_documents(1)[0].as_object();
  measure(
      state,
      [&] {
        auto inserted = insert_org_document(data.app, kCollection, kOrgs[2], student);
        if (!inserted) state.SkipWithError(inserted.error().c_str());
      },
      [&] { return read_floor(data) + write_floor(data); });
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadCollection)->Apply(sizes);
BENCHMARK(BM_StoreCollection)->Apply(sizes);
BENCHMARK(BM_ListFilteredSorted)->Apply(sizes);
BENCHMARK(BM_InsertOrgDocument)->Apply(sizes);

}  // namespace
}  // namespace oak

BENCHMARK_MAIN();
