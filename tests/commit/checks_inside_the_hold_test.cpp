// Checks that decide a write run inside the hold of the collection they
// protect: parallel graduations for one student store one record; a book or
// room deleted while it is lent or allocated in parallel never leaves an open
// loan of a missing book or a resident of a missing room; and an exam deleted
// while scores are written for it leaves no result behind.
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "campus/campus_fixture.hpp"
#include "school/exams/exam_results.hpp"
#include "school/exams/exams.hpp"
#include "school/graduation/graduation_list.hpp"
#include "school/hostel/hostel_allocations.hpp"
#include "school/hostel/hostel_rooms.hpp"
#include "school/library/library_books.hpp"
#include "school/library/library_loans.hpp"

namespace oak::testing {
namespace {

class ChecksInsideTheHold : public CampusTest {
 protected:
  void SetUp() override {
    CampusTest::SetUp();
    caller_ = Caller{{}, owner_id_, company_};
  }

  // Runs each of `calls` on its own thread, all started together.
  static void race(const std::vector<std::function<void()>>& calls) {
    std::vector<std::thread> threads;
    for (const auto& call : calls) threads.emplace_back(call);
    for (std::thread& thread : threads) thread.join();
  }

  // The records of `collection` naming `key` = `id` that are still open.
  int open_naming(std::string_view name, std::string_view key, const std::string& id) {
    int open = 0;
    for (const json::value& record : collection(name)) {
      open += text_of(record, key) == id && text_of(record, "status") == "active";
    }
    return open;
  }
  bool exists_in(std::string_view name, const std::string& id) {
    for (const json::value& record : collection(name)) {
      if (text_of(record, "_id") == id) return true;
    }
    return false;
  }

  Caller caller_;
};

TEST_F(ChecksInsideTheHold, ParallelGraduationsForOneStudentStoreOneRecord) {
  std::atomic<int> stored = 0;
  std::vector<std::function<void()>> calls(6, [&] {
    auto made = create_record(app_, caller_, kGraduationKind, json::value(json::object{{"studentId", ada_}}));
    if (made) {
      ++stored;
    } else {
      EXPECT_EQ(made.error(), "Student is already on the graduation list");
    }
  });
  race(calls);
  EXPECT_EQ(stored.load(), 1);
  EXPECT_EQ(collection("school_graduation").size(), 1u);
}

TEST_F(ChecksInsideTheHold, ADeleteRacingALendOrAnAllocationNeverOrphans) {
  for (int round = 0; round < 12; ++round) {
    const std::string book = text_of(data("library_create_book_cmd", R"({"input":{"title":"T","copies":3}})"), "_id");
    const std::string room =
        text_of(data("hostel_create_room_cmd", R"({"input":{"hostelName":"E","roomNumber":"1","capacity":3}})"), "_id");
    race({
        [&] { (void)delete_record(app_, caller_, kBookKind, book); },
        [&] {
          (void)create_loan(app_, caller_,
                            json::value(json::object{{"bookId", book}, {"borrowerId", ada_}, {"dueDate", "2099-01-01"}}));
        },
        [&] { (void)delete_record(app_, caller_, kRoomKind, room); },
        [&] {
          (void)create_hostel_allocation(app_, caller_,
                                         json::value(json::object{{"roomId", room}, {"studentId", ada_}}));
        },
    });
    if (!exists_in("school_library_books", book)) EXPECT_EQ(open_naming("school_library_loans", "bookId", book), 0);
    if (!exists_in("school_hostel_rooms", room)) EXPECT_EQ(open_naming("school_hostel_allocations", "roomId", room), 0);
    // Free the student for the next round's allocation.
    for (const json::value& allocation : collection("school_hostel_allocations")) {
      (void)delete_hostel_allocation(app_, caller_, text_of(allocation, "_id"));
    }
  }
}

TEST_F(ChecksInsideTheHold, AnExamDeletedWhileScoresAreWrittenLeavesNoResult) {
  for (int round = 0; round < 12; ++round) {
    const std::string exam =
        text_of(data("exams_create_cmd", R"({"input":{"title":"T","kind":"test","examDate":"2026-03-01"}})"), "_id");
    const auto score = [&](const std::string& student) {
      return [&, student] {
        const auto written = upsert_exam_result(
            app_, caller_, json::value(json::object{{"examId", exam}, {"studentId", student}, {"score", 70}}));
        if (!written) {
          EXPECT_EQ(written.error(), "Exam not found");
        }
      };
    };
    race({score(ada_), [&] { EXPECT_TRUE(delete_record(app_, caller_, kExamKind, exam)); }, score(ben_), score(ada_)});
    for (const json::value& result : collection("school_exam_results")) {
      EXPECT_NE(text_of(result, "examId"), exam) << "a result of a deleted exam, round " << round;
    }
  }
}

}  // namespace
}  // namespace oak::testing
