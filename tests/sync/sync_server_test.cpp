// Push, pull and full runs against the real test server, each school's
// records kept its own with two schools on the device.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/clock.hpp"
#include "sync/engine/background_pass.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_run.hpp"
#include "sync/queue/sync_queue.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

using SyncRuns = SyncServerTest;

// Gives back a pointer into the array passed in, so that array must outlive the pointer; callers
// that read fields through it keep the array in a named local. An absent id gives null. The
// comparison is with a JSON text, so a record whose `_id` is an `{"$oid": ...}` object is not
// found here even when the hex digits match.
const json::value* by_id(const json::array& documents, std::string_view id) {
  for (const auto& document : documents) {
    if (document.at("_id") == json::value(id)) return &document;
  }
  return nullptr;
}

TEST_F(SyncRuns, APushSendsOnlyTheSchoolsDocumentsStamped) {
  // Three owners in one local collection: a1 is the signed-in school's, b1 is the other school's
  // and u1 carries no orgId at all. Neither of the last two may reach the remote.
  put_collection("school_students", "[" + student("a1", company_, "2024-01-01", "Ada") + "," +
                                        student("b1", school_b_, "2024-01-01", "Bea") +
                                        R"(,{"_id":"u1","firstName":"Nobody"}])");
  json::value result = run("database_push_cmd");
  EXPECT_EQ(result.at("pushed"), 3);  // a1, the school's own orgs record and its owner's users record
  EXPECT_EQ(result.at("pulled"), 0);
  EXPECT_EQ(remote_documents("orgs").size(), 1u);
  const json::array remote = remote_documents("school_students");
  ASSERT_EQ(remote.size(), 1u);
  EXPECT_EQ(remote[0].at("_id"), "a1");
  // The stamp is put on the copy that leaves, which is why the stored record is checked for its
  // absence afterwards.
  EXPECT_EQ(remote[0].at("syncStatus"), "synced");
  // The local copy is not changed by a push.
  EXPECT_FALSE(collection("school_students")[0].as_object().contains("syncStatus"));
  // A clean run writes one entry per synced collection, including those that had nothing to send,
  // so the count equals the list of collections and not the number of documents pushed.
  const json::array logs = list_sync_logs(app_.db_dir(), company_, 500);
  EXPECT_EQ(logs.size(), synced_collections().size());
  EXPECT_EQ(logs[0].at("operation"), "push");
}

TEST_F(SyncRuns, APullTakesOnlyItsRemoteOnesAndNeverAnIdAnotherSchoolHolds) {
  // The id s1 is held here by school B while the remote s1 belongs to the running school. Of the
  // four remote records, s1 is blocked by that clash, s2 has another owner and s3 has none, which
  // leaves s4 as the one pulled.
  put_collection("school_students", "[" + student("s1", school_b_, "2024-01-01", "B's own") + "]");
  put_remote("school_students", student("s1", company_, "2025-01-01", "A's copy"));
  put_remote("school_students", student("s2", school_b_, "2025-01-01", "B remote"));
  put_remote("school_students", R"({"_id":"s3","firstName":"unowned"})");
  put_remote("school_students", student("s4", company_, "2025-01-01", "A's own"));
  json::value result = run("database_pull_cmd");
  EXPECT_EQ(result.at("pulled"), 1);
  const json::array local = collection("school_students");
  ASSERT_EQ(local.size(), 2u);
  EXPECT_EQ(local[0].at("firstName"), "B's own");  // another school's record is never replaced nor twinned
  EXPECT_EQ(local[1].at("firstName"), "A's own");
  EXPECT_FALSE(local[1].as_object().contains("syncStatus"));  // appended exactly as converted
  json::array skipped;
  // The run's ordinary per-collection entries share this log with the entries for single
  // documents, so the status has to be filtered before counting.
  for (const auto& entry : list_sync_logs(app_.db_dir(), company_, 500)) {
    if (entry.at("status") == "skipped") skipped.push_back(entry);
  }
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].at("documentId"), "s1");
  EXPECT_EQ(skipped[0].at("collection"), "school_students");
  EXPECT_EQ(skipped[0].at("error"), json::value(kHeldByAnotherSchool));
}

TEST_F(SyncRuns, NewerWinsInThePush) {
  // n1 is newer here (June against January 2025) and n2 is newer in the remote (2025 against
  // 2024), so the two records take opposite branches of the same comparison.
  put_collection("school_students", "[" + student("n1", company_, "2025-06-01", "local newer") + "," +
                                        student("n2", company_, "2024-01-01", "local older") + "]");
  put_remote("school_students", student("n1", company_, "2025-01-01", "remote older"));
  put_remote("school_students", student("n2", company_, "2025-01-01", "remote newer"));
  json::value result = run("database_push_cmd");
  EXPECT_EQ(result.at("pushed"), 3);  // n1, the orgs and the users record
  // Just n2 counts as a conflict: the local n1 wins and is counted under pushed instead.
  EXPECT_EQ(result.at("conflicts"), 1);
  const json::array remote = remote_documents("school_students");
  EXPECT_EQ(by_id(remote, "n1")->at("firstName"), "local newer");
  EXPECT_EQ(by_id(remote, "n2")->at("firstName"), "remote newer");
  const json::array local = collection("school_students");
  // A push also writes locally: when the remote copy wins, it replaces the older local one, and
  // the replaced record carries the synced stamp. Without this the device would keep offering its
  // outdated n2.
  EXPECT_EQ(by_id(local, "n2")->at("firstName"), "remote newer");
  EXPECT_EQ(by_id(local, "n2")->at("syncStatus"), "synced");
}

TEST_F(SyncRuns, NewerWinsInThePull) {
  // The mirror of the push case: p1 is newer here and must survive the pull as a conflict, while
  // p2 is older here and is overwritten, which counts as pulled.
  put_collection("school_students", "[" + student("p1", company_, "2025-06-01", "local newer") + "," +
                                        student("p2", company_, "2024-01-01", "local older") + "]");
  put_remote("school_students", student("p1", company_, "2025-01-01", "remote older"));
  put_remote("school_students", student("p2", company_, "2025-01-01", "remote newer"));
  json::value result = run("database_pull_cmd");
  EXPECT_EQ(result.at("pulled"), 1);
  EXPECT_EQ(result.at("conflicts"), 1);
  const json::array local = collection("school_students");
  EXPECT_EQ(by_id(local, "p1")->at("firstName"), "local newer");
  EXPECT_EQ(by_id(local, "p2")->at("firstName"), "remote newer");
}

TEST_F(SyncRuns, AFullRunPushesThenPulls) {
  put_collection("school_classes", R"([{"_id":"c1","orgId":")" + company_ + R"(","name":"1A","updatedAt":"2025"}])");
  put_remote("school_classes", R"({"_id":"c2","orgId":")" + company_ + R"(","name":"2B","updatedAt":"2025"})");
  json::value result = run("database_sync_now_cmd");
  EXPECT_EQ(result.at("pushed"), 3);  // c1, the orgs and the users record
  // They come back as equal copies (conflicts); c2 is new.
  EXPECT_EQ(result.at("pulled"), 1);
  EXPECT_EQ(result.at("conflicts"), 3);
  EXPECT_EQ(collection("school_classes").size(), 2u);
  EXPECT_EQ(remote_documents("school_classes").size(), 2u);
  // The caller says the internet is offline, yet the connection is still reported as up after the
  // run, so that flag does not decide mongoConnected.
  json::value status = data("database_get_sync_status_cmd", R"({"internetOnline":false})");
  EXPECT_EQ(status.at("mongoConnected"), true);
  // The status repeats the time the run itself returned, so both must come from the same recorded
  // value.
  EXPECT_EQ(status.at("lastSyncAt"), result.at("lastSyncAt"));
  EXPECT_EQ(status.at("lastSyncError"), nullptr);
}

TEST_F(SyncRuns, PagesOf100Pull100And101Documents) {
  // The two counts sit on either side of a page boundary: 100 documents fill one page exactly, and
  // 101 leave a single document for a second page. An off-by-one in the paging would lose that
  // last document or fail on the empty page after a full one.
  for (int count : {100, 101}) {
    const std::string collection_name = count == 100 ? "school_students" : "school_classes";
    for (int i = 0; i < count; ++i) {
      put_remote(collection_name, student("r" + std::to_string(i), company_, "2025", "n"));
    }
  }
  json::value result = run("database_pull_cmd");
  // 100 from the first collection plus 101 from the second; the sizes checked next show that
  // neither collection made up for a loss in the other.
  EXPECT_EQ(result.at("pulled"), 201);
  EXPECT_EQ(collection("school_students").size(), 100u);
  EXPECT_EQ(collection("school_classes").size(), 101u);
}

TEST_F(SyncRuns, AnObjectIdRoundTrips) {
  const std::string oid = "65a1b2c3d4e5f60718293a4b";
  // In JSON the object id is written in its extended form, an object with the single member
  // `$oid`. The push has to turn it into a real BSON object id.
  put_collection("school_students",
                 R"([{"_id":{"$oid":")" + oid + R"("},"orgId":")" + company_ + R"(","updatedAt":"2025"}])");
  run("database_push_cmd");
  // The remote holds an object id, not a text.
  bson_t filter = BSON_INITIALIZER;
  bson_oid_t value;
  bson_oid_init_from_string(&value, oid.c_str());
  BSON_APPEND_OID(&filter, "_id", &value);
  bson_t ids = BSON_INITIALIZER;
  // BSON stores an array as a document whose keys are the decimal positions, so an array of one id
  // is a document with the key "0".
  BSON_APPEND_OID(&ids, "0", &value);
  int found = 0;
  // BSON compares by type as well as by content, so this lookup by object id would find nothing if
  // the push had stored the 24 digits as a text.
  ASSERT_TRUE(remote("school_students").find_by_ids(ids, [&](json::object) { ++found; }));
  bson_destroy(&ids);
  bson_destroy(&filter);
  EXPECT_EQ(found, 1);
  // With the local copy emptied, the record can come back only through the pull, which tests the
  // conversion in the other direction, from BSON object id to `$oid`.
  put_collection("school_students", "[]");
  run("database_pull_cmd");
  const json::array local = collection("school_students");
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(to_compact_json(local[0].at("_id")), R"({"$oid":")" + oid + R"("})");
}

TEST_F(SyncRuns, AFullRunReplaysTheQueue) {
  const std::string oid = "65a1b2c3d4e5f60718293a4c";
  // Two records are in the remote beforehand: one for a queued update to replace and one for a
  // queued delete to remove. No local student is stored, so what changes in this collection comes
  // from the queue.
  put_remote("school_students", R"({"_id":{"$oid":")" + oid + R"("},"orgId":")" + company_ +
                                    R"(","updatedAt":"2020","enrollmentHistory":[]})");
  put_remote("school_students", R"({"_id":"gone1","orgId":")" + company_ + R"(","enrollmentHistory":[]})");
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), company_, "school_students", SyncOperation::update, "q1",
                                  json_of(R"({"_id":"q1","orgId":")" + company_ +
                                          R"(","firstName":"Q","enrollmentHistory":[]})")));
  // The payload's object id is the push's id: the remote copy is replaced.
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), company_, "school_students", SyncOperation::update, oid,
                                  json_of(R"({"_id":{"$oid":")" + oid + R"("},"orgId":")" + company_ +
                                          R"(","firstName":"replaced","updatedAt":"2020","enrollmentHistory":[]})")));
  // A delete has no payload; the document id given to the queue is all that names its target.
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), company_, "school_students", SyncOperation::remove, "gone1",
                                  std::nullopt));
  json::value result = run("database_sync_now_cmd");
  EXPECT_EQ(result.at("failed"), 0);
  const json::array remote = remote_documents("school_students");
  // Two are left: q1, newly inserted, and the replaced object-id record. A third would mean that
  // gone1 survived or that the update was inserted beside its target under a text id.
  ASSERT_EQ(remote.size(), 2u);
  EXPECT_EQ(by_id(remote, "q1")->at("syncStatus"), "synced");
  // Entries that were sent stay in the queue with a final status and are not erased, so they can
  // still be listed here.
  for (const auto& entry : list_sync_queue(app_.db_dir(), company_)) EXPECT_EQ(entry.at("status"), "completed");
  int replaced = 0;
  // Counted by name because by_id matches text ids and would miss the record with the object id.
  for (const auto& document : remote) replaced += document.at("firstName") == "replaced" ? 1 : 0;
  EXPECT_EQ(replaced, 1);
}

TEST_F(SyncRuns, ADeleteOfAnObjectIdRemovesTheRemoteObjectId) {
  const std::string oid = "65a1b2c3d4e5f60718293a4d";
  put_remote("school_students", R"({"_id":{"$oid":")" + oid + R"("},"orgId":")" + company_ + R"("})");
  // The queue holds the id as plain text and there is no payload to show its type, so the replay
  // itself must match the 24 hex digits to the remote object id.
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), company_, "school_students", SyncOperation::remove, oid, std::nullopt));
  run("database_sync_now_cmd");
  EXPECT_EQ(remote_documents("school_students").size(), 0u);
}

TEST_F(SyncRuns, APullSkipsIdsWithAnOutstandingDelete) {
  put_remote("school_students", student("d1", company_, "2025", "deleted here"));
  // The delete is queued but has not reached the remote, which still holds d1. Pulling it now
  // would bring back a record the user has already deleted on this device.
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), company_, "school_students", SyncOperation::remove, "d1", std::nullopt));
  // School B's outstanding delete of the same id does not hold A's pull back.
  put_remote("school_classes", R"({"_id":"k1","orgId":")" + company_ + R"("})");
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), school_b_, "school_classes", SyncOperation::remove, "k1", std::nullopt));
  run("database_pull_cmd");
  EXPECT_EQ(collection("school_students").size(), 0u);
  EXPECT_EQ(collection("school_classes").size(), 1u);
}

TEST_F(SyncRuns, AnUnconvertiblePayloadFollowsTheRetryRuleAndStrandedEntriesReturn) {
  // With a limit of 2 attempts, the first failure takes the retry count from 0 to 1 and leaves the
  // entry pending; the second reaches the limit and makes it failed.
  save_settings(server_->uri(), R"("retryAttempts":2)");
  // The payload is a bare JSON text. The queue accepts it, and the error appears when the run
  // tries to turn it into a document.
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), company_, "school_students", SyncOperation::update, "x1",
                                  json::value("x")));
  json::value result = run("database_sync_now_cmd");
  EXPECT_EQ(result.at("failed"), 1);
  json::array queue = list_sync_queue(app_.db_dir(), company_);
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].at("status"), "pending");
  EXPECT_EQ(queue[0].at("retryCount"), 1);
  EXPECT_EQ(queue[0].at("error"), "Expected document");
  json::value second = run("database_sync_now_cmd");
  EXPECT_EQ(list_sync_queue(app_.db_dir(), company_)[0].at("status"), "failed")
      << to_compact_json(list_sync_queue(app_.db_dir(), company_)) << to_compact_json(second);

  // An entry left "processing" by a run that ended midway is sent again.
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), company_, "school_students", SyncOperation::update, "y1",
                                  json_of(R"({"_id":"y1","orgId":")" + company_ + R"(","enrollmentHistory":[]})")));
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), school_b_, "school_students", SyncOperation::update, "z1",
                                  json_of(R"({"_id":"z1","orgId":")" + school_b_ + "\"}")));
  // Reads the stored collection directly because list_sync_queue shows one school at a time and z1
  // belongs to the other. All three entries are marked, x1 included, which takes it out of its
  // failed status.
  for (const auto& entry : collection("sync_queue")) {
    ASSERT_TRUE(mark_sync_queue_entry(app_.db_dir(), std::string(entry.at("_id").as_string()), "processing", 0,
                                      std::nullopt));
  }
  run("database_sync_now_cmd");
  EXPECT_TRUE(by_id(remote_documents("school_students"), "y1") != nullptr);
  for (const auto& entry : collection("sync_queue")) {
    // Only the running school's stranded entries are released.
    // x1 went back to "pending" with the retry count it was marked with (0),
    // failed once more: "pending" again.
    const char* expected = entry.at("orgId") == json::value(school_b_) ? "processing"
                           : entry.at("documentId") == "y1"            ? "completed"
                                                                       : "pending";
    EXPECT_EQ(entry.at("status"), expected) << to_compact_json(entry);
  }
}

TEST_F(SyncRuns, ACancelledRunFailsThroughTheFailurePathForItsSchoolAlone) {
  // The first time the run reads the clock (its first log entry), a cancel
  // arrives; the run notices it before the next collection.
  set_sync_clock({.now_text = [] {
    cancel_sync();
    return std::string("2030-01-01T00:00:00.000Z");
  }});
  EXPECT_EQ(error("database_push_cmd"), "Sync cancelled");
  set_sync_clock({});
  json::array logs = list_sync_logs(app_.db_dir(), company_, 500);
  // At least two entries: the one being written when the cancel arrived, and the one for the
  // failed run as a whole, whose collection is "*". The list is newest first, so the latter is at
  // index 0.
  ASSERT_GE(logs.size(), 2u);
  EXPECT_EQ(logs[0].at("collection"), "*");
  EXPECT_EQ(logs[0].at("error"), "Sync cancelled");
  json::value status = data("database_get_sync_status_cmd", R"({"internetOnline":true})");
  EXPECT_EQ(status.at("lastSyncError"), "Sync cancelled");
  // A cancelled run records its error but no time of a last sync.
  EXPECT_EQ(status.at("lastSyncAt"), nullptr);
  // Signing in as the other school's owner switches the school the status is read for; the error
  // must not show there.
  sign_in("elm@oak.example", "pw-owner");
  json::value other = data("database_get_sync_status_cmd", R"({"internetOnline":true})");
  EXPECT_EQ(other.at("lastSyncError"), nullptr);
}

TEST_F(SyncRuns, TheConnectionTestPingsAndAnUnparseableStringFailsWithTheDriversText) {
  json::value tested = data("database_test_connection_cmd");
  EXPECT_EQ(tested.at("success"), true);
  EXPECT_EQ(tested.at("message"), "Connected successfully");
  EXPECT_TRUE(tested.at("latencyMs").is_number());
  json::value bad = data("database_test_connection_cmd", R"({"uriOverride":"  "})");
  // A failed connection test is an ordinary answer with success false and a message, whereas a run
  // with an unusable connection string fails as a command, as checked next.
  EXPECT_EQ(bad.at("success"), false);
  EXPECT_FALSE(std::string(bad.at("message").as_string()).empty());
  save_settings("not a connection string");
  const std::string failure = error("database_sync_now_cmd");
  EXPECT_NE(failure.find("Invalid"), std::string::npos) << failure;
  EXPECT_EQ(list_sync_logs(app_.db_dir(), company_, 1)[0].at("error"), json::value(failure));
}

TEST_F(SyncRuns, TwoRunsAtOnceRefuseTheSecond) {
  // Takes the run slot by hand, standing in for a run under way. The command must be refused
  // before it logs anything, hence the empty log at the end, and the slot has to be given back for
  // later runs.
  ASSERT_TRUE(sync_state().try_begin_run());
  EXPECT_EQ(error("database_sync_now_cmd"), "Sync already in progress");
  sync_state().end_run();
  EXPECT_TRUE(list_sync_logs(app_.db_dir(), company_, 10).empty());
}

TEST_F(SyncRuns, TheServerStoppedMidRunFailsLaterCollectionsAndKeepsTheQueue) {
  // A server of its own, because this test stops it; the fixture's server stays up.
  MongoTestServer own;
  save_settings(own.uri(), R"("connectionTimeoutMs":2000)");
  put_collection("school_classes", R"([{"_id":"c1","orgId":")" + company_ + R"("}])");
  // Once the first log entry is written, the server stops.
  const std::filesystem::path db_dir = app_.db_dir();
  // The check on the log lets the first collection finish before the server goes down, so the run
  // fails midway and not at its start. The hook refers to the local server object and must be
  // removed before that object is destroyed.
  set_sync_clock({.now_text = [&own, db_dir] {
    if (auto logs = load_collection(db_dir, "sync_logs"); logs && !logs->empty()) own.stop();
    return now_iso_string();  // the server's time: no warning of the device's clock comes first
  }});
  // Losing the server midway does not fail the command: it still returns a result, with the losses
  // counted in failed.
  json::value result = run("database_push_cmd");
  set_sync_clock({});
  EXPECT_GE(result.at("failed").to_number<int>(), 1);  // each later collection with documents to push
  json::array logs = list_sync_logs(app_.db_dir(), company_, 500);
  std::string driver_text;
  for (const auto& entry : logs) {
    if (entry.at("status") == "failed") driver_text = std::string(entry.at("error").as_string());
  }
  EXPECT_FALSE(driver_text.empty());
  // Newest first, so the last element is the first entry written: the collection finished while
  // the server was still up.
  EXPECT_EQ(logs.back().at("status"), "success");

  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), company_, "school_students", SyncOperation::remove, "q", std::nullopt));
  // The school's deletes cannot be read from a stopped server, so nothing
  // moves: every collection fails and the queue is left as it was.
  json::value full = run("database_sync_now_cmd");
  EXPECT_EQ(full.at("failed"), synced_collections().size());
  json::array queue = list_sync_queue(app_.db_dir(), company_);
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].at("status"), "pending") << to_compact_json(queue);
  // The untouched retry count matters: a server that cannot be reached must not use up the
  // attempts of a change that was never sent.
  EXPECT_EQ(queue[0].at("retryCount"), 0);
  EXPECT_FALSE(queue[0].as_object().contains("error"));
}

}  // namespace
}  // namespace oak::testing

namespace oak::testing {
namespace {

// While a run waits, the window's other calls still answer: the run command
// waits outside the dispatcher's lane.
TEST_F(SyncRuns, CancelStatusAndLogsAnswerWhileARunWaits) {
  // The mutex guards both flags. The run's first clock read sets run_waiting and blocks until
  // others_done; later reads pass straight through. Waiting on the condition releases the mutex,
  // so the main thread can take it meanwhile, and the 30-second limits keep a broken run from
  // hanging the test.
  std::mutex mutex;
  std::condition_variable changed;
  bool run_waiting = false, others_done = false;
  set_sync_clock({.now_text = [&] {
    std::unique_lock lock(mutex);
    if (!run_waiting) {
      run_waiting = true;
      changed.notify_all();
      changed.wait_for(lock, std::chrono::seconds(30), [&] { return others_done; });
    }
    return std::string("2030-01-01T00:00:00.000Z");
  }});
  std::string run_error;
  std::thread runner([&] { run_error = error("database_sync_now_cmd"); });
  {
    std::unique_lock lock(mutex);
    // Without this wait the calls below could be answered before the run has started and would
    // prove nothing.
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return run_waiting; }));
  }
  EXPECT_EQ(data("database_get_sync_status_cmd", R"({"internetOnline":true})").at("syncInProgress"), true);
  EXPECT_TRUE(data("database_list_logs_cmd").is_array());
  // The cancel has to come before others_done is set, so that the run finds it as soon as it
  // wakes.
  EXPECT_EQ(data("database_cancel_sync_cmd").at("cancelled"), true);
  {
    // Setting the flag under the mutex keeps the wake-up from falling between the run's check of
    // the flag and its going to sleep.
    std::lock_guard lock(mutex);
    others_done = true;
  }
  changed.notify_all();
  // Joined first because the runner writes run_error and the clock hook refers to locals of this
  // test; both are free to use or remove once the thread has ended.
  runner.join();
  set_sync_clock({});
  EXPECT_EQ(run_error, "Sync cancelled");
}

}  // namespace
}  // namespace oak::testing

namespace oak::testing {
namespace {

// The background pass runs a full run for each school whose stored settings
// ask for it, one after the other, and none while a run is in progress.
TEST_F(SyncRuns, TheBackgroundPassRunsTheQualifyingSchools) {
  save_settings(server_->uri(), R"("autoSync":true,"backgroundSync":true,"syncIntervalSeconds":120)");
  sign_in("elm@oak.example", "pw-owner");
  // The second school asks for background sync but has autoSync off, and that alone keeps it out
  // of the pass.
  save_settings(server_->uri(), R"("autoSync":false,"backgroundSync":true)");
  ASSERT_TRUE(sync_state().try_begin_run());
  // With the run slot taken, the pass starts nothing and logs nothing, yet returns the same 60 as
  // the pass that does run, even though the school's own interval is 120.
  EXPECT_EQ(background_sync_pass(app_.data_root).count(), 60);
  EXPECT_TRUE(collection("sync_logs").empty());
  sync_state().end_run();
  EXPECT_EQ(background_sync_pass(app_.data_root).count(), 60);
  // The other school's owner is still signed in here, so the pass picks its schools from the
  // stored settings under the data root and not from the session.
  EXPECT_EQ(list_sync_logs(app_.db_dir(), company_, 500).size(), synced_collections().size());
  EXPECT_TRUE(list_sync_logs(app_.db_dir(), school_b_, 500).empty());
  EXPECT_EQ(list_sync_logs(app_.db_dir(), company_, 1)[0].at("operation"), "full");
}

}  // namespace
}  // namespace oak::testing
