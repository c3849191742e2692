// The store's hot path for collections of realistic student documents: each
// operation next to its floor, the work no implementation of the same file
// format can skip, done with the same libraries in the plainest way:
// - read: the file read into a buffer, its Base64 decoded, AES-GCM decrypted
//   and the documents indexed (`floor_ms`), or parsed into an arena and
//   dropped (the older floor, `tree_floor_ms`); see bench/floors.hpp;
// - write: the JSON serialised, AES-GCM encrypted, Base64 encoded and written
//   to a temporary file that is flushed to disk and renamed, the folder
//   flushed after (a store that promises whole files cannot skip the flushes).
// The counters give the floor's time, the ratio of the operation to it and,
// for writes, what the flushes alone cost within the floor (`flush_ms`).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>

#include "bench/floors.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "json/array_index.hpp"
#include "json/json_text_array.hpp"
#include "encryption/aes_gcm.hpp"
#include "encryption/base64.hpp"
#include "encryption/key_material.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "core/app_state.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "core/ids.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::measure;
using bench::measure_with_floors;
using bench::seconds_since;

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
  bench::WriteFloorBuffers floor_buffers;
};

Dataset& dataset(std::size_t count) {
  static std::map<std::size_t, Dataset> cache;
  auto found = cache.find(count);
  if (found != cache.end()) return found->second;
  Dataset& data = cache[count];
  data.app.data_root = bench::fresh_data_root("store-" + std::to_string(count));
  data.documents = student_documents(count);
  bench::store_or_abort(data.app, kSchoolStudents, data.documents);
  return data;
}


fs::path collection_path(const Dataset& data) { return data.app.db_dir() / "school_students.json"; }

double read_floor(const Dataset& data) { return bench::tree_read_floor(collection_path(data), kLabel); }
double index_floor(const Dataset& data, const char* org = nullptr) {
  return bench::index_read_floor(collection_path(data), kLabel, org);
}

struct WriteFloor {
  double seconds;
  double flush_seconds;
};

WriteFloor write_floor(Dataset& data) {
  const auto start = Clock::now();
  std::string& text = data.floor_buffers.text;
  text.clear();
  write_json(text, data.documents, JsonLayout::compact);
  WriteFloor floor{};
  floor.flush_seconds = bench::write_envelope_file(data.app.db_dir(), kLabel, data.floor_buffers);
  floor.seconds = seconds_since(start);
  return floor;
}

// The flushes' share of the floor, averaged over the run, as a counter.
struct FlushTally {
  double seconds = 0;
  double floor(Dataset& data) {
    const WriteFloor measured = write_floor(data);
    seconds += measured.flush_seconds;
    return measured.seconds;
  }
  void report(benchmark::State& state) const {
    state.counters["flush_ms"] = benchmark::Counter(seconds * 1000 / state.iterations());
  }
};

void BM_LoadCollection(benchmark::State& state) {
  Dataset& data = dataset(state.range(0));
  measure_with_floors(
      state,
      [&] {
        auto loaded = load_collection(data.app.db_dir(), kSchoolStudents);
        if (!loaded) state.SkipWithError(loaded.error().c_str());
        benchmark::DoNotOptimize(loaded);
      },
      [&] { return index_floor(data); }, [&] { return read_floor(data); });
}

// The read without a tree, and an organisation's list answered from it as
// the student list answers: filtered, ordered and written as text.
void BM_ReadCollectionText(benchmark::State& state) {
  Dataset& data = dataset(state.range(0));
  measure_with_floors(
      state,
      [&] {
        auto read = read_collection_text(data.app.db_dir(), kSchoolStudents);
        if (!read) state.SkipWithError(read.error().c_str());
        benchmark::DoNotOptimize(read);
      },
      [&] { return index_floor(data); }, [&] { return read_floor(data); });
}

void BM_ListOrgDocumentTexts(benchmark::State& state) {
  Dataset& data = dataset(state.range(0));
  measure_with_floors(
      state,
      [&] {
        constexpr std::string_view kFields[] = {"educationLevel", "lastName", "firstName"};
        auto listed = list_org_document_texts(data.app, kSchoolStudents, kOrgs[1], kFields);
        if (!listed) state.SkipWithError(listed.error().c_str());
        std::erase_if(listed->positions, [&](std::size_t position) {
          return !listed->member(position, "educationLevel").is_string("high_school");
        });
        listed->sort(kLastFirstNameAsc);
        std::string answer;
        const JsonTextArray texts = listed->texts();
        answer.reserve(texts.text_size());
        texts.append_to(answer);
        benchmark::DoNotOptimize(answer);
      },
      [&] { return index_floor(data, kOrgs[1]); }, [&] { return read_floor(data); });
}

void BM_StoreCollection(benchmark::State& state) {
  Dataset& data = dataset(state.range(0));
  FlushTally flushes;
  measure(
      state,
      [&] {
        auto stored = store_collection(data.app.db_dir(), kSchoolStudents, data.documents);
        if (!stored) state.SkipWithError(stored.error().c_str());
      },
      [&] { return flushes.floor(data); });
  flushes.report(state);
}

enum class ListWork { plain, filtered_and_sorted };

void measure_list(benchmark::State& state, ListWork work) {
  Dataset& data = dataset(state.range(0));
  measure(
      state,
      [&] {
        auto listed = list_org_documents(data.app, kSchoolStudents, kOrgs[1]);
        if (!listed) state.SkipWithError(listed.error().c_str());
        if (work == ListWork::filtered_and_sorted) {
          keep_documents(*listed, [](const json::value& student) {
            return match_programme_filters(std::nullopt, std::string("high_school"), student);
          });
          sort_by_last_first_name_asc(*listed);
        }
        benchmark::DoNotOptimize(listed);
      },
      [&] { return read_floor(data); });
}

void BM_ListOrgDocuments(benchmark::State& state) { measure_list(state, ListWork::plain); }
void BM_ListFilteredSorted(benchmark::State& state) { measure_list(state, ListWork::filtered_and_sorted); }

void BM_InsertOrgDocument(benchmark::State& state) {
  Dataset& data = dataset(state.range(0));
  const json::object student = student_documents(1)[0].as_object();
  FlushTally flushes;
  measure(
      state,
      [&] {
        auto inserted = insert_org_document(data.app, kSchoolStudents, kOrgs[2], student);
        if (!inserted) state.SkipWithError(inserted.error().c_str());
      },
      [&] { return read_floor(data) + flushes.floor(data); });
  flushes.report(state);
}

// A command that changes two collections (a lend: the book and its loan), as
// one hold: both files committed together through the commit record. Its
// floor here is the same two changes committed one after the other, which is
// what such a command cost before (and what a kill between them broke).
void BM_ChangeTwoCollections(benchmark::State& state) {
  Dataset& data = dataset(state.range(0));
  const fs::path db_dir = data.app.db_dir();
  bench::store_or_abort(data.app, kSchoolLibraryBooks, data.documents);
  const json::object student = student_documents(1)[0].as_object();
  const auto append = [&](json::array& documents) -> Result<WriteBack> {
    documents.emplace_back(student);
    documents.erase(documents.begin());  // the collections keep their size
    return WriteBack::yes;
  };
  measure(
      state,
      [&] {
        auto changed = modify_collection(db_dir, kSchoolStudents, [&](json::array& students) -> Result<WriteBack> {
          OAK_TRY(modify_collection(db_dir, kSchoolLibraryBooks, append));
          return append(students);
        });
        if (!changed) state.SkipWithError(changed.error().c_str());
      },
      [&] {
        const auto start = Clock::now();
        if (!modify_collection(db_dir, kSchoolStudents, append) ||
            !modify_collection(db_dir, kSchoolLibraryBooks, append)) {
          std::abort();
        }
        return seconds_since(start);
      });
}

// What the dispatcher adds to a command that reads one collection: the tidy
// after killed writers (a look for a commit record, a listing of the secrets
// folder) and the shared hold of the commit lock around its loads. Arg 0
// loads alone; arg 1 loads as a command does. The collection is small, so the
// difference is the added cost itself.
void BM_ReadAsOneCommand(benchmark::State& state) {
  Dataset& data = dataset(100);
  const fs::path db_dir = data.app.db_dir();
  const bool as_command = state.range(0) == 1;
  for (auto _ : state) {
    const auto start = Clock::now();
    Result<json::array> documents = fail("not read");
    if (as_command) {
      if (!tidy_after_killed_writers(db_dir)) std::abort();
      (void)run_as_one_change(db_dir, [&] {
        documents = load_collection(db_dir, kSchoolStudents);
        return KeepChanges::no;
      });
    } else {
      documents = load_collection(db_dir, kSchoolStudents);
    }
    state.SetIterationTime(seconds_since(start));
    if (!documents) state.SkipWithError(documents.error().c_str());
  }
}

// A read command that seeds first, as the ledger's figures and the owner's
// panel do: a change that writes nothing (the records are there), then the
// loads of two collections. Arg 0 runs it alone, each step on its own; arg 1
// as a command, whose loads and the seeding's read all lie within the shared
// hold of the commit lock. The difference is what one moment costs.
void BM_ReadAfterASeedingStep(benchmark::State& state) {
  Dataset& data = dataset(1000);
  const fs::path db_dir = data.app.db_dir();
  bench::store_or_abort(data.app, kSchoolLibraryBooks, data.documents);
  const bool as_command = state.range(0) == 1;
  const auto read = [&] {
    const Status seeded = modify_collection(db_dir, kSchoolLibraryBooks,
                                            [](json::array&) -> Result<WriteBack> { return WriteBack::no; });
    auto students = load_collection(db_dir, kSchoolStudents);
    auto books = load_collection(db_dir, kSchoolLibraryBooks);
    if (!seeded || !students || !books) std::abort();
  };
  for (auto _ : state) {
    const auto start = Clock::now();
    if (as_command) {
      if (!tidy_after_killed_writers(db_dir)) std::abort();
      (void)run_as_one_change(db_dir, [&] {
        read();
        return KeepChanges::no;
      });
    } else {
      read();
    }
    state.SetIterationTime(seconds_since(start));
  }
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadCollection)->Apply(sizes);
BENCHMARK(BM_StoreCollection)->Apply(sizes);
BENCHMARK(BM_ListOrgDocuments)->Apply(sizes);
BENCHMARK(BM_ListFilteredSorted)->Apply(sizes);
BENCHMARK(BM_ReadCollectionText)->Apply(sizes);
BENCHMARK(BM_ListOrgDocumentTexts)->Apply(sizes);
BENCHMARK(BM_InsertOrgDocument)->Apply(sizes);
BENCHMARK(BM_ChangeTwoCollections)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAsOneCommand)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAfterASeedingStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace oak

BENCHMARK_MAIN();
