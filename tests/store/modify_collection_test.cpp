// The read-modify-write primitive: what it writes, what it refuses, and that
// concurrent writers (threads and processes) lose nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "store/collection_store.hpp"
#include "json/json_writer.hpp"
#include "store_fixture.hpp"
#include "core/documents_by_id.hpp"
#include "org_documents/org_documents.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak::testing {
namespace {

Result<WriteBack> append_one(json::array& documents) {
  // n is the number of documents before the new one is added, so the first gets 0.
  documents.emplace_back(json::object{{"n", documents.size()}});
  return WriteBack::yes;
}

TEST_F(StoreTest, ModifyWritesOnlyWhenAskedAndNeverAfterAFailedChange) {
  ASSERT_TRUE(modify_collection(db_dir(), "budgets", append_one));
  EXPECT_EQ(load_collection(db_dir(), "budgets")->size(), 1u);

  const std::string before = read_file(db_dir() / "budgets.json");
  ASSERT_TRUE(modify_collection(db_dir(), "budgets", [](json::array& documents) -> Result<WriteBack> {
    // Both changes empty the array, so writing either of them back by mistake would show up in the
    // file.
    documents.clear();
    return WriteBack::no;
  }));
  auto failed = modify_collection(db_dir(), "budgets", [](json::array& documents) -> Result<WriteBack> {
    documents.clear();
    return fail("Budget not found");
  });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "Budget not found");
  // The raw bytes are compared, so a rewrite that altered the file without altering its documents
  // would be caught too.
  EXPECT_EQ(read_file(db_dir() / "budgets.json"), before);
}

TEST_F(StoreTest, CorruptFileIsNeverTreatedAsEmptyByAWrite) {
  write_file(db_dir() / "school_students.json", "{\"half\": ");
  auto inserted = insert_org_document(app_, "school_students", "org1", json::object{{"name", "Ada"}});
  ASSERT_FALSE(inserted);
  EXPECT_EQ(inserted.error(), "corrupt local database (starlingoak:school_students.json)");
  // Had the unreadable file counted as empty, the insert would have replaced these bytes with a
  // collection of one document.
  EXPECT_EQ(read_file(db_dir() / "school_students.json"), "{\"half\": ");
}

TEST_F(StoreTest, NestedChangesFollowTheLockOrderOrFailWithoutDeadlock) {
  // users comes before orgs in the fixed order; sync_queue is always last.
  ASSERT_LT(lock_order_of("users"), lock_order_of("orgs"));
  ASSERT_LT(lock_order_of("notes"), lock_order_of("sync_queue"));
  ASSERT_LT(lock_order_of("sync_logs"), lock_order_of("notes"));

  auto in_order = modify_collection(db_dir(), "users", [&](json::array& users) -> Result<WriteBack> {
    // orgs comes after users in the order, so it may be taken while users is held.
    OAK_TRY(modify_collection(db_dir(), "orgs", append_one));
    return append_one(users);
  });
  EXPECT_TRUE(in_order) << in_order.error();

  auto out_of_order = modify_collection(db_dir(), "orgs", [&](json::array&) -> Result<WriteBack> {
    // Refused though nobody else holds users: the order itself is checked, not whether a deadlock
    // is about to happen. OAK_TRY passes the error out, so the outer change fails with it.
    OAK_TRY(modify_collection(db_dir(), "users", append_one));
    return WriteBack::yes;
  });
  ASSERT_FALSE(out_of_order);
  EXPECT_EQ(out_of_order.error(), "collection users changed out of lock order");

  auto again = modify_collection(db_dir(), "orgs", [&](json::array&) -> Result<WriteBack> {
    OAK_TRY(modify_collection(db_dir(), "orgs", append_one));
    return WriteBack::yes;
  });
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "collection orgs is already being changed");

  // A plain store of the collection being changed is part of the same change.
  auto store_inside = modify_collection(db_dir(), "orgs", [&](json::array& orgs) -> Result<WriteBack> {
    // Unlike the nested modify above, a store of the collection already held is not refused.
    OAK_TRY(store_collection(db_dir(), "orgs", json::array{}));
    return append_one(orgs);
  });
  EXPECT_TRUE(store_inside);
  // The one document comes from the in-order change; the refused change added nothing to users.
  EXPECT_EQ(load_collection(db_dir(), "users")->size(), 1u);
}

TEST_F(StoreTest, BackgroundThreadAndCommandWritesLoseNothing) {
  // The organisation syncs, so every command write also records a queue entry
  // while the background thread marks entries of the same queue.
  ASSERT_TRUE(store_collection(db_dir(), "database_settings", parse_array(R"([{"orgId":"org1","mode":"hybrid"}])")));
  constexpr int kWrites = 40;
  std::atomic<bool> done{false};
  // Counts the marks reported as successful, to be compared with what the queue holds at the end.
  std::atomic<int> marks{0};
  std::thread background([&] {
    while (!done) {
      for (const auto& entry : list_pending_sync_queue(db_dir(), "org1")) {
        const auto id = entry.as_object().at("_id").as_string();
        if (mark_sync_queue_entry(db_dir(), id, "completed", 0, std::nullopt)) ++marks;
      }
      // The background thread also writes a collection the commands write.
      (void)modify_collection(db_dir(), "school_classes", append_one);
    }
  });
  std::vector<std::string> ids;
  for (int i = 0; i < kWrites; ++i) {
    auto inserted = insert_org_document(app_, "school_classes", "org1", json::object{{"name", i}});
    ASSERT_TRUE(inserted) << inserted.error();
    ids.emplace_back(inserted->at("_id").as_string());
  }
  done = true;
  // The thread has to be finished before the collections are loaded, or the two counts could still
  // move between the load and the comparison.
  background.join();

  auto classes = load_collection(db_dir(), "school_classes");
  ASSERT_TRUE(classes);
  int found = 0;
  // The background thread adds documents of its own, as many as it has time for, so the size of
  // the collection says nothing; each inserted id is looked up instead.
  for (const auto& id : ids) found += find_by_id(*classes, id) != nullptr;
  EXPECT_EQ(found, kWrites);

  // Every insert left exactly one queue entry, and no mark was lost.
  auto queue = load_collection(db_dir(), "sync_queue");
  ASSERT_TRUE(queue);
  EXPECT_EQ(queue->size(), static_cast<std::size_t>(kWrites));
  int completed = 0;
  for (const auto& entry : *queue) completed += entry.as_object().at("status") == "completed";
  // A mark overwritten by an insert working from an older copy of the queue would leave fewer
  // completed entries than were counted.
  EXPECT_EQ(completed, marks.load());
}

TEST_F(StoreTest, TwoProcessesIncrementingOneCollectionLoseNothing) {
  constexpr int kPerProcess = 25;
  std::vector<pid_t> children;
  for (int p = 0; p < 2; ++p) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0; i < kPerProcess; ++i) {
        // Stops at the first failure with a code of its own, which the parent sees as a status
        // other than 0.
        if (!modify_collection(db_dir(), "school_exams", append_one)) ::_exit(2);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit code has a meaning only after a normal exit, so that is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Each append builds on the documents it read, so two processes starting from the same state
  // would lose one and leave fewer than 50.
  EXPECT_EQ(load_collection(db_dir(), "school_exams")->size(), 2u * kPerProcess);
}

// Every file written below holds `count` copies of one generation number; a
// torn file would fail to decrypt or mix generations.
json::array generation(int number, int count) {
  json::array documents;
  // With a count of 500 the padding alone comes to 100,000 characters, which makes a write long
  // enough for a kill to land inside it.
  for (int i = 0; i < count; ++i)
    documents.emplace_back(json::object{{"generation", number}, {"pad", std::string(200, 'x')}});
  return documents;
}

TEST_F(StoreTest, KilledWriterLeavesEveryFileWholeOldOrNew) {
  const char* collections[] = {"school_students", "payments", "notes"};
  for (const char* collection : collections) ASSERT_TRUE(store_collection(db_dir(), collection, generation(0, 500)));

  // The fixed seed gives the same delays on each run, though where a kill lands still depends on
  // the machine.
  std::mt19937 random(12345);
  for (int round = 0; round < 8; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no end, so the child runs until it is killed. It starts at 1 because the
      // parent stores generation 0.
      for (int number = 1;; ++number) {
        for (const char* collection : collections)
          (void)store_collection(db_dir(), collection, generation(number, 500));
      }
    }
    // Waits from 5 to 44 milliseconds, so that the kills fall at different points of the writes.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    for (const char* collection : collections) {
      auto loaded = load_collection(db_dir(), collection);
      ASSERT_TRUE(loaded) << collection << ": " << loaded.error();
      ASSERT_EQ(loaded->size(), 500u) << collection;
      // Each collection is compared with its own first document. The three are stored one after
      // another, not as one change, so they may rightly be at different generations.
      const auto first = loaded->front().as_object().at("generation");
      for (const auto& document : *loaded) ASSERT_EQ(document.as_object().at("generation"), first) << collection;
    }
    // The next write of each collection clears what the killed writer left.
    for (const char* collection : collections) ASSERT_TRUE(store_collection(db_dir(), collection, generation(0, 500)));
    // Runs after the three stores above, so a temporary file left by the killed child should be
    // gone by now.
    for (const auto& entry : std::filesystem::directory_iterator(db_dir())) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
}  // namespace oak::testing
