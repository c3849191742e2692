// The school core's read paths over a school of realistic size, each next to
// its floor: loading the collections the command needs (decrypt plus parse),
// which no implementation over the same files can skip. The counters give the
// floor's time and the ratio of the operation to it; a ratio that grows with
// the size would mean a per-student re-read or scan.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <random>
#include <vector>

#include "bench/floors.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "core/app_state.hpp"
#include "school/dashboard/dashboard_stats.hpp"
#include "school/students/students.hpp"
#include "school/fee_balances/students_with_balances.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"

namespace oak {
namespace {

using bench::Clock;
using bench::measure;
using bench::measure_with_floors;
using bench::seconds_since;
namespace fs = std::filesystem;

constexpr const char* kOrg = "64f1a2b3c4d5e6f708192a3b";
constexpr const char* kOtherOrg = "64f1a2b3c4d5e6f708192a3c";

struct School {
  AppState app;
  std::vector<std::string> collections;  // what the floor reads
};

json::array classes_of(std::size_t count, std::vector<std::string>& ids) {
  static const char* levels[] = {"primary", "high_school", "tertiary"};
  json::array classes;
  for (std::size_t i = 0; i < count; ++i) {
    ids.push_back(new_random_id());
    classes.emplace_back(json::object{{"_id", ids.back()},
                                      {"orgId", kOrg},
                                      {"educationLevel", levels[i % 3]},
                                      {"name", "Class " + std::to_string(i)},
                                      {"gradeLevel", "Grade " + std::to_string(i % 7 + 1)},
                                      {"feesPerTerm", 350.0 + 10 * (i % 20)},
                                      {"createdAt", "2025-01-10T08:00:00.000Z"},
                                      {"updatedAt", "2025-01-10T08:00:00.000Z"}});
  }
  return classes;
}

json::array students_of(std::size_t count, const std::vector<std::string>& class_ids, std::vector<std::string>& ids) {
  static const char* first[] = {"Tendai", "Rudo", "Tatenda", "Nyasha", "Farai", "Chipo", "Tinashe", "Kudzai"};
  static const char* last[] = {"Moyo", "Ncube", "Sibanda", "Dube", "Mpofu", "Ndlovu", "Chikwanha", "Mutasa"};
  static const char* statuses[] = {"active", "active", "active", "graduated", "withdrawn"};
  std::mt19937 random(7);
  json::array students;
  for (std::size_t i = 0; i < count; ++i) {
    ids.push_back(new_random_id());
    const std::string& class_id = class_ids[random() % class_ids.size()];
    students.emplace_back(json::object{{"_id", ids.back()},
                                       {"orgId", i % 10 == 9 ? kOtherOrg : kOrg},
                                       {"educationLevel", "primary"},
                                       {"studentNumber", "ST25" + std::to_string(1000 + i % 9000) + "A"},
                                       {"firstName", first[random() % 8]},
                                       {"lastName", last[random() % 8]},
                                       {"classId", class_id},
                                       {"className", "Class"},
                                       {"guardianName", "Guardian " + std::to_string(i)},
                                       {"guardianPhone", "+263 77 " + std::to_string(100000 + i)},
                                       {"status", statuses[random() % 5]},
                                       {"createdAt", "2025-0" + std::to_string(1 + random() % 9) + "-15T08:30:00.000Z"},
                                       {"updatedAt", "2025-06-01T12:00:00.000Z"}});
  }
  return students;
}

json::array transactions_of(std::size_t count, const std::vector<std::string>& student_ids) {
  std::mt19937 random(11);
  const std::string today = now_iso_string();
  json::array transactions;
  for (std::size_t i = 0; i < count; ++i) {
    const bool school = random() % 4 != 0;
    json::object t{
        {"_id", new_random_id()},
        {"orgId", kOrg},
        {"type", random() % 20 == 0 ? "refund" : "sale"},
        {"amount", 5.0 + random() % 200},
        {"isSchoolPayment", school},
        {"paymentTypeId", random() % 10 == 0 ? "transport" : "tuition-fees"},
        {"paymentType", "Tuition fees"},
        {"createdAt", random() % 3 == 0 ? today : "2025-0" + std::to_string(1 + random() % 9) + "-20T10:00:00.000Z"}};
    if (school) t["studentId"] = student_ids[random() % student_ids.size()];
    transactions.emplace_back(std::move(t));
  }
  return transactions;
}

// A data root per (students, transactions), made once.
School& school(std::size_t student_count, std::size_t transaction_count) {
  static std::map<std::pair<std::size_t, std::size_t>, School> cache;
  auto key = std::pair(student_count, transaction_count);
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  School& s = cache[key];
  s.app.data_root = bench::fresh_data_root("school-" + std::to_string(student_count));
  std::vector<std::string> class_ids, student_ids;
  bench::store_or_abort(s.app, "school_classes", classes_of(std::max<std::size_t>(30, student_count / 40), class_ids));
  bench::store_or_abort(s.app, "school_students", students_of(student_count, class_ids, student_ids));
  bench::store_or_abort(s.app, "cashier_transactions", transactions_of(transaction_count, student_ids));
  return s;
}


double read_floor(const School& s, std::initializer_list<const char*> collections) {
  const auto start = Clock::now();
  for (const char* collection : collections) {
    auto loaded = load_collection(s.app.db_dir(), collection);
    benchmark::DoNotOptimize(loaded);
  }
  return seconds_since(start);
}

void BM_SchoolStudentsFiltered(benchmark::State& state) {
  School& s = school(state.range(0), 0);
  measure_with_floors(
      state,
      [&] {
        auto listed = list_students(s.app, kOrg, std::string("active"));
        if (!listed) return state.SkipWithError(listed.error().c_str());
        // The answer's text, as the dispatcher writes it.
        std::string answer;
        listed->append_to(answer);
        benchmark::DoNotOptimize(answer);
      },
      [&] { return bench::indexed_read_floor(s.app, {"school_students"}); },
      [&] { return read_floor(s, {"school_students"}); });
}

void BM_SchoolStudentsWithBalances(benchmark::State& state) {
  School& s = school(state.range(0), state.range(1));
  measure_with_floors(
      state,
      [&] {
        auto listed = students_with_balances(s.app, kOrg);
        if (!listed) return state.SkipWithError(listed.error().c_str());
        // The answer's text, as the dispatcher writes it.
        std::string answer;
        listed->append_to(answer);
        benchmark::DoNotOptimize(answer);
      },
      [&] {
        return bench::indexed_read_floor(
            s.app, {"school_students", "school_classes", "cashier_transactions", "school_fee_invoices", "school_settings"});
      },
      [&] {
        return read_floor(s, {"school_students", "school_classes", "cashier_transactions", "school_fee_invoices",
                              "school_settings"});
      });
}

void BM_SchoolDashboardStats(benchmark::State& state) {
  School& s = school(state.range(0), state.range(1));
  measure_with_floors(
      state,
      [&] {
        auto stats = dashboard_stats(s.app, kOrg, now_millis());
        if (!stats) state.SkipWithError(stats.error().c_str());
        benchmark::DoNotOptimize(stats);
      },
      // The other areas' collections of the figures do not exist here and
      // read as empty in both.
      [&] { return bench::indexed_read_floor(s.app, {"school_students", "school_classes", "cashier_transactions", "school_settings"}); },
      [&] { return read_floor(s, {"school_students", "school_classes", "cashier_transactions", "school_settings"}); });
}

// One student created in a school of n students: the change of one document,
// written from the old text. Its floor is the write floor of that change
// (bench/floors.hpp: read, decode, decrypt, index, splice, encrypt, write
// the file durably) plus the indexed reads of the class list and the
// settings the create looks at. `values_ms` is the same document appended
// through a change of values (every document parsed and written again), the
// way a create was written before, measured in the same run.
void BM_SchoolCreateStudent(benchmark::State& state) {
  School& s = school(state.range(0), 0);
  const fs::path students = s.app.db_dir() / local_collection_file_name("school_students");
  const std::string label = collection_label(local_collection_file_name("school_students"));
  const json::value payload = json::object{{"firstName", "Tendai"}, {"lastName", "Moyo"}, {"gender", "female"},
                                           {"guardianName", "Rudo Moyo"}, {"status", "active"}};
  static bench::WriteFloorBuffers buffers;
  const auto totals = bench::time_alternately(
      state,
      [&] {
        auto created = create_record(s.app, organisation_caller(kOrg), kStudentKind, payload);
        if (!created) state.SkipWithError(created.error().c_str());
      },
      [&] {
        return bench::index_write_floor(students, label, payload, buffers) +
               bench::indexed_read_floor(s.app, {"school_classes", "school_settings"});
      },
      [&] {
        const auto start = Clock::now();
        auto appended = modify_collection(s.app.db_dir(), "school_students", [&](json::array& documents) -> Result<WriteBack> {
          documents.emplace_back(payload);
          return WriteBack::yes;
        });
        if (!appended) std::abort();
        return seconds_since(start);
      });
  state.counters["floor_ms"] = benchmark::Counter(totals[1] * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(totals[0] / totals[1]);
  state.counters["values_ms"] = benchmark::Counter(totals[2] * 1000 / state.iterations());
  state.counters["values_ratio"] = benchmark::Counter(totals[0] / totals[2]);
}

BENCHMARK(BM_SchoolStudentsFiltered)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchoolStudentsWithBalances)
    ->Args({200, 2000})
    ->Args({2000, 20000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchoolDashboardStats)
    ->Args({200, 2000})
    ->Args({2000, 20000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchoolCreateStudent)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
