// A pupil marked for one day with the class on one device and without it on
// another (an older build's mark, under the id of no class) is one mark on
// both devices and on the remote after one round, in either order of the
// marks and of the runs: the later mark, under the class's id.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/clock.hpp"
#include "json/json_writer.hpp"
#include "core/natural_ids.hpp"
#include "school/attendance/attendance_register.hpp"
#include "school/attendance/attendance_stats.hpp"
#include "store/collection_store.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/queue/sync_queue.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

class MarksWithAndWithoutClass : public SyncServerTest {
 protected:
  void TearDown() override {
    set_clock_offset_millis(0);
    SyncServerTest::TearDown();
  }
  // A pupil of a class: {pupil, class}.
  std::pair<std::string, std::string> pupil_and_class() {
    const std::string pupil = create_pupil_of_class(0);
    for (const json::value& student : collection("school_students")) {
      if (text_of(student, "_id") == pupil) return {pupil, text_of(student, "classId")};
    }
    ADD_FAILURE() << "no pupil";
    return {};
  }
  std::string mark_of_no_class_id(const std::string& pupil, const std::string& date) const {
    const std::array<std::string_view, 2> parts = {pupil, date};
    return natural_record_id(company_, kSchoolAttendance, natural_key(parts));
  }
  // A mark an older build made on `device` without the class: under the id
  // of no class, queued as its command queues it.
  void older_mark_of_no_class(const std::filesystem::path& db_dir, const std::string& pupil, const std::string& date,
                              std::string_view status) {
    const json::object mark{{"_id", mark_of_no_class_id(pupil, date)}, {"orgId", company_},   {"studentId", pupil},
                            {"date", date},                            {"status", status},    {"method", "manual"},
                            {"createdAt", now_iso_string()}};
    ASSERT_TRUE(modify_collection(db_dir, kSchoolAttendance, [&](json::array& documents) -> Result<WriteBack> {
      documents.push_back(mark);
      return WriteBack::yes;
    }));
    enqueue_upsert_change(db_dir, company_, kSchoolAttendance, json::value(mark));
  }
  // The marks of the pupil's day: {id, status} of each.
  static std::vector<std::pair<std::string, std::string>> marks_of_day(const json::array& marks,
                                                                       const std::string& pupil,
                                                                       const std::string& date) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const json::value& mark : marks) {
      if (text_of(mark, "studentId") == pupil && text_of(mark, "date") == date) {
        found.emplace_back(text_of(mark, "_id"), text_of(mark, "status"));
      }
    }
    return found;
  }
};

struct MarkOrder {
  bool laptop_marks_later;
  bool laptop_runs_first;
};
constexpr MarkOrder kMarkOrders[] = {{true, false}, {true, true}, {false, false}, {false, true}};

TEST_F(MarksWithAndWithoutClass, AMarkWithTheClassAndOneWithoutAreOneMarkOnEveryDeviceAfterOneRound) {
  const auto [pupil, klass] = pupil_and_class();
  run("database_sync_now_cmd");
  SecondDevice laptop(app_);
  laptop.run(company_);
  int day = 1;
  for (const MarkOrder& order : kMarkOrders) {
    SCOPED_TRACE(std::string(order.laptop_marks_later ? "laptop marks later" : "office marks later") +
                 (order.laptop_runs_first ? ", laptop runs first" : ", office runs first"));
    const std::string date = "2026-02-0" + std::to_string(day++);
    const std::array<std::string_view, 3> parts = {pupil, date, klass};
    const std::string class_mark = natural_record_id(company_, kSchoolAttendance, natural_key(parts));
    // The office names no class: the command takes the pupil's.
    const auto office_marks = [&](std::string_view status) {
      const json::value stored = data("attendance_upsert_cmd", R"({"input":{"studentId":")" + pupil + R"(","date":")" +
                                                                   date + R"(","status":")" + std::string(status) +
                                                                   R"("}})");
      EXPECT_EQ(text_of(stored, "_id"), class_mark);
      EXPECT_EQ(text_of(stored, "classId"), klass);
    };
    set_clock_offset_millis(60'000);
    if (order.laptop_marks_later) {
      office_marks("late");
      set_clock_offset_millis(120'000);
      older_mark_of_no_class(laptop.db_dir(), pupil, date, "absent");
    } else {
      older_mark_of_no_class(laptop.db_dir(), pupil, date, "late");
      set_clock_offset_millis(120'000);
      office_marks("absent");
    }
    if (order.laptop_runs_first) laptop.run(company_);
    run("database_sync_now_cmd");
    laptop.run(company_);
    if (!order.laptop_runs_first) run("database_sync_now_cmd");

    const std::vector<std::pair<std::string, std::string>> one = {{class_mark, "absent"}};
    EXPECT_EQ(marks_of_day(collection("school_attendance"), pupil, date), one);
    EXPECT_EQ(marks_of_day(*load_collection(laptop.db_dir(), kSchoolAttendance), pupil, date), one);
    // The next runs send the delete of the id of no class, and change nothing else.
    run("database_sync_now_cmd");
    laptop.run(company_);
    EXPECT_EQ(marks_of_day(remote_documents("school_attendance"), pupil, date), one);
    EXPECT_EQ(marks_of_day(*load_collection(laptop.db_dir(), kSchoolAttendance), pupil, date), one);
    EXPECT_EQ(marks_of_day(collection("school_attendance"), pupil, date), one);
    set_clock_offset_millis(0);
  }
}

TEST_F(MarksWithAndWithoutClass, TheRegisterCountsThePupilOnceAndItsNextMarkFoldsTheMarkOfNoClass) {
  const auto [pupil, klass] = pupil_and_class();
  const std::string date = "2026-03-02";
  older_mark_of_no_class(app_.db_dir(), pupil, date, "absent");
  const std::string with_class = R"({"input":{"studentId":")" + pupil + R"(","date":")" + date + R"(","classId":")" +
                                 klass + R"(","status":"present"}})";
  data("attendance_upsert_cmd", with_class);
  const std::vector<std::pair<std::string, std::string>> marks =
      marks_of_day(collection("school_attendance"), pupil, date);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].second, "present");
  EXPECT_NE(marks[0].first, mark_of_no_class_id(pupil, date));
  // The mark of no class goes from the remote too.
  bool delete_queued = false;
  for (const json::value& entry : list_pending_sync_queue(app_.db_dir(), company_)) {
    delete_queued = delete_queued || text_of(entry, "documentId") == mark_of_no_class_id(pupil, date);
  }
  EXPECT_TRUE(delete_queued);

  // A mark of no class beside the class's, as a run stores copies: counted once by every read.
  older_mark_of_no_class(app_.db_dir(), pupil, date, "late");
  EXPECT_EQ(data("attendance_get_cmd", R"({"filters":{"date":")" + date + R"("}})").as_array().size(), 1u);
  EXPECT_EQ(data("attendance_get_stats_cmd", R"({"date":")" + date + R"("})").at("total"), json::value(1));
}

// Two devices with different copies of the pupil's class history each mark
// her for one day without naming a class: the marks took two classes, and
// are one mark on both devices after one round, the later change.
TEST_F(MarksWithAndWithoutClass, MarksWhoseClassesWereTakenFromTwoHistoriesAreOneMark) {
  const auto [pupil, klass] = pupil_and_class();
  const std::string moved_to = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 2"}})"), "_id");
  run("database_sync_now_cmd");
  SecondDevice laptop(app_);
  laptop.run(company_);
  // The office moves her; the laptop has not pulled the move.
  data("school_update_student_cmd", R"({"studentId":")" + pupil + R"(","input":{"classId":")" + moved_to + R"("}})");
  const std::string date = now_iso_string().substr(0, 10);
  const auto mark = [&](std::string_view status) {
    return json_of(R"({"studentId":")" + pupil + R"(","date":")" + date + R"(","status":")" + std::string(status) +
                   R"("})");
  };
  set_clock_offset_millis(60'000);
  const auto on_laptop = upsert_attendance(laptop.app(), organisation_caller(company_), mark("present"));
  ASSERT_TRUE(on_laptop) << on_laptop.error();
  EXPECT_EQ(text_of(json::value(*on_laptop), "classId"), klass);
  set_clock_offset_millis(120'000);
  const json::value in_office = data("attendance_upsert_cmd", R"({"input":)" + to_compact_json(mark("absent")) + "}");
  EXPECT_EQ(text_of(in_office, "classId"), moved_to);
  EXPECT_EQ(in_office.at("classTaken"), json::value(true));

  run("database_sync_now_cmd");
  laptop.run(company_);
  run("database_sync_now_cmd");
  const std::vector<std::pair<std::string, std::string>> one = {{text_of(in_office, "_id"), "absent"}};
  EXPECT_EQ(marks_of_day(collection("school_attendance"), pupil, date), one);
  EXPECT_EQ(marks_of_day(*load_collection(laptop.db_dir(), kSchoolAttendance), pupil, date), one);
  const json::value stats = data("attendance_get_stats_cmd", R"({"date":")" + date + R"("})");
  EXPECT_EQ(stats.at("total"), json::value(1));
  EXPECT_EQ(stats.at("absent"), json::value(1));
  laptop.run(company_);
  EXPECT_EQ(marks_of_day(remote_documents("school_attendance"), pupil, date), one);
}

// On one device, a mark of a class taken before the pupil's move and one
// taken after it are one mark: the next takes the first over under the
// class the history now gives, and the first's id goes from the remote.
TEST_F(MarksWithAndWithoutClass, AMarkOfATakenClassIsTakenOverByTheNextTakenMark) {
  const auto [pupil, klass] = pupil_and_class();
  const std::string date = now_iso_string().substr(0, 10);
  const auto mark = [&](std::string_view status) {
    return data("attendance_upsert_cmd", R"({"input":{"studentId":")" + pupil + R"(","date":")" + date +
                                             R"(","status":")" + std::string(status) + R"("}})");
  };
  const std::string first = text_of(mark("present"), "_id");
  const std::string moved_to = text_of(data("school_create_class_cmd", R"({"input":{"name":"Form 2"}})"), "_id");
  data("school_update_student_cmd", R"({"studentId":")" + pupil + R"(","input":{"classId":")" + moved_to + R"("}})");
  const json::value second = mark("absent");
  EXPECT_EQ(text_of(second, "classId"), moved_to);
  const std::vector<std::pair<std::string, std::string>> one = {{text_of(second, "_id"), "absent"}};
  EXPECT_NE(one[0].first, first);
  EXPECT_EQ(marks_of_day(collection("school_attendance"), pupil, date), one);
  run("database_sync_now_cmd");
  EXPECT_EQ(marks_of_day(remote_documents("school_attendance"), pupil, date), one);
  // A class a user names takes it over in turn, and is named from then on.
  const json::value named = data("attendance_upsert_cmd", R"({"input":{"studentId":")" + pupil + R"(","date":")" +
                                                              date + R"(","classId":")" + klass + R"(","status":"late"}})");
  EXPECT_FALSE(named.as_object().contains("classTaken"));
  const std::vector<std::pair<std::string, std::string>> named_one = {{first, "late"}};
  EXPECT_EQ(marks_of_day(collection("school_attendance"), pupil, date), named_one);
}

// An older build corrects its mark of no class while this device's delete
// of it, merged away, still waits in the queue: the correction is kept.
TEST_F(MarksWithAndWithoutClass, ACorrectionThatCrossesTheMergeOfItsMarkIsKept) {
  const auto [pupil, klass] = pupil_and_class();
  struct Correction {
    std::string_view date;
    std::string_view time_member;  // what says when the mark was last changed
  };
  const Correction corrections[] = {{"2026-03-16", "changedAt"}, {"2026-03-17", "createdAt"}};
  for (const Correction& correction : corrections) {
    SCOPED_TRACE(correction.time_member);
    const std::string date(correction.date);
    data("attendance_upsert_cmd", R"({"input":{"studentId":")" + pupil + R"(","date":")" + date + R"(","status":"late"}})");
    const auto older_copy = [&](std::string_view status, std::string_view at) {
      json::object copy{{"_id", mark_of_no_class_id(pupil, date)},
                        {"orgId", company_},
                        {"studentId", pupil},
                        {"date", date},
                        {"status", status},
                        {"method", "manual"},
                        {"createdAt", "2099-01-01T08:00:00.000Z"}};
      copy[correction.time_member] = at;
      return to_compact_json(json::value(copy));
    };
    // Marked later than the class's mark: the run takes it in and queues its delete.
    put_remote(kSchoolAttendance, older_copy("absent", "2099-01-01T08:00:00.000Z"));
    run("database_sync_now_cmd");
    const std::vector<std::pair<std::string, std::string>> merged =
        marks_of_day(collection("school_attendance"), pupil, date);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].second, "absent");
    // Corrected again there, later, before the delete went out.
    put_remote(kSchoolAttendance, older_copy("excused", "2099-01-01T09:00:00.000Z"));
    run("database_sync_now_cmd");
    run("database_sync_now_cmd");
    const std::vector<std::pair<std::string, std::string>> one = {{merged[0].first, "excused"}};
    EXPECT_EQ(marks_of_day(collection("school_attendance"), pupil, date), one);
    EXPECT_EQ(marks_of_day(remote_documents("school_attendance"), pupil, date), one);
  }
}

TEST_F(MarksWithAndWithoutClass, AFolderMergedBeforeHasItsMarksOfOneDayMergedAtItsNextStart) {
  const auto [pupil, klass] = pupil_and_class();
  const std::string date = "2026-03-09";
  data("attendance_upsert_cmd", R"({"input":{"studentId":")" + pupil + R"(","date":")" + date + R"(","status":"late"}})");
  set_clock_offset_millis(60'000);
  older_mark_of_no_class(app_.db_dir(), pupil, date, "excused");
  std::ofstream(app_.db_dir() / kNaturalIdsMergedMarker) << "merged\n";  // an earlier build's start
  ASSERT_TRUE(mend_natural_splits(app_.db_dir()));
  const std::vector<std::pair<std::string, std::string>> marks =
      marks_of_day(collection("school_attendance"), pupil, date);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].second, "excused");  // the later change
  EXPECT_NE(marks[0].first, mark_of_no_class_id(pupil, date));
  EXPECT_TRUE(std::filesystem::exists(app_.db_dir() / kMarksOfOneDayMarker));
  // Once: later starts read nothing for it.
  older_mark_of_no_class(app_.db_dir(), pupil, date, "absent");
  ASSERT_TRUE(mend_natural_splits(app_.db_dir()));
  EXPECT_EQ(marks_of_day(collection("school_attendance"), pupil, date).size(), 2u);
}

}  // namespace
}  // namespace oak::testing
