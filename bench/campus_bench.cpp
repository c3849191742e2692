// The campus commands that change two collections at once, each next to its
// floors: reading every collection it touches and writing back the two it
// changes, once without a tree (each changed collection written as its old
// text with one document spliced in) and once as values (the older floor). Two sizes (a quarter and the whole) show whether the cost grows
// with the data alone.
#include <benchmark/benchmark.h>

#include <map>
#include <span>
#include <string>
#include <utility>

#include "bench/floors.hpp"
#include "bench/measure.hpp"
#include "bench/scratch_school.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "store/collection_store.hpp"
#include "school/hostel/hostel_allocations.hpp"
#include "school/library/library_loans.hpp"

namespace oak {
namespace {

using bench::fresh_data_root;
using bench::indexed_read_floor;
using bench::measure_with_floors;
using bench::read_floor;
using bench::rewrite_floor;
using bench::store_or_abort;

// Every document built below carries this id as its orgId, and campus_office() passes the same
// value as company_id, so the caller and the seeded records belong to one organisation. Change it
// here rather than in either place alone.
constexpr const char* kCampusOrg = "64f1a2b3c4d5e6f708192a50";

// Ids are predictable, so one document can name another without a lookup: loan_of and
// allocation_of rebuild the ids that book_of, room_of and students_of gave, and the benchmarks do
// the same. For example, prefix "stu-" with 7 gives "stu-7".
std::string numbered(const char* prefix, std::size_t i) { return prefix + std::to_string(i); }

// Ids run without gaps from stu-0 to stu-(count - 1), so a benchmark may name a student by number
// as long as it stays below the count stored.
json::array students_of(std::size_t count) {
  json::array students;
  for (std::size_t i = 0; i < count; ++i) {
    students.emplace_back(json::object{{"_id", numbered("stu-", i)},
                                       {"orgId", kCampusOrg},
                                       {"firstName", "Rudo"},
                                       {"lastName", "Moyo"},
                                       {"studentNumber", numbered("ST", i)},
                                       {"status", "active"},
                                       {"educationLevel", "primary"},
                                       {"createdAt", "2025-01-10T08:00:00.000Z"}});
  }
  return students;
}

// With 999,000 copies available, repeated lending of the same few books does not use up the stock.
// The floors also use book_of(0) as the one changed book they splice in.
json::value book_of(std::size_t i) {
  return json::object{{"_id", numbered("book-", i)}, {"orgId", kCampusOrg}, {"title", "Atlas of Africa"},
                      {"copies", 1000000}, {"available", 999000}, {"author", "K. Moyo"},
                      {"category", "Geography"}, {"createdAt", "2025-01-10T08:00:00.000Z"}};
}

// The book number wraps, so with 5,000 books loan 5,000 points at book-0 again. book_count must be
// above zero because it is a divisor. The active loans are exactly loan-0 to loan-999 at either
// size, and BM_LibraryReturnLoan depends on that range.
json::value loan_of(std::size_t i, std::size_t book_count) {
  return json::object{{"_id", numbered("loan-", i)}, {"orgId", kCampusOrg},
                      {"bookId", numbered("book-", i % book_count)}, {"bookTitle", "Atlas of Africa"},
                      {"borrowerId", numbered("stu-", i % 10000)}, {"borrowerType", "student"},
                      {"borrowerName", "Rudo Moyo"}, {"dueDate", "2025-02-01"},
                      {"status", i < 1000 ? "active" : "returned"}, {"fine", 0.0},
                      {"createdAt", "2025-01-10T08:00:00.000Z"}};
}

// The capacity is far above the single occupied place, so sending many students to the same 50
// rooms does not fill one.
json::value room_of(std::size_t i) {
  return json::object{{"_id", numbered("room-", i)}, {"orgId", kCampusOrg}, {"hostelName", "East"},
                      {"roomNumber", std::to_string(i)}, {"capacity", 1000000}, {"occupied", 1},
                      {"gender", "mixed"}, {"createdAt", "2025-01-10T08:00:00.000Z"}};
}

// Student numbers wrap at 1,000, so seeded allocations belong to stu-0 to stu-999 and later
// students stay free for BM_HostelCreateAllocation. room_count must be above zero; the floor
// passes 1, which gives room-0.
json::value allocation_of(std::size_t i, std::size_t room_count) {
  return json::object{{"_id", numbered("alloc-", i)}, {"orgId", kCampusOrg},
                      {"roomId", numbered("room-", i % room_count)}, {"hostelName", "East"},
                      {"studentId", numbered("stu-", i % 1000)}, {"studentName", "Rudo Moyo"},
                      {"status", i % 10 == 0 ? "active" : "checked_out"},
                      {"createdAt", "2025-01-10T08:00:00.000Z"}};
}

// 20,000 books and 200,000 loans at scale 1; the first 1,000 loans are open.
AppState& library(std::size_t divisor) {
  // Each size is seeded once per process, and what the benchmarks write to it stays for later
  // runs. Map nodes do not move on insertion, so a reference returned for one size stays valid
  // when another is added.
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(divisor); found != cache.end()) return found->second;
  AppState& app = cache[divisor];
  app.data_root = fresh_data_root("campus-library-" + std::to_string(divisor));
  // Divisor 4 gives 5,000 books and 50,000 loans, so there are ten loans to a book at either size.
  // The divisor must not be zero.
  const std::size_t book_count = 20000 / divisor, loan_count = 200000 / divisor;
  json::array books, loans;
  for (std::size_t i = 0; i < book_count; ++i) books.emplace_back(book_of(i));
  for (std::size_t i = 0; i < loan_count; ++i) loans.emplace_back(loan_of(i, book_count));
  store_or_abort(app, "school_library_books", books);
  store_or_abort(app, "school_library_loans", loans);
  // Divisor 4 leaves 2,500 students, still enough for the borrowers stu-0 to stu-99 that
  // BM_LibraryCreateLoan names.
  store_or_abort(app, "school_students", students_of(10000 / divisor));
  return app;
}

// 2,000 rooms, 20,000 allocations (a tenth active) and 10,000 students at scale 1.
AppState& hostel(std::size_t divisor) {
  // This cache and its data root are separate from those of library(), so loans added there do not
  // enlarge the hostel's files.
  static std::map<std::size_t, AppState> cache;
  if (auto found = cache.find(divisor); found != cache.end()) return found->second;
  AppState& app = cache[divisor];
  app.data_root = fresh_data_root("campus-hostel-" + std::to_string(divisor));
  // Divisor 4 gives 500 rooms and 5,000 allocations, keeping ten allocations to a room at either
  // size.
  const std::size_t room_count = 2000 / divisor, allocation_count = 20000 / divisor;
  json::array rooms, allocations;
  for (std::size_t i = 0; i < room_count; ++i) rooms.emplace_back(room_of(i));
  for (std::size_t i = 0; i < allocation_count; ++i) allocations.emplace_back(allocation_of(i, room_count));
  store_or_abort(app, "school_hostel_rooms", rooms);
  store_or_abort(app, "school_hostel_allocations", allocations);
  // Since stu-0 to stu-999 are taken, this leaves 1,500 students to place at divisor 4 and 9,000
  // at divisor 1.
  store_or_abort(app, "school_students", students_of(10000 / divisor));
  return app;
}

// Reads `read`, and reads and writes back `rewritten`.
double floor_of(const AppState& app, std::initializer_list<const char*> read,
                std::initializer_list<const char*> rewritten) {
  double seconds = read_floor(app, read);
  // A rewritten collection must not also stand in `read`, or its reading would be counted twice.
  for (const char* collection : rewritten) seconds += rewrite_floor(app, collection);
  return seconds;
}

// Reads `read` without a tree, and writes each of `changed` as its old text
// with one document spliced in.
double indexed_floor_of(const AppState& app, std::initializer_list<const char*> read,
                        std::initializer_list<std::pair<const char*, json::value>> changed) {
  // One set of buffers serves every call and is not locked, so the floors must run one at a time.
  static bench::WriteFloorBuffers buffers;
  double seconds = indexed_read_floor(app, read);
  for (const auto& [collection, document] : changed) {
    // The span views the caller's document in place as a list of one. The initializer list keeps
    // that document alive until this call returns.
    seconds += bench::collection_write_floor(app, collection, std::span(&document, 1), buffers);
  }
  return seconds;
}

Caller campus_office() { return Caller{.user = {}, .user_id = "owner", .company_id = kCampusOrg}; }

void BM_LibraryCreateLoan(benchmark::State& state) {
  AppState& app = library(state.range(0));
  const Caller caller = campus_office();
  // The count starts again at zero on every run, which is harmless here because books and
  // borrowers repeat anyway: call 100 asks for book-0 and stu-0 again, as call 0 did.
  std::size_t next = 0;
  measure_with_floors(
      state,
      [&] {
        const json::value input = json::object{{"bookId", numbered("book-", next % 100)},
                                               {"borrowerId", numbered("stu-", next % 100)},
                                               {"dueDate", "2025-03-01"}};
        // Advancing before the call means a refused loan is not simply tried again with the same
        // pair.
        ++next;
        auto lent = create_loan(app, caller, input);
        if (!lent) state.SkipWithError(lent.error().c_str());
      },
      [&] {
        // The students are only read, while books and loans both change. loan_of(0, 1) gives a
        // loan of book-0, since 0 % 1 is 0.
        return indexed_floor_of(app, {"school_students"},
                                {{"school_library_books", book_of(0)}, {"school_library_loans", loan_of(0, 1)}});
      },
      [&] { return floor_of(app, {"school_students"}, {"school_library_books", "school_library_loans"}); });
}

void BM_LibraryReturnLoan(benchmark::State& state) {
  AppState& app = library(state.range(0));
  const Caller caller = campus_office();
  // The count has to live as long as the cached library. A local one would start again at loan-0
  // on the next run and ask for loans already returned. Each size has its own count because each
  // has its own files.
  static std::map<std::size_t, std::size_t> returned;  // open loans are returned once each
  std::size_t& next = returned[state.range(0)];
  measure_with_floors(
      state,
      [&] {
        // This limit must match the number of active loans that loan_of makes; loan-1000 and those
        // after it are seeded as returned.
        if (next >= 1000) return state.SkipWithError("no open loan left");
        auto back = return_loan(app, caller, numbered("loan-", next++), 1.5);
        if (!back) state.SkipWithError(back.error().c_str());
      },
      [&] {
        return indexed_floor_of(app, {}, {{"school_library_books", book_of(0)}, {"school_library_loans", loan_of(0, 1)}});
      },
      [&] { return floor_of(app, {}, {"school_library_books", "school_library_loans"}); });
}

void BM_HostelCreateAllocation(benchmark::State& state) {
  AppState& app = hostel(state.range(0));
  const Caller caller = campus_office();
  static std::map<std::size_t, std::size_t> placed;  // students from 1,000 up have no allocation yet
  // The reference lets the command advance the stored count itself, so the next run at this size
  // goes on with the first student not yet placed.
  std::size_t& next = placed[state.range(0)];
  measure_with_floors(
      state,
      [&] {
        // Rooms repeat while students do not: call 0 puts stu-1000 in room-0, and call 50 puts
        // stu-1050 in the same room.
        const json::value input = json::object{{"roomId", numbered("room-", next % 50)},
                                               {"studentId", numbered("stu-", 1000 + next)}};
        ++next;
        auto allocated = create_hostel_allocation(app, caller, input);
        if (!allocated) state.SkipWithError(allocated.error().c_str());
      },
      [&] {
        return indexed_floor_of(app, {"school_students"},
                                {{"school_hostel_rooms", room_of(0)}, {"school_hostel_allocations", allocation_of(0, 1)}});
      },
      [&] { return floor_of(app, {"school_students"}, {"school_hostel_rooms", "school_hostel_allocations"}); });
}

// The argument is a divisor, so 4 is the quarter size and 1 the whole. With manual time the
// library reports the seconds handed to it for each iteration instead of its own clock.
BENCHMARK(BM_LibraryCreateLoan)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// Benchmarks run in the order registered, so in a full run the returns work on a library already
// grown by the loans created before them.
BENCHMARK(BM_LibraryReturnLoan)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostelCreateAllocation)->Arg(4)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oak
