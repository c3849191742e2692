// Against the real test server, with school Elm on the same device and the
// same remote database: every record a push or a pull passes over is counted
// in the run's `failed` and named in its answer, as in the log, once for each
// document.
#include <algorithm>
#include <set>

#include "sync/engine/incoming_ids.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

using PassedOver = SyncServerTest;

TEST_F(PassedOver, EveryRecordAPushOrAPullPassesOverIsCountedAndNamed) {
  struct Case {
    std::string_view command;
    std::string_view collection;
    std::string_view id;
    std::string_view error;
  };
  // Oak's pupil "held-here" is on the remote while Elm's record holds its id
  // on this device; Oak's "held-there" is here while Elm's holds it remotely;
  // Oak's mark on the remote names no pupil; two of Oak's pupils on the
  // remote have ids the program never makes.
  put_remote(kSchoolStudents, student("held-here", company_, "2026", "Oak's"));
  put_collection(kSchoolStudents, "[" + student("held-here", school_b_, "2026", "Elm's") + "," +
                                      student("held-there", company_, "2026", "Oak's") + "]");
  put_remote(kSchoolStudents, student("held-there", school_b_, "2026", "Elm's"));
  put_remote(kSchoolAttendance, R"({"_id":"no-pupil","orgId":")" + company_ + R"(","status":"late"})");
  put_remote(kSchoolStudents, R"({"_id":12345,"orgId":")" + company_ + R"(","firstName":"Number"})");
  put_remote(kSchoolStudents, R"({"_id":{"a":1},"orgId":")" + company_ + R"(","firstName":"Object"})");
  const Case cases[] = {
      {"database_pull_cmd", kSchoolStudents, "held-here", kHeldByAnotherSchool},
      {"database_pull_cmd", kSchoolAttendance, "no-pupil", kNamesNoThing},
      {"database_pull_cmd", kSchoolStudents, "12345", kNoRecordId},
      {"database_pull_cmd", kSchoolStudents, R"({"a":1})", kNoRecordId},
      {"database_push_cmd", kSchoolStudents, "held-there", kHeldByAnotherSchool},
  };
  for (const std::string_view command : {"database_pull_cmd", "database_push_cmd", "database_pull_cmd"}) {
    const json::value ran = run(command);
    std::vector<std::string> named, wanted;
    for (const json::value& record : ran.at("failedRecords").as_array()) {
      named.push_back(text_of(record, "operation") + " " + text_of(record, "collection") + " " +
                      text_of(record, "documentId") + ": " + text_of(record, "error"));
    }
    for (const Case& c : cases) {
      if (c.command != command) continue;
      wanted.push_back(std::string(command == "database_pull_cmd" ? "pull" : "push") + " " + std::string(c.collection) +
                       " " + std::string(c.id) + ": " + std::string(c.error));
    }
    std::sort(named.begin(), named.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(named, wanted) << command;
    EXPECT_EQ(ran.at("failed"), wanted.size()) << command;
  }
  for (const json::value& pupil : collection(kSchoolStudents)) EXPECT_TRUE(pupil.at("_id").is_string());
}

TEST_F(PassedOver, TwoRemoteCopiesOfOneIdInTwoSpellingsAreTwoRecordsPassedOver) {
  // Elm's pupil holds the id here; the remote holds two copies for Oak under
  // it, spelt in lower and in upper case. A full run passes over each once,
  // naming each by the id as the remote spelt it.
  put_collection(kSchoolStudents, "[" + student("5f1e0a2b3c4d5e6f7a8b9c0d", school_b_, "2026", "Elm's") + "]");
  put_remote(kSchoolStudents, student("5f1e0a2b3c4d5e6f7a8b9c0d", company_, "2026", "Oak's"));
  put_remote(kSchoolStudents, student("5F1E0A2B3C4D5E6F7A8B9C0D", company_, "2026", "Oak's too"));
  for (int round = 0; round < 2; ++round) {
    const json::value ran = run("database_sync_now_cmd");
    EXPECT_EQ(ran.at("failed"), 2) << to_compact_json(ran);
    ASSERT_EQ(ran.at("failedRecords").as_array().size(), 2u) << to_compact_json(ran);
    std::set<std::string> named;
    for (const json::value& record : ran.at("failedRecords").as_array()) {
      EXPECT_EQ(text_of(record, "error"), kHeldByAnotherSchool);
      named.insert(text_of(record, "documentId"));
    }
    EXPECT_EQ(named, (std::set<std::string>{"5f1e0a2b3c4d5e6f7a8b9c0d", "5F1E0A2B3C4D5E6F7A8B9C0D"}));
  }
}

}  // namespace
}  // namespace oak::testing
