// A school that has grown: 1,000 pupils after 1, 3 and 10 years (per year
// 9,000 school-fee sales with their mirrors, journal and audit entries,
// 1,000 invoices, 150,000 register marks), made by the benchmark from the
// first day's real documents (tests/support/grown_school.hpp). Each daily
// command runs as a whole `invoke` process beside its floor, a process that
// does for the same files only what the format demands (bench/
// list_floor_program.cpp: read, decode, decrypt and index each file the
// command reads; for a write, one document added to each file it writes,
// sealed, written, flushed and renamed), alternately, in the same run: the
// ratio is the median process over the median floor. Beside them the peak
// memory against the plaintext of the files the command reads, `serve`'s
// second call of a read with nothing changed, and `health_check` against
// its time on an empty folder. The figures' correctness, without timings,
// is tests/school/grown_school_test.cpp.
#ifdef OAK_APP_BINARY
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/floors.hpp"
#include "bench/process_runs.hpp"
#include "bench/scratch_school.hpp"
#include "bench/serve_process.hpp"
#include "support/grown_school.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;

constexpr int kPupils = 1000;
const std::string kKey(64, 'c');  // the key ServeProcess runs under

struct Grown {
  AppState app;
  grown::GrownSchool school;
};

// The school after `years`, made once and started once (the start-up's steps
// of a new folder run then, not in the figures).
Grown& grown_school(int years) {
  static std::map<int, Grown> made;
  static struct Cleanup {
    ~Cleanup() {
      std::error_code ignored;
      for (auto& [years, kept] : made) fs::remove_all(kept.app.data_root, ignored);
    }
  } cleanup;
  ::setenv("LOCAL_DB_ENCRYPTION_KEY", kKey.c_str(), 1);
  auto [found, is_new] = made.try_emplace(years);
  if (is_new) {
    found->second.app.data_root = bench::fresh_data_root("grown-" + std::to_string(years));
    fs::create_directories(found->second.app.data_root);
    found->second.school = grown::grow_school(found->second.app, kPupils, years);
    ::setenv("OAK_DATA_DIR", found->second.app.data_root.c_str(), 1);
    bench::run_process({OAK_APP_BINARY, "invoke", "health_check"});
  }
  ::setenv("OAK_DATA_DIR", found->second.app.data_root.c_str(), 1);
  return found->second;
}

std::string file_of(const Grown& grown, std::string_view collection) {
  return (grown.app.db_dir() / local_collection_file_name(collection)).string();
}
std::string label_of(std::string_view collection) { return collection_label(local_collection_file_name(collection)); }

struct Command {
  const char* name;
  const char* command;
  std::string (*args)(const Grown&);
  std::vector<std::string_view> reads;   // floor: read and indexed
  std::vector<std::string_view> writes;  // floor: read, indexed, one document added, written durably
  bool answers_students = false;         // floor: the school's students written as the answer
};

const std::vector<Command>& commands() {
  static const std::vector<Command> all = {
      {"general sale", "finance_create_cashier_transaction_cmd",
       [](const Grown&) { return std::string(R"({"data":{"type":"sale","amount":20,"paymentType":"Stationery"}})"); },
       {kSchoolStudents},
       {kCashierTransactions, kPayments, kJournalEntries, kAuditLogs}},
      {"school-fee sale", "finance_create_cashier_transaction_cmd",
       [](const Grown& grown) {
         return R"({"data":{"type":"sale","amount":150,"paymentType":"Tuition Fees","studentId":")" +
                grown.school.pupils[0] + R"("}})";
       },
       {kSchoolStudents, kSchoolClasses, kSchoolFeeInvoices},
       {kCashierTransactions, kPayments, kJournalEntries, kAuditLogs}},
      {"one pupil's term balance", "school_get_student_term_fee_balance_cmd",
       [](const Grown& grown) { return R"({"studentId":")" + grown.school.pupils[0] + R"("})"; },
       {kSchoolStudents, kSchoolClasses, kSchoolFeeInvoices, kCashierTransactions},
       {}},
      {"balances list", "school_get_students_with_balances_cmd", [](const Grown&) { return std::string("{}"); },
       {kSchoolStudents, kSchoolClasses, kSchoolFeeInvoices, kCashierTransactions},
       {}},
      {"fee stats", "fees_get_stats_cmd", [](const Grown&) { return std::string("{}"); },
       {kSchoolStudents, kSchoolClasses, kSchoolFeeInvoices, kCashierTransactions},
       {}},
      {"dashboard figures", "school_get_dashboard_stats_cmd", [](const Grown&) { return std::string("{}"); },
       {kSchoolStudents, kSchoolClasses, kCashierTransactions, kSchoolAttendance},
       {}},
      {"student list", "school_get_students_cmd", [](const Grown&) { return std::string("{}"); }, {kSchoolStudents}, {},
       true},
  };
  return all;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The floor process of `command` on `grown`.
std::vector<std::string> floor_argv(const Grown& grown, const Command& command) {
  std::vector<std::string> argv{OAK_LIST_FLOOR_PROGRAM, file_of(grown, kSchoolStudents), label_of(kSchoolStudents),
                                command.answers_students ? grown.school.org : "-"};
  for (std::string_view read : command.reads) {
    if (read == kSchoolStudents) continue;  // the first file
    argv.insert(argv.end(), {"--read", file_of(grown, read), label_of(read)});
  }
  for (std::string_view write : command.writes) argv.insert(argv.end(), {"--write", file_of(grown, write), label_of(write)});
  return argv;
}

// The plaintext of the files `command` reads and writes, in bytes.
double plaintext_bytes(const Grown& grown, const Command& command) {
  double bytes = 0;
  for (const auto* files : {&command.reads, &command.writes}) {
    for (std::string_view collection : *files) {
      bench::decrypt_collection_file(file_of(grown, collection), label_of(collection),
                                     [&](std::string_view plaintext) { bytes += static_cast<double>(plaintext.size()); });
    }
  }
  return bytes;
}

// Arg 0: the years; arg 1: the command of commands().
void BM_GrownSchoolCommand(benchmark::State& state) {
  Grown& grown = grown_school(static_cast<int>(state.range(0)));
  const Command& command = commands()[static_cast<std::size_t>(state.range(1))];
  state.SetLabel(command.name);
  const std::string args = command.args(grown);
  std::vector<double> runs, floors;
  for (auto _ : state) {
    const double seconds = bench::run_seconds({OAK_APP_BINARY, "invoke", command.command, args});
    state.SetIterationTime(seconds);
    runs.push_back(seconds);
    floors.push_back(bench::run_seconds(floor_argv(grown, command)));
  }
  state.counters["ms"] = benchmark::Counter(median(runs) * 1000);
  state.counters["floor_ms"] = benchmark::Counter(median(floors) * 1000);
  state.counters["ratio"] = benchmark::Counter(median(runs) / median(floors));
  const double plaintext = plaintext_bytes(grown, command);
  const double peak = bench::peak_bytes({OAK_APP_BINARY, "invoke", command.command, args});
  state.counters["plaintext_MB"] = benchmark::Counter(plaintext / 1e6);
  state.counters["peak_MB"] = benchmark::Counter(peak / 1e6);
  state.counters["peak_over_plaintext_MB"] = benchmark::Counter((peak - plaintext) / 1e6);
}

// `serve`'s first and second call of the reads the pages repeat, nothing
// changed in between.
void BM_GrownSchoolServeSecondCall(benchmark::State& state) {
  Grown& grown = grown_school(static_cast<int>(state.range(0)));
  const Command& command = commands()[static_cast<std::size_t>(state.range(1))];
  state.SetLabel(command.name);
  const std::string args = command.args(grown);
  double first = 0, second = 0;
  for (auto _ : state) {
    bench::ServeProcess serve(grown.app.data_root);
    auto start = bench::Clock::now();
    serve.call(command.command, args);
    first = bench::seconds_since(start);
    start = bench::Clock::now();
    serve.call(command.command, args);
    second = bench::seconds_since(start);
    state.SetIterationTime(second);
  }
  state.counters["first_ms"] = benchmark::Counter(first * 1000);
  state.counters["second_ms"] = benchmark::Counter(second * 1000);
}

// `health_check` on the grown folder against the same on an empty one.
void BM_GrownSchoolHealthCheck(benchmark::State& state) {
  Grown& grown = grown_school(static_cast<int>(state.range(0)));
  const fs::path empty = bench::fresh_data_root("grown-empty");
  fs::create_directories(empty);
  std::vector<double> runs, floors;
  for (auto _ : state) {
    ::setenv("OAK_DATA_DIR", grown.app.data_root.c_str(), 1);
    const double seconds = bench::run_seconds({OAK_APP_BINARY, "invoke", "health_check"});
    state.SetIterationTime(seconds);
    runs.push_back(seconds);
    ::setenv("OAK_DATA_DIR", empty.c_str(), 1);
    floors.push_back(bench::run_seconds({OAK_APP_BINARY, "invoke", "health_check"}));
  }
  ::setenv("OAK_DATA_DIR", grown.app.data_root.c_str(), 1);
  fs::remove_all(empty);
  state.counters["ms"] = benchmark::Counter(median(runs) * 1000);
  state.counters["empty_ms"] = benchmark::Counter(median(floors) * 1000);
  state.counters["ratio"] = benchmark::Counter(median(runs) / median(floors));
}

void each_size_and_command(benchmark::internal::Benchmark* bench) {
  for (int years : {1, 3, 10}) {
    for (int command = 0; command < static_cast<int>(commands().size()); ++command) bench->Args({years, command});
  }
}
void each_size_and_repeated_read(benchmark::internal::Benchmark* bench) {
  for (int years : {1, 3, 10}) {
    for (int command : {2, 3, 5}) bench->Args({years, command});  // a pupil's balance, the list, the dashboard
  }
}

BENCHMARK(BM_GrownSchoolCommand)->Apply(each_size_and_command)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrownSchoolServeSecondCall)
    ->Apply(each_size_and_repeated_read)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrownSchoolHealthCheck)->Arg(1)->Arg(3)->Arg(10)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
#endif  // OAK_APP_BINARY
