// The attendance register's heavy paths over a large register, each next to
// its floors: a class register of 60 saved in one bulk upsert (one read and one
// write of the register), and the term figures (one read of the register and
// of the settings). The first floor reads without a tree (and writes the
// register as the old text with the class's records spliced in); the second,
// older one parses into values. Two sizes show whether the cost grows with the records
// alone, never with a read and a write per entry.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/floors.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "core/ids.hpp"
#include "store/collection_store.hpp"
#include "school/attendance/attendance_register.hpp"
#include "school/attendance/attendance_stats.hpp"

namespace oak {
namespace {

using bench::indexed_read_floor;
using bench::measure_with_floors;
using bench::read_floor;

constexpr const char* kRegisterOrg = "64f1a2b3c4d5e6f708192b40";
constexpr int kClassSize = 60;

std::string day_of(std::size_t i) {
  const int month = 1 + static_cast<int>(i / 28 % 12);
  const int day = 1 + static_cast<int>(i % 28);
  return "2025-" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "-" + (day < 10 ? "0" : "") +
         std::to_string(day);
}

json::array register_of(std::size_t count) {
  static const char* statuses[] = {"present", "present", "present", "absent", "late", "excused"};
  json::array records;
  for (std::size_t i = 0; i < count; ++i) {
    records.emplace_back(json::object{
        {"_id", new_random_id()},
        {"orgId", i % 10 == 9 ? "another-school" : kRegisterOrg},
        {"studentId", "student-" + std::to_string(i % 1200)},
        {"date", day_of(i / 1200)},
        {"status", statuses[i % 6]},
        {"method", "manual"},
        {"recordedBy", json::object{{"id", "owner"}, {"email", "head@oak.example"}, {"createdAt", "2025-01-01"}}},
        {"createdAt", "2025-01-10T08:00:00.000Z"},
        {"classId", "class-" + std::to_string(i % 1200 / kClassSize)}});
  }
  return records;
}

AppState& register_school(std::size_t records) {
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(records); found != cache.end()) return found->second;
  AppState& app = cache[records];
  app.data_root = bench::fresh_data_root("welfare-" + std::to_string(records));
  bench::store_or_abort(app, kSchoolAttendance, register_of(records));
  json::array settings{json::object{
      {"_id", new_random_id()},
      {"orgId", kRegisterOrg},
      {"academicCalendar", json::array{json::object{{"name", "Year"}, {"startDate", "2025-01-01"}, {"endDate", "2025-12-31"}}}}}};
  bench::store_or_abort(app, "school_settings", settings);
  json::array pupils;  // the register's pupils: an entry names one of them
  for (int i = 0; i < 1200; ++i) {
    pupils.emplace_back(json::object{{"_id", "student-" + std::to_string(i)}, {"orgId", kRegisterOrg}});
  }
  bench::store_or_abort(app, kSchoolStudents, pupils);
  return app;
}

Caller teacher() { return Caller{.user = {{"id", "owner"}, {"email", "head@oak.example"}}, .user_id = "owner", .company_id = kRegisterOrg}; }

// One class's register of a day: half of it already stored, half new on the
// first run; every run changes each status, so every run writes.
json::array class_register(int run) {
  static const char* statuses[] = {"present", "absent"};
  json::array entries;
  for (int i = 0; i < kClassSize; ++i) {
    entries.emplace_back(json::object{{"studentId", "student-" + std::to_string(i * 2)},
                                      {"classId", "class-0"},
                                      {"date", "2025-01-01"},
                                      {"status", statuses[(run + i) % 2]},
                                      {"method", "manual"}});
  }
  return entries;
}

void BM_AttendanceBulkUpsertClass(benchmark::State& state) {
  AppState& app = register_school(state.range(0));
  const Caller caller = teacher();
  int run = 0;
  const json::array class_records = register_of(kClassSize);
  static bench::WriteFloorBuffers buffers;
  measure_with_floors(
      state,
      [&] {
        auto saved = bulk_upsert_attendance(app, caller, class_register(++run));
        if (!saved) state.SkipWithError(saved.error().c_str());
        benchmark::DoNotOptimize(saved);
      },
      [&] {
        return bench::collection_write_floor(app, kSchoolAttendance, class_records, buffers) +
               indexed_read_floor(app, {"school_settings"});
      },
      [&] { return bench::rewrite_floor(app, kSchoolAttendance) + read_floor(app, {"school_settings"}); });
}

void BM_AttendanceTermStats(benchmark::State& state) {
  AppState& app = register_school(state.range(0));
  const Caller caller = teacher();
  measure_with_floors(
      state,
      [&] {
        auto stats = attendance_term_stats(app, caller, std::nullopt, 1738800000000);
        if (!stats) state.SkipWithError(stats.error().c_str());
        benchmark::DoNotOptimize(stats);
      },
      [&] { return indexed_read_floor(app, {"school_attendance", "school_settings"}); },
      [&] { return read_floor(app, {"school_attendance", "school_settings"}); });
}

BENCHMARK(BM_AttendanceBulkUpsertClass)->Arg(50000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttendanceTermStats)->Arg(50000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
