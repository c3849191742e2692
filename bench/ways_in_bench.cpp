// Whole commands as a script or a page in the browser mode runs them: the
// process `starlingoak invoke COMMAND ARGS` from its start to its end, with
// its answer read from a pipe, next to the same command dispatched inside
// this process. The difference is start-up and answer printing. For
// `health_check` the floor is a program that does nothing but link the same
// core libraries, so the counter shows what our own start-up adds.
//
// The school is made here: an owner registered through the commands (the
// library writes the signed-in session into the data folder, where the child
// finds it), then 100,000 students of that school written through the store;
// the growth figure adds a second school of half that size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/floors.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "bench/process_runs.hpp"
#include "bench/spawned_program.hpp"
#include "core/app_state.hpp"
#include "core/ids.hpp"
#include "core/session_state.hpp"
#include "store/collection_store.hpp"
#include "json/json_reader.hpp"
#include "lib/command_table.hpp"
#include "lib/dispatcher.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::seconds_since;
using bench::ProcessRun;
using bench::peak_bytes;
using bench::run_process;
using bench::run_seconds;

constexpr std::size_t kStudents = 100000;
// A raw key, as an installation that sets one has: no key stretching per process.
const std::string kKey(64, 'b');

struct School {
  AppState app;
  SessionState session;
  std::string org_id;
};

json::array students_of(std::size_t count, const std::string& org_id) {
  static const char* given[] = {"Tendai", "Rudo", "Tatenda", "Nyasha", "Farai", "Chipo"};
  static const char* family[] = {"Moyo", "Ncube", "Sibanda", "Dube", "Mpofu", "Ndlovu", "Mutasa"};
  json::array students;
  students.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    students.emplace_back(json::object{{"_id", new_random_id()},
                                       {"orgId", org_id},
                                       {"educationLevel", "primary"},
                                       {"studentNumber", "ST25" + std::to_string(1000 + i % 9000) + "B"},
                                       {"firstName", given[i % 6]},
                                       {"lastName", family[i % 7]},
                                       {"classId", "class-" + std::to_string(i % 250)},
                                       {"guardianName", "Guardian " + std::to_string(i)},
                                       {"guardianPhone", "+263 77 " + std::to_string(200000 + i)},
                                       {"status", i % 9 == 0 ? "graduated" : "active"},
                                       {"createdAt", "2025-02-03T08:30:00.000Z"},
                                       {"updatedAt", "2025-06-01T12:00:00.000Z"}});
  }
  return students;
}

// A school of `students` students, made once; the programs this benchmark
// runs then read its data folder.
School& school(std::size_t students = kStudents) {
  static std::map<std::size_t, School> made;
  static struct Cleanup {
    ~Cleanup() {
      std::error_code ignored;
      for (auto& [count, kept] : made) fs::remove_all(kept.app.data_root, ignored);
    }
  } cleanup;  // the folders go when the program ends
  ::setenv("LOCAL_DB_ENCRYPTION_KEY", kKey.c_str(), 1);
  auto [found, is_new] = made.try_emplace(students);
  School* s = &found->second;
  if (is_new) {
    s->app.data_root = bench::fresh_data_root("ways-in-" + std::to_string(students));
    fs::create_directories(s->app.db_dir());
    fs::create_directories(s->app.secrets_dir());
    Dispatcher dispatcher(command_table(), &s->app, &s->session);
    const CommandReply registered = dispatcher.dispatch(
        "auth_register_owner", json::object{{"email", "head@oak.example"},
                                            {"password", "Bench-Passw0rd"},
                                            {"firstName", "Ada"},
                                            {"lastName", "Moyo"},
                                            {"companyName", "Oak Bench School"}});
    auto answer = parse_json(registered.text);
    if (!registered.resolved || !answer) std::abort();
    s->org_id = std::string(answer->at("user").at("companyId").as_string());
    if (!store_collection(s->app.db_dir(), "school_students", students_of(students, s->org_id))) std::abort();
  }
  ::setenv("OAK_DATA_DIR", s->app.data_root.c_str(), 1);  // for the programs it runs
  return *s;
}

#ifdef OAK_APP_BINARY
const std::string kProgram = OAK_APP_BINARY;
const std::string kMinimalProgram = OAK_MINIMAL_PROGRAM;
const std::string kListFloorProgram = OAK_LIST_FLOOR_PROGRAM;

// Another build of the program to time beside this one in the same run
// (OAK_BASELINE_BINARY, for example the build before a change): its figure
// and the speed-up are added when it is set.
const char* baseline_program() { return std::getenv("OAK_BASELINE_BINARY"); }

// Whole process against `floor` (seconds of one run of what it is compared
// with), and against `warm_floor` too when one is given; also its peak
// memory next to the size of its answer.
template <class Floor, class WarmFloor = std::nullptr_t>
void whole_process(benchmark::State& state, const std::string& command, const std::string& args, Floor floor,
                   WarmFloor warm_floor = nullptr) {
  School& s = school();
  double process_total = 0, floor_total = 0, warm_floor_total = 0, baseline_total = 0, answer = 0;
  for (auto _ : state) {
    const ProcessRun run = run_process({kProgram, "invoke", command, args});
    state.SetIterationTime(run.seconds);
    process_total += run.seconds;
    answer = run.answer_bytes;
    floor_total += floor(s);
    if constexpr (!std::is_null_pointer_v<WarmFloor>) warm_floor_total += warm_floor(s);
    if (const char* baseline = baseline_program()) baseline_total += run_seconds({baseline, "invoke", command, args});
  }
  const double peak = peak_bytes({kProgram, "invoke", command, args});
  state.counters["floor_ms"] = benchmark::Counter(floor_total * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(process_total / floor_total);
  if (warm_floor_total > 0) {
    state.counters["warm_floor_ms"] = benchmark::Counter(warm_floor_total * 1000 / state.iterations());
    state.counters["warm_ratio"] = benchmark::Counter(process_total / warm_floor_total);
  }
  state.counters["peak_MB"] = benchmark::Counter(peak / 1e6);
  state.counters["answer_MB"] = benchmark::Counter(answer / 1e6);
  state.counters["peak_per_answer"] = benchmark::Counter(peak / answer);
  if (baseline_total > 0) {
    state.counters["baseline_ms"] = benchmark::Counter(baseline_total * 1000 / state.iterations());
    state.counters["speedup"] = benchmark::Counter(baseline_total / process_total);
    state.counters["baseline_peak_MB"] =
        benchmark::Counter(peak_bytes({baseline_program(), "invoke", command, args}) / 1e6);
  }
}

// The irreducible work of a process that lists the school, done by a
// process of its own read through the same pipe: reading, decoding,
// decrypting and indexing the students and writing the answer to standard
// output (bench/list_floor_program.cpp).
double list_floor_seconds(School& s) {
  return run_seconds({kListFloorProgram, (s.app.db_dir() / "school_students.json").string(),
                      "starlingoak:school_students.json", s.org_id});
}

// The older floor beside it: a program with the same libraries started and
// ended, plus the same work inside this warm process, its answer built in
// memory and not written (bench/floors.hpp).
double warm_list_floor_seconds(School& s) {
  return run_seconds({kMinimalProgram}) +
         bench::index_read_floor(s.app.db_dir() / "school_students.json", "starlingoak:school_students.json",
                                 s.org_id.c_str());
}

double in_process_seconds(School& s, const std::string& command, const json::object& args) {
  Dispatcher dispatcher(command_table(), &s.app, &s.session);
  const auto start = Clock::now();
  {
    CommandReply reply = dispatcher.dispatch(command, args);
    if (!reply.resolved || !reply.text.starts_with("{\"success\":true")) std::abort();
    benchmark::DoNotOptimize(reply);
  }
  return seconds_since(start);
}

void BM_ProcessHealthCheck(benchmark::State& state) {
  whole_process(state, "health_check", "{}",
                [](School&) { return run_seconds({kMinimalProgram}); });
}

void BM_ProcessGetStudents(benchmark::State& state) {
  whole_process(state, "school_get_students_cmd", "{}", list_floor_seconds, warm_list_floor_seconds);
}

// The same list against the command dispatched inside this process.
void BM_ProcessGetStudentsInProcess(benchmark::State& state) {
  whole_process(state, "school_get_students_cmd", "{}",
                [](School& s) { return in_process_seconds(s, "school_get_students_cmd", {}); });
}

// Linear growth: the same list of half the school and of the whole, run
// alternately; `growth` is the whole's time over the half's (2 when the time
// grows with the documents alone).
void BM_ProcessGetStudentsGrowth(benchmark::State& state) {
  school(kStudents / 2);
  school(kStudents);
  double half_total = 0, whole_total = 0;
  for (auto _ : state) {
    school(kStudents / 2);
    half_total += run_seconds({kProgram, "invoke", "school_get_students_cmd", "{}"});
    school(kStudents);
    const double whole = run_seconds({kProgram, "invoke", "school_get_students_cmd", "{}"});
    state.SetIterationTime(whole);
    whole_total += whole;
  }
  state.counters["half_ms"] = benchmark::Counter(half_total * 1000 / state.iterations());
  state.counters["growth"] = benchmark::Counter(whole_total / half_total);
}

const char* kNewStudent = R"({"input":{"firstName":"Rudo","lastName":"Ncube","classId":"class-1"}})";

void BM_ProcessCreateStudent(benchmark::State& state) {
  whole_process(state, "school_create_student_cmd", kNewStudent, [](School& s) {
    return in_process_seconds(s, "school_create_student_cmd", parse_json(kNewStudent)->as_object());
  });
}

BENCHMARK(BM_ProcessHealthCheck)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessGetStudents)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessGetStudentsGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessGetStudentsInProcess)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessCreateStudent)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace oak
