// The per-organisation operations: member order, stored order, lookups by id
// alone, and the hand-over to the change queue.
#include "org_documents/org_documents.hpp"

#include <gtest/gtest.h>

#include "json/json_writer.hpp"
#include "store_fixture.hpp"

namespace oak::testing {
namespace {

// Runs the per-organisation insert, list, get, update, delete and replace calls on real collection
// files, then compares what they return with what a fresh load finds on disk. Most tests first
// seed a collection directly with store_collection, so that documents of two organisations lie
// side by side in one file. The change queue is read as an ordinary collection, sync_queue.
// Whether a change reaches it depends on the organisation's mode in database_settings, so those
// settings must be stored before the change under test.
class OrgDocuments : public StoreTest {
 protected:
  void sync_org(const char* org) {
    // A failed ASSERT_TRUE leaves just this helper: the test is marked as failed, but its body
    // still runs on.
    ASSERT_TRUE(store_collection(db_dir(), "database_settings",
                                 json::array{json::object{{"orgId", org}, {"mode", "mongodb"}}}));
  }
  // Loads from disk at each call, so a check sees what the store wrote and not a copy the test
  // still holds.
  json::array stored(const char* collection) { return load_collection(db_dir(), collection).value(); }
  json::array queue() { return stored("sync_queue"); }
};

TEST_F(OrgDocuments, InsertKeepsGivenMembersInPlaceAndAppendsTheRest) {
  auto inserted = insert_org_document(app_, "school_students", "org1",
                                      parse_json(R"({"name":"Ada","_id":"given"})").value().as_object());
  ASSERT_TRUE(inserted) << inserted.error();
  std::vector<std::string> keys;
  for (const auto& member : *inserted) keys.emplace_back(member.key());
  // The payload gives name and then _id, so both keep their places even though the value of _id is
  // replaced. orgId and createdAt were not given, so they follow at the end.
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "_id", "orgId", "createdAt"}));
  EXPECT_NE(inserted->at("_id"), "given");
  EXPECT_EQ(inserted->at("orgId"), "org1");
  // Comparing the text rather than the values makes member order part of the check.
  EXPECT_EQ(to_compact_json(stored("school_students")), to_compact_json(json::array{*inserted}));

  // A member given as null counts as given, so the insert does not fill createdAt with a stamp.
  auto with_null = insert_org_document(app_, "school_students", "org1", json::object{{"createdAt", nullptr}});
  EXPECT_TRUE(with_null->at("createdAt").is_null());
}

TEST_F(OrgDocuments, InsertPutsOtherOrganisationsFirst) {
  // A owns a1 through orgId and a2 through companyId, with B's document between them, so an insert
  // for A has something to move.
  ASSERT_TRUE(
      store_collection(db_dir(), "school_classes",
                       parse_array(R"([{"n":"a1","orgId":"A"},{"n":"b1","orgId":"B"},{"n":"a2","companyId":"A"}])")));
  const auto order = [&] {
    std::string names;
    for (const auto& document : stored("school_classes")) names += std::string(document.at("n").as_string()) + " ";
    return names;
  };
  ASSERT_TRUE(insert_org_document(app_, "school_classes", "A", json::object{{"n", "new"}}));
  // b1 moves to the front, A's own a1 and a2 keep their order behind it, and the new document
  // comes last.
  EXPECT_EQ(order(), "b1 a1 a2 new ");
  // Already last, nothing moves.
  ASSERT_TRUE(insert_org_document(app_, "school_classes", "A", json::object{{"n", "later"}}));
  EXPECT_EQ(order(), "b1 a1 a2 new later ");
}

TEST_F(OrgDocuments, GetUpdateAndDeleteReachOnlyTheOrganisationsDocuments) {
  ASSERT_TRUE(store_collection(db_dir(), "school_exams",
                               parse_array(R"([{"_id":{"$oid":"x1"},"orgId":"B","t":1},{"_id":"x2","companyId":"A"},
                                               {"_id":"x3","orgId":"A"},{"_id":"x3","orgId":"A","second":true},
                                               {"_id":"x3","orgId":"B","theirs":true},
                                               {"_id":"x4","orgId":"B","companyId":"A"}])")));
  // A is left with x2, matched by companyId, and its two x3. x4 names A as well, but its orgId B
  // decides.
  auto listed = list_org_documents(app_, "school_exams", "A");
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->size(), 3u);  // companyId counts only without an orgId

  // The plain text x1 finds the document whose _id is the object {"$oid":"x1"}, and the id comes
  // back in that object form.
  auto got = get_org_document(app_, "school_exams", "B", "x1");
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->at("_id").is_object());
  // The patch changes t in its place and appends added, but companyId is dropped, as the expected
  // text shows.
  auto updated = update_org_document(app_, "school_exams", "B", "x1",
                                     json::object{{"t", 2}, {"added", true}, {"companyId", "A"}});
  ASSERT_TRUE(updated);
  // With the version a change of a synchronised collection raises.
  EXPECT_EQ(to_compact_json(*updated), R"({"_id":{"$oid":"x1"},"orgId":"B","t":2,"added":true,"version":1})");

  // An unknown id, a document of B and one that names A just in companyId give the same error, so
  // the answer does not tell A that the id exists elsewhere.
  for (const char* id : {"nope", "x1", "x4"}) {
    EXPECT_EQ(get_org_document(app_, "school_exams", "A", id).error(), "Document not found") << id;
    EXPECT_EQ(update_org_document(app_, "school_exams", "A", id, {}).error(), "Document not found") << id;
  }
  const std::string before = read_file(db_dir() / "school_exams.json");
  // Deleting another organisation's document answers false rather than an error, and must leave
  // the file's bytes as they were.
  EXPECT_EQ(delete_org_document(app_, "school_exams", "A", "x1").value(), false);
  EXPECT_EQ(read_file(db_dir() / "school_exams.json"), before);
  // Both of A's x3 go; B's x3 stays.
  EXPECT_EQ(delete_org_document(app_, "school_exams", "A", "x3").value(), true);
  // Six documents were seeded and two removed, which leaves four.
  EXPECT_EQ(stored("school_exams").size(), 4u);
  EXPECT_TRUE(get_org_document(app_, "school_exams", "B", "x3")->at("theirs").as_bool());
}

TEST_F(OrgDocuments, ChangesOfASyncingOrganisationAreQueued) {
  sync_org("A");
  auto inserted = insert_org_document(app_, "school_students", "A", json::object{{"name", "Ada"}});
  const std::string id(inserted->at("_id").as_string());
  ASSERT_TRUE(update_org_document(app_, "school_students", "A", id, json::object{{"name", "Ada L"}}));
  // An empty patch succeeds and must neither add a queue entry nor lose the name set before it.
  ASSERT_TRUE(update_org_document(app_, "school_students", "A", id, json::object{}));
  // One entry, carrying the last payload and the insert's createdAt.
  ASSERT_EQ(queue().size(), 1u);
  EXPECT_EQ(queue()[0].at("payload").at("name"), "Ada L");
  // The insert was queued first, but the later updates took over its entry, so the operation now
  // reads update.
  EXPECT_EQ(queue()[0].at("operation"), "update");

  ASSERT_TRUE(delete_org_document(app_, "school_students", "A", id));
  // The delete gets an entry of its own behind the update, with a null payload.
  ASSERT_EQ(queue().size(), 2u);
  EXPECT_EQ(queue()[1].at("operation"), "delete");
  EXPECT_TRUE(queue()[1].at("payload").is_null());

  // Moving a document to another organisation queues it under that one.
  ASSERT_TRUE(store_collection(db_dir(), "database_settings",
                               parse_array(R"([{"orgId":"A","mode":"local"},{"orgId":"B","mode":"hybrid"}])")));
  auto other = insert_org_document(app_, "school_students", "A", json::object{{"name", "Bo"}});
  // A is now local, so this insert adds nothing to the two entries already there.
  EXPECT_EQ(queue().size(), 2u);
  ASSERT_TRUE(update_org_document(app_, "school_students", "A", std::string(other->at("_id").as_string()),
                                  json::object{{"orgId", "B"}}));
  ASSERT_EQ(queue().size(), 3u);
  // The organisation after the update decides: B is hybrid, so the change is queued although the
  // call was made for A, which is local.
  EXPECT_EQ(queue()[2].at("orgId"), "B");
}

TEST_F(OrgDocuments, ReplaceOrgDocumentsSwapsOnlyThatOrganisationsShare) {
  ASSERT_TRUE(store_collection(db_dir(), "school_lms", parse_array(R"([{"orgId":"A","n":1},{"orgId":"B","n":2}])")));
  ASSERT_TRUE(replace_org_documents("school_lms", db_dir(), "A", parse_array(R"([{"orgId":"A","n":3}])")));
  // A's old document is gone and its new one stands behind B's, which is untouched.
  EXPECT_EQ(to_compact_json(stored("school_lms")), R"([{"orgId":"B","n":2},{"orgId":"A","n":3}])");
}

}  // namespace
}  // namespace oak::testing
