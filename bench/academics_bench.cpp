// The academic writes and figures over a large school, each next to its
// floors (bench/floors.hpp): reading the collections the command reads
// without a tree, plus for a write the change of one document written
// durably; and beside it the same parsed into trees and written back whole. Two sizes show whether the cost
// grows with the data alone: one settings read per score, and conflicts
// counted per day and period rather than over every pair of slots.
#include <benchmark/benchmark.h>

#include <map>
#include <random>

#include "bench/floors.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "core/ids.hpp"
#include "store/collection_store.hpp"
#include "school/exams/exam_results.hpp"
#include "school/timetable/timetable.hpp"
#include "record_life/record_life.hpp"

namespace oak {
namespace {

using bench::fresh_data_root;
using bench::indexed_read_floor;
using bench::measure_with_floors;
using bench::read_floor;
using bench::rewrite_floor;
using bench::store_or_abort;

// Times the upsert of one exam score, the creation of one timetable slot and the timetable's
// statistics, each against a floor without a tree and one with it. A benchmark takes its school
// from a builder that stores the documents once per size and keeps the school in a static map, so
// building it stays out of the measured operation. The operation and both floors go as lambdas to
// the shared measuring helper and work on the same stored data. The writes therefore leave their
// changes behind for later runs, and the two timetable benchmarks share one school per size.
constexpr const char* kAcademicOrg = "64f1a2b3c4d5e6f708192a50";
// Indexed with lesson % 5 below, so the modulus and the number of names must change together.
constexpr const char* kDays[] = {"monday", "tuesday", "wednesday", "thursday", "friday"};
// Classes with no lesson yet: each created slot takes one, so nothing clashes.
constexpr int kBenchClasses = 200;

// The company is the orgId written into every document of both schools, so the caller and the data
// belong to one organisation.
Caller academic_office() { return Caller{.user = {}, .user_id = "owner", .company_id = kAcademicOrg}; }

// `results` scores of `results / 10` students in `results / 100` exams, with
// a stored grading scale.
struct ScoredSchool {
  AppState app;
  // Both lists keep the order in which the documents were built, so a benchmark can pick an exam
  // or a student by index without reading the store.
  std::vector<std::string> exam_ids;
  std::vector<std::string> student_ids;
};

// Builds the school on the first call for a size and returns the same one afterwards. The size
// must be at least 100 when it is not zero: below that no exam is made, and the modulo by
// exam_ids.size() would divide by zero.
ScoredSchool& scored_school(std::size_t result_count) {
  static std::map<std::size_t, ScoredSchool> cache;
  if (auto found = cache.find(result_count); found != cache.end()) return found->second;
  // The entry is created in the map and filled in place. References into a std::map stay valid
  // when another size is added, so callers may hold the result for the whole run.
  ScoredSchool& school = cache[result_count];
  school.app.data_root = fresh_data_root("exams-" + std::to_string(result_count));
  json::array exams, students, results;
  for (std::size_t i = 0; i < result_count / 100; ++i) {
    school.exam_ids.push_back(new_random_id());
    exams.emplace_back(json::object{{"_id", school.exam_ids.back()}, {"orgId", kAcademicOrg},
                                    {"title", "Assessment " + std::to_string(i)}, {"kind", "test"},
                                    {"status", "grading"}, {"examDate", "2026-03-01"}, {"maxScore", 80.0}});
  }
  for (std::size_t i = 0; i < result_count / 10; ++i) {
    school.student_ids.push_back(new_random_id());
    students.emplace_back(json::object{{"_id", school.student_ids.back()}, {"orgId", kAcademicOrg},
                                       {"firstName", "Rudo"}, {"lastName", "Moyo " + std::to_string(i)},
                                       {"studentNumber", "ST26" + std::to_string(1000 + i)}, {"classId", "c1"},
                                       {"status", "active"}});
  }
  // A fixed seed gives the same sequence of scores in every run, so two runs compare like with
  // like.
  std::mt19937 random(17);
  for (std::size_t i = 0; i < result_count; ++i) {
    // With E exams, score i goes to exam i % E and student i / E, so no pair occurs twice at the
    // sizes used. For 10,000 scores E is 100, and score 250 belongs to exam 50 and student 2. The
    // scores run from 0 to 79, below the maximum of 80.
    results.emplace_back(json::object{
        {"_id", new_random_id()}, {"orgId", kAcademicOrg},
        {"examId", school.exam_ids[i % school.exam_ids.size()]}, {"examTitle", "Assessment"},
        {"studentId", school.student_ids[(i / school.exam_ids.size()) % school.student_ids.size()]},
        {"studentFirstName", "Rudo"}, {"studentLastName", "Moyo"}, {"studentNumber", "ST261000"},
        {"score", static_cast<double>(random() % 80)}, {"maxScore", 80.0}, {"grade", "B"},
        {"recordedBy", "owner"}, {"createdAt", "2026-03-02T08:00:00.000Z"},
        {"updatedAt", "2026-03-02T08:00:00.000Z"}, {"classId", "c1"}});
  }
  json::array settings{json::object{
      {"orgId", kAcademicOrg},
      {"gradingSystem", "gpa_4"},
      {"gradingScale", json::array{json::object{{"grade", "A"}, {"min", 80}, {"max", 100}, {"points", 4}},
                                   json::object{{"grade", "B"}, {"min", 70}, {"max", 79.99}, {"points", 3}},
                                   json::object{{"grade", "C"}, {"min", 0}, {"max", 69.99}, {"points", 2}}}}}};
  store_or_abort(school.app, "school_exams", exams);
  store_or_abort(school.app, "school_students", students);
  store_or_abort(school.app, "school_exam_results", results);
  store_or_abort(school.app, "school_settings", settings);
  return school;
}

// `slot_count` lessons over five days and eight periods, a few of them
// clashing as if they had arrived by import.
AppState& timetabled_school(std::size_t slot_count) {
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(slot_count); found != cache.end()) return found->second;
  AppState& app = cache[slot_count];
  app.data_root = fresh_data_root("timetable-" + std::to_string(slot_count));
  // Forty slots fill one class's week, five days by eight periods. The extra class covers a last,
  // partly filled week: 2,000 slots give 51 classes, 2,010 would also give 51 and need the last of
  // them.
  const std::size_t class_count = slot_count / 40 + 1;
  json::array classes, slots;
  for (std::size_t i = 0; i < class_count; ++i) {
    classes.emplace_back(json::object{{"_id", "class-" + std::to_string(i)}, {"orgId", kAcademicOrg},
                                      {"name", "Form " + std::to_string(i)}});
  }
  // These classes are stored but given no slot here, which leaves them free for the create
  // benchmark.
  for (int i = 0; i < kBenchClasses; ++i) {
    classes.emplace_back(json::object{{"_id", "bench-class-" + std::to_string(i)}, {"orgId", kAcademicOrg}, {"name", "Bench"}});
  }
  for (std::size_t i = 0; i < slot_count; ++i) {
    // The position in the class's week: the remainder by five picks the day, the quotient the
    // period from 1 to 8. Slot 47 is lesson 7 of class-1, so Wednesday, period 2.
    const std::size_t lesson = i % 40;
    // Every 997th slot is moved to class-0, which already has a lesson then: slot 997 is lesson
    // 37, Wednesday period 8, the same as slot 37. Teachers repeat every 300 slots and rooms every
    // 250, so slots 600 apart share teacher, day and period, and slots 1,000 apart share the room
    // as well as the time. Changing any of these divisors changes the number of clashes.
    slots.emplace_back(json::object{
        {"_id", new_random_id()}, {"orgId", kAcademicOrg}, {"day", kDays[lesson % 5]},
        {"period", static_cast<std::int64_t>(lesson / 5 + 1)},
        {"classId", "class-" + std::to_string(i % 997 == 0 ? 0 : i / 40)}, {"className", "Form"},
        {"recordedBy", "owner"}, {"createdAt", "2026-01-05T08:00:00.000Z"}, {"updatedAt", "2026-01-05T08:00:00.000Z"},
        {"subjectName", "Maths"}, {"teacherName", "Teacher " + std::to_string(i % 300)},
        {"room", "Room " + std::to_string(i % 250)}, {"startTime", "08:00"}, {"endTime", "08:40"}});
  }
  store_or_abort(app, "school_classes", classes);
  store_or_abort(app, "school_timetable", slots);
  return app;
}

// Leave the written collection out of `reads`: the rewrite floor loads it before storing it back,
// so naming it there would count that read twice.
double read_write_floor(const AppState& app, std::initializer_list<const char*> reads, const char* written) {
  return read_floor(app, reads) + rewrite_floor(app, written);
}

// Documents of the size the upsert and the create write, for their floors.
const json::value kScoredResult = json::object{
    {"_id", "64f1a2b3c4d5e6f708192a99"}, {"orgId", kAcademicOrg}, {"examId", "64f1a2b3c4d5e6f708192a98"},
    {"examTitle", "Assessment"}, {"studentId", "64f1a2b3c4d5e6f708192a97"}, {"studentFirstName", "Rudo"},
    {"studentLastName", "Moyo"}, {"studentNumber", "ST261000"}, {"score", 61.0}, {"maxScore", 80.0},
    {"grade", "B"}, {"recordedBy", "owner"}, {"createdAt", "2026-03-02T08:00:00.000Z"},
    {"updatedAt", "2026-03-02T08:00:00.000Z"}, {"classId", "c1"}};
// It has the fields the create benchmark sends, on the same day and period, plus the names and
// stamps of a stored record. Keep it in step with that input, since its size enters the floor.
const json::value kCreatedSlot = json::object{
    {"_id", "64f1a2b3c4d5e6f708192a96"}, {"orgId", kAcademicOrg}, {"day", "monday"}, {"period", 1},
    {"classId", "bench-class-0"}, {"className", "Bench"}, {"teacherName", "Visiting 0"},
    {"recordedBy", "owner"}, {"createdAt", "2026-01-05T08:00:00.000Z"}, {"updatedAt", "2026-01-05T08:00:00.000Z"}};

// The floor of a change of one document of `written`: the reads without a
// tree, then `document` spliced into the written collection's text.
double indexed_write_floor(const AppState& app, std::initializer_list<const char*> reads, const char* written,
                           const json::value& document) {
  // One set of buffers is kept between calls and shared by the upsert and the create at every
  // size. The span below covers the single document by reference, so nothing is copied to form it.
  static bench::WriteFloorBuffers buffers;
  return indexed_read_floor(app, reads) +
         bench::collection_write_floor(app, written, std::span<const json::value>(&document, 1), buffers);
}

// Setup happens before the measuring starts. The three collections in the floors are the ones read
// besides the results, which the write part of each floor reads itself.
void BM_ExamsUpsertResult(benchmark::State& state) {
  ScoredSchool& school = scored_school(state.range(0));
  const Caller caller = academic_office();
  // Starts at zero whenever the library calls this function, so a repeated run goes through the
  // same pairs again. The create benchmark cannot do this and keeps its counter in a static map.
  std::size_t turn = 0;
  measure_with_floors(
      state,
      [&] {
        // Existing pairs: each upsert replaces one score in place.
        const json::value input = json::object{{"examId", school.exam_ids[turn % school.exam_ids.size()]},
                                               {"studentId", school.student_ids[turn % school.student_ids.size()]},
                                               {"score", static_cast<double>(turn % 80)}};
        ++turn;
        auto stored = upsert_exam_result(school.app, caller, input);
        if (!stored) state.SkipWithError(stored.error().c_str());
        benchmark::DoNotOptimize(stored);
      },
      [&] {
        return indexed_write_floor(school.app, {"school_exams", "school_students", "school_settings"},
                                   "school_exam_results", kScoredResult);
      },
      [&] {
        return read_write_floor(school.app, {"school_exams", "school_students", "school_settings"},
                                "school_exam_results");
      });
}

// Adds a new slot each time, so the timetable grows while it is measured, and the floors, taken on
// the same store, grow with it.
void BM_TimetableCreate(benchmark::State& state) {
  AppState& app = timetabled_school(state.range(0));
  const Caller caller = academic_office();
  static std::map<std::size_t, int> turns;  // over repetitions too
  // A reference into the static map, one counter per size, so the increment below outlasts this
  // call.
  int& turn = turns[state.range(0)];
  measure_with_floors(
      state,
      [&] {
        // All the new slots fall on Monday in period 1, so only a fresh class and a fresh teacher
        // keep them apart. The "Visiting" names do not occur among the stored teachers, and no
        // room is given. After 200 creates at one size the class number wraps to bench-class-0,
        // whose period is then taken.
        const json::value input =
            json::object{{"day", "monday"}, {"period", std::int64_t{1}},
                         {"classId", "bench-class-" + std::to_string(turn % kBenchClasses)},
                         {"teacherName", "Visiting " + std::to_string(turn)}};
        ++turn;
        auto created = create_record(app, caller, kSlotKind, input);
        if (!created) state.SkipWithError(created.error().c_str());
        benchmark::DoNotOptimize(created);
      },
      [&] { return indexed_write_floor(app, {"school_classes"}, "school_timetable", kCreatedSlot); },
      [&] { return read_write_floor(app, {"school_classes"}, "school_timetable"); });
}

// Reads only, but on the school the creates also use: once they have run, their slots are counted
// here too. The floors read the same grown collection, so the comparison still holds.
void BM_TimetableGetStats(benchmark::State& state) {
  AppState& app = timetabled_school(state.range(0));
  const Caller caller = academic_office();
  measure_with_floors(
      state,
      [&] {
        auto stats = timetable_stats(app, caller);
        if (!stats) state.SkipWithError(stats.error().c_str());
        benchmark::DoNotOptimize(stats);
      },
      [&] { return indexed_read_floor(app, {"school_timetable"}); },
      [&] { return read_floor(app, {"school_timetable"}); });
}

BENCHMARK(BM_ExamsUpsertResult)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
// The fixed count keeps the creates within the free classes: 20 a run allows ten runs per size
// before the 200 are used up. Left to itself, the library would choose the count by elapsed time.
BENCHMARK(BM_TimetableCreate)->Arg(2000)->Arg(10000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimetableGetStats)->Arg(2000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
