// The change queue under concurrency and at its limits: the queued payload
// follows the stored document, marks report a lock they could not take, and
// the deepest document a command accepts keeps the queue readable.
#include "sync/queue/sync_queue.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "lib/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "store_fixture.hpp"
#include "org_documents/org_documents.hpp"

namespace oak::testing {
namespace {

class SyncQueue : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(store_collection(db_dir(), "database_settings",
                                 json::array{json::object{{"orgId", "A"}, {"mode", "hybrid"}}}));
  }
};

// Another process's hold of a collection: a lock of the file of its own.
class ForeignHold {
 public:
  explicit ForeignHold(const fs::path& lock_file) : fd_(::open(lock_file.c_str(), O_RDWR | O_CREAT, 0600)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~ForeignHold() { ::close(fd_); }

 private:
  int fd_;
};

TEST_F(SyncQueue, NewestQueuedPayloadIsTheStoredDocumentAfterRacingWriters) {
  auto inserted = insert_org_document(app_, "school_students", "A", json::object{{"n", 0}});
  ASSERT_TRUE(inserted);
  const std::string id(inserted->at("_id").as_string());
  const auto stored_n = [&] { return get_org_document(app_, "school_students", "A", id)->at("n"); };
  const auto update = [&](int n) {
    return std::thread([&, n] { ASSERT_TRUE(update_org_document(app_, "school_students", "A", id, {{"n", n}})); });
  };

  std::thread first, second;
  {
    // A slow queue: neither writer's change can be recorded yet, so neither
    // is written: a change and its queue entry are committed together.
    ForeignHold queue_busy(db_dir() / "sync_queue.json.lock");
    first = update(1);
    second = update(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(stored_n(), 0);
  }
  first.join();
  second.join();

  json::array queue = list_pending_sync_queue(db_dir(), "A");
  ASSERT_EQ(queue.size(), 1u);  // one outstanding entry, reused by every update
  EXPECT_EQ(to_compact_json(queue[0].at("payload")), to_compact_json(*get_org_document(app_, "school_students", "A", id)));
}

TEST_F(SyncQueue, AnOutstandingEntryOfTheSameChangeIsReusedAndNoOtherIs) {
  struct Case {
    const char* status;
    std::size_t entries;  // of school A's change of s1
  };
  for (const Case& c : {Case{"pending", 1}, Case{"failed", 1}, Case{"completed", 2}}) {
    SCOPED_TRACE(c.status);
    fs::remove(db_dir() / "sync_queue.json");
    auto first = enqueue_sync_change(db_dir(), "A", "school_students", SyncOperation::update, "s1", json::object{{"n", 1}});
    ASSERT_TRUE(first);
    ASSERT_TRUE(mark_sync_queue_entry(db_dir(), std::string(first->at("_id").as_string()), c.status, 0, std::nullopt));
    // Another school's, another document's and another operation's changes get entries of their own.
    ASSERT_TRUE(enqueue_sync_change(db_dir(), "B", "school_students", SyncOperation::update, "s1", json::object{}));
    ASSERT_TRUE(enqueue_sync_change(db_dir(), "A", "school_students", SyncOperation::update, "s2", json::object{}));
    ASSERT_TRUE(enqueue_sync_change(db_dir(), "A", "school_students", SyncOperation::remove, "s1", std::nullopt));
    auto second = enqueue_sync_change(db_dir(), "A", "school_students", SyncOperation::update, "s1", json::object{{"n", 2}});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->at("status"), "pending");
    EXPECT_EQ(second->at("payload"), (json::object{{"n", 2}}));
    EXPECT_EQ(second->at("_id") == first->at("_id"), c.entries == 1);
    EXPECT_EQ(load_collection(db_dir(), "sync_queue")->size(), c.entries + 3);
  }
}

TEST_F(SyncQueue, AMarkThatCannotTakeTheQueueLockFails) {
  auto entry = enqueue_sync_change(db_dir(), "A", "school_students", SyncOperation::update, "s1", json::object{});
  ASSERT_TRUE(entry);
  const std::string id(entry->at("_id").as_string());
  // Holding the queue already, a second hold of it is refused.
  ASSERT_TRUE(modify_collection(db_dir(), "sync_queue", [&](json::array&) -> Result<WriteBack> {
    EXPECT_FALSE(mark_sync_queue_entry(db_dir(), id, "completed", 0, std::nullopt));
    return WriteBack::no;
  }));
  EXPECT_EQ(list_pending_sync_queue(db_dir(), "A").size(), 1u);

  // An unreadable queue still has nothing to mark.
  write_file(db_dir() / "sync_queue.json", "{broken");
  EXPECT_TRUE(mark_sync_queue_entry(db_dir(), id, "completed", 0, std::nullopt));
}

// `levels` nested objects: {"d":{"d":...{}}}.
json::value nested(std::size_t levels) {
  json::value value = json::object{};
  for (std::size_t i = 1; i < levels; ++i) value = json::object{{"d", std::move(value)}};
  return value;
}

TEST_F(SyncQueue, ATooDeepDocumentIsRefusedAndTheQueueKeepsWorking) {
  // A command that stores its `input` as a student, as the record commands do.
  CommandTable table;
  table.add({.name = "store_student",
             .params = {{"app", ParamKind::app_state}, {"input", ParamKind::json_value}},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               OAK_ASSIGN_OR_RETURN(json::object stored, insert_org_document(ctx.app, "school_students", "A",
                                                                             ctx.args.json("input").as_object()));
               return json::value(std::move(stored));
             }});
  Dispatcher dispatcher(table, &app_, nullptr);
  const auto call = [&](std::size_t levels) {
    return dispatcher.dispatch("store_student", json::object{{"input", nested(levels)}});
  };

  const CommandReply refused = call(30);
  EXPECT_FALSE(refused.resolved);
  EXPECT_EQ(refused.text, "the arguments nest deeper than 24 levels");
  // The deepest accepted document ({"input": document} is one level more).
  EXPECT_TRUE(call(kArgumentNestingLimit - 1).resolved);
  EXPECT_TRUE(call(1).resolved);
  EXPECT_EQ(list_pending_sync_queue(db_dir(), "A").size(), 2u);

  // The store never writes what it could not read back.
  json::array too_deep{nested(kStoredNestingLimit)};
  EXPECT_EQ(store_collection(db_dir(), "notes", too_deep).error(), "JSON nests deeper than 32 levels");
  EXPECT_TRUE(load_collection(db_dir(), "notes")->empty());
}

}  // namespace
}  // namespace oak::testing
