// What `serve` holds after a large restore: the process is started on a
// fresh data folder, its owner signs up through the bridge as the page would,
// and a backup of about 50 MB (150,000 students) is restored into the school.
// The figure is the resident memory once the restore has answered, against
// its floor, the resident memory of the same process just before the
// restore: a ratio near 1 means the memory the restore took went back to the
// system. The peak is shown beside it.
#ifdef OAK_APP_BINARY

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/scratch_school.hpp"
#include "bench/serve_process.hpp"
#include "json/json_reader.hpp"

namespace oak {
namespace {

constexpr std::size_t kRestoredStudents = 150000;

// The restore's arguments: the school's students as a backup's file holds them.
std::string restore_args(const std::string& org_id) {
  std::string students;
  for (std::size_t i = 0; i < kRestoredStudents; ++i) {
    char id[25];
    std::snprintf(id, sizeof id, "%024zx", i + 1);
    students += (i == 0 ? "" : ",");
    students += R"({"_id":")" + std::string(id) + R"(","orgId":")" + org_id + R"(","firstName":"Tendai )" +
                std::to_string(i) + R"(","lastName":"Moyo","classId":"class-)" + std::to_string(i % 250) +
                R"(","status":"active","guardianName":"Guardian )" + std::to_string(i) +
                R"(","notes":")" + std::string(200, 'n') + R"("})";
  }
  return R"({"payload":{"files":{"school_students.json":[)" + students + "]}}}";
}

void BM_ServeMemoryAfterALargeRestore(benchmark::State& state) {
  double before = 0, after = 0, peak = 0;
  for (auto _ : state) {
    const std::filesystem::path root = bench::fresh_data_root("restore-memory");
    std::filesystem::create_directories(root);
    {
      bench::ServeProcess serve(root);
      const json::value owner = serve.call(
          "auth_register_owner",
          R"({"email":"head@oak.example","password":"Bench-Passw0rd","companyName":"Oak Bench School"})");
      const std::string args = restore_args(std::string(owner.at("user").at("companyId").as_string()));
      before = serve.memory("VmRSS");
      const json::value restored = serve.call("backup_restore_server_cmd", args);
      if (restored.at("success") != true) std::abort();
      after = serve.memory("VmRSS");
      peak = serve.memory("VmHWM");
    }
    std::filesystem::remove_all(root);
  }
  state.counters["floor_mb"] = benchmark::Counter(before / (1 << 20));
  state.counters["after_mb"] = benchmark::Counter(after / (1 << 20));
  state.counters["peak_mb"] = benchmark::Counter(peak / (1 << 20));
  state.counters["ratio"] = benchmark::Counter(after / before);
}
BENCHMARK(BM_ServeMemoryAfterALargeRestore)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak

#endif  // OAK_APP_BINARY
