// A run loses no record: a document the remote database cannot hold costs
// the others nothing, copies a batch left pending are put in place by the
// next push of any device, and a run that cannot read the school's deletes
// moves nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "sync/engine/pending_writes.hpp"
#include "sync/queue/sync_queue.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

using SyncSafety = SyncServerTest;

TEST_F(SyncSafety, ARecordTooLargeForTheRemoteIsNamedAndTheOthersArrive) {
  json::array local;
  for (const char* id : {"s1", "s2", "big", "s3"}) {
    put_remote("school_students", student(id, company_, "2025-01-01", "Old"));
    local.push_back(json_of(student(id, company_, "2025-06-01", "New")));
  }
  local[2].as_object()["photo"] = std::string(17 << 20, 'x');
  ASSERT_TRUE(store_collection(app_.db_dir(), kSchoolStudents, local));

  // It cannot leave, so every run counts it as failed and names it, until it fits.
  for (std::size_t pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    const json::value result = run("database_sync_now_cmd");
    EXPECT_EQ(result.at("failed"), 1);
    EXPECT_EQ(names_by_id(remote_documents("school_students")),
              (std::vector<std::string>{"big=Old", "s1=New", "s2=New", "s3=New"}));
    EXPECT_TRUE(remote_documents(kRemotePendingWrites).empty());  // every batch removed its own
    const json::array skipped = skipped_entries(app_.db_dir(), company_);
    ASSERT_EQ(skipped.size(), pass);
    EXPECT_EQ(skipped[0].at("documentId"), "big");
    EXPECT_NE(std::string(skipped[0].at("error").as_string()).find("cannot hold it: too large"), std::string::npos)
        << skipped[0];
    EXPECT_EQ(by_id_name(collection("school_students"), "big"), "New");
  }
  local[2].as_object().erase("photo");
  ASSERT_TRUE(store_collection(app_.db_dir(), kSchoolStudents, local));
  EXPECT_EQ(run("database_sync_now_cmd").at("failed"), 0);
  EXPECT_EQ(by_id_name(remote_documents("school_students"), "big"), "New");
}

TEST_F(SyncSafety, AQueuedChangeTooLargeForTheRemoteIsSettledByNameAndTheOthersArrive) {
  json::value big = json_of(student("big", company_, "2025-06-01", "Big"));
  big.as_object()["photo"] = std::string(17 << 20, 'x');
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), company_, kSchoolStudents, SyncOperation::update, "big", big));
  ASSERT_TRUE(enqueue_sync_change(app_.db_dir(), company_, kSchoolStudents, SyncOperation::update, "s1",
                                  json_of(student("s1", company_, "2025-06-01", "Small"))));
  auto queue_skips = [&] {
    json::array named;
    for (auto& entry : skipped_entries(app_.db_dir(), company_)) {
      if (entry.at("operation") == "queue") named.push_back(entry);
    }
    return named;
  };

  // The second run finds nothing left to send: the large change is settled.
  for (int pass = 0; pass < 2; ++pass) {
    const json::value result = run("database_sync_now_cmd");
    EXPECT_EQ(result.at("failed"), 0) << "run " << pass;
    EXPECT_EQ(names_by_id(remote_documents("school_students")), (std::vector<std::string>{"s1=Small"}));
    const json::array named = queue_skips();
    ASSERT_EQ(named.size(), 1u) << "run " << pass;
    EXPECT_EQ(named[0].at("documentId"), "big");
    EXPECT_NE(std::string(named[0].at("error").as_string()).find("cannot hold it: too large"), std::string::npos)
        << named[0];
  }
  const json::array queue = list_sync_queue(app_.db_dir(), company_);
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].at("status"), "completed");
  EXPECT_EQ(queue[0].at("retryCount"), 0);
  EXPECT_EQ(queue[0].at("error"), queue_skips()[0].at("error"));
  EXPECT_EQ(queue[1].at("status"), "completed");
  EXPECT_FALSE(queue[1].as_object().contains("error"));
}

TEST_F(SyncSafety, CopiesABatchLeftPendingGoWhereTheyAreTheNewest) {
  set_sync_clock({.now_text = [] { return std::string("2030-01-01T00:00:00.000Z"); }});
  auto pending = [&](std::string_view record, std::string_view org, std::string_view written_at,
                     const std::string& document) {
    put_remote(kRemotePendingWrites, R"({"_id":")" + std::string(record) + R"(","orgId":")" + std::string(org) +
                                         R"(","collection":"school_students","batch":"b1","writtenAt":")" +
                                         std::string(written_at) + R"(","document":)" + document + "}");
  };
  // A batch killed between its delete and its insert: p1's copy is gone, its
  // replacement pending. p2's pending copy is older than the one in place;
  // another school's and a batch's under way this minute are not this run's.
  pending("r1", company_, "2029-01-01T00:00:00.000Z", student("p1", company_, "2025-05-01", "Pending"));
  put_remote("school_students", student("p2", company_, "2025-09-01", "InPlace"));
  pending("r2", company_, "2029-01-01T00:00:00.000Z", student("p2", company_, "2025-01-01", "Older"));
  pending("r3", school_b_, "2029-01-01T00:00:00.000Z", student("p3", school_b_, "2025-05-01", "Theirs"));
  pending("r4", company_, "2029-12-31T23:55:00.000Z", student("p4", company_, "2025-05-01", "UnderWay"));
  // This device never held p1 and holds an older p2.
  put_collection("school_students", "[" + student("p2", company_, "2024-01-01", "Local") + "]");

  run("database_push_cmd");
  EXPECT_EQ(names_by_id(remote_documents("school_students")),
            (std::vector<std::string>{"p1=Pending", "p2=InPlace"}));
  EXPECT_EQ(names_by_id(collection("school_students")), (std::vector<std::string>{"p2=InPlace"}));
  std::vector<std::string> left;
  for (const auto& record : remote_documents(kRemotePendingWrites)) left.push_back(text_of(record, "_id"));
  EXPECT_EQ(left, (std::vector<std::string>{"r3", "r4"}));
}

// A member name the server refuses, in a copy that replaces a remote one
// (its pending record is refused, so its whole batch) and in a new one; a
// copy a unique index of the remote refuses as a duplicate key of no `_id`.
TEST_F(SyncSafety, RecordsTheServerRefusesAreNamedCountedFailedAndTheirBatchArrives) {
  remote("school_students");  // opens the test's client
  auto index = json_to_bson_document(json_of(
      R"({"createIndexes":"school_students","indexes":[{"key":{"admissionNo":1},"name":"admission","unique":true}]})"));
  ASSERT_TRUE(index) << index.error();
  ASSERT_TRUE(client_->run_command(database_, *index.value()));
  const auto with_number = [&](std::string_view id, std::string_view updated, std::string_view name,
                               std::string_view number) {
    json::value document = json_of(student(id, company_, updated, name));
    document.as_object()["admissionNo"] = number;
    return document;
  };
  json::array local;
  for (const char* id : {"s1", "dotted", "s3", "clash", "s5"}) {
    put_remote("school_students", to_compact_json(with_number(id, "2025-01-01", "Old", id)));
    local.push_back(with_number(id, "2025-06-01", "New", id));
  }
  local[1].as_object()["term1.math"] = 80;
  local[3].as_object()["admissionNo"] = "s1";
  local.push_back(with_number("fresh", "2025-06-01", "New", "fresh"));
  local.back().as_object()["$bad"] = 1;
  ASSERT_TRUE(store_collection(app_.db_dir(), kSchoolStudents, local));

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(run("database_sync_now_cmd").at("failed"), 3);
    EXPECT_EQ(names_by_id(remote_documents("school_students")),
              (std::vector<std::string>{"clash=Old", "dotted=Old", "s1=New", "s3=New", "s5=New"}));
    EXPECT_TRUE(remote_documents(kRemotePendingWrites).empty());
  }
  std::vector<std::string> named;
  for (const auto& entry : skipped_entries(app_.db_dir(), company_)) {
    EXPECT_EQ(text_of(entry, "error").rfind("the remote database refused it: ", 0), 0u) << entry;
    named.push_back(text_of(entry, "documentId"));
  }
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"clash", "clash", "dotted", "dotted", "fresh", "fresh"}));
  EXPECT_EQ(names_by_id(collection("school_students")),
            (std::vector<std::string>{"clash=New", "dotted=New", "fresh=New", "s1=New", "s3=New", "s5=New"}));
}

TEST_F(SyncSafety, ARecordWhoseIdAnotherSchoolHoldsRemotelyIsCountedFailedOnEveryRun) {
  put_remote("school_students", student("x1", school_b_, "2025-01-01", "B's own"));
  put_collection("school_students", "[" + student("x1", company_, "2025-06-01", "Mine") + "," +
                                        student("a1", company_, "2025-06-01", "Ada") + "]");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(run("database_sync_now_cmd").at("failed"), 1);
  }
  std::vector<std::string> named;
  for (const auto& entry : skipped_entries(app_.db_dir(), company_)) {
    EXPECT_EQ(entry.at("error"), json::value(kHeldByAnotherSchool)) << entry;
    named.push_back(text_of(entry, "documentId"));
  }
  EXPECT_EQ(named, (std::vector<std::string>{"x1", "x1"}));
  EXPECT_EQ(names_by_id(remote_documents("school_students")), (std::vector<std::string>{"a1=Ada", "x1=B's own"}));
}

TEST_F(SyncSafety, ARunThatCannotReadTheDeletesMovesNothingTheQueueIncluded) {
  data("school_create_student_cmd", R"({"input":{"firstName":"A","lastName":"B"}})");
  put_remote("school_classes", R"({"_id":"c1","orgId":")" + company_ + R"(","name":"1A"})");
  // A deletion record that does not say which document it deletes.
  put_remote("sync_deletions", R"({"_id":"bad","orgId":")" + company_ + R"(","collection":"school_students"})");

  const json::value result = run("database_sync_now_cmd");
  EXPECT_EQ(result.at("pushed"), 0);
  EXPECT_EQ(result.at("pulled"), 0);
  EXPECT_EQ(result.at("failed"), synced_collections().size());
  EXPECT_TRUE(remote_documents("school_students").empty());
  EXPECT_TRUE(collection("school_classes").empty());
  const json::array queue = list_sync_queue(app_.db_dir(), company_);
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].at("status"), "pending");
  EXPECT_EQ(queue[0].at("retryCount"), 0);
  EXPECT_EQ(list_sync_logs(app_.db_dir(), company_, 1)[0].at("error"), R"(a deletion record cannot be read: "bad")");
}

}  // namespace
}  // namespace oak::testing
