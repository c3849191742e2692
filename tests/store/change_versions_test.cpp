// Every local change of a synchronised collection raises the version of each
// record it alters, whichever way it reaches the store, and nothing else
// does: a record left equal, a new record, another collection, a copy stored
// as given.
#include <gtest/gtest.h>

#include <functional>

#include "store/change_versions.hpp"
#include "store/collection_text.hpp"
#include "store/document_edits.hpp"
#include "json/json_writer.hpp"
#include "store/store_fixture.hpp"

namespace oak::testing {
namespace {

// Reseeding one collection for case after case works only because a plain store_collection,
// outside a change, keeps versions as written; otherwise a1 would not start again at 4.
class ChangeVersions : public StoreTest {
 protected:
  static constexpr std::string_view kSynced = "school_students";

  void seed(std::string_view collection, std::string_view documents) {
    ASSERT_TRUE(store_collection(db_dir(), collection, parse_array(documents)));
  }
  // The `version` of each stored document, -1 where it has none.
  std::vector<std::int64_t> versions(std::string_view collection) {
    // Here -1 means that the member is missing, which keeps it apart from a stored version of 0.
    std::vector<std::int64_t> found;
    const json::array documents = load_collection(db_dir(), collection).value();
    for (const json::value& document : documents) {
      const json::value* version = document.as_object().if_contains("version");
      found.push_back(version != nullptr ? version->to_number<std::int64_t>() : -1);
    }
    return found;
  }
};

using VersionedChange = std::function<Status(const fs::path& db_dir, std::string_view collection)>;

// Edits the parsed array in place and always asks for the write, so whether a version rises
// depends on comparing records, not on the write itself.
Status change_values(const fs::path& db_dir, std::string_view collection, std::function<void(json::array&)> edit) {
  return modify_collection(db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
    edit(documents);
    return WriteBack::yes;
  });
}

// The other way in: the edit sees the collection as text and names its changes by position,
// without handing back a whole array.
Status change_on_read(const fs::path& db_dir, std::string_view collection,
               std::function<void(const CollectionText&, DocumentEdits&)> edit) {
  return modify_collection(db_dir, collection, {}, [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
    edit(read, edits);
    return WriteBack::yes;
  });
}

// Works on a copy of the document, so the read stays as it was and can still supply other records.
json::value patched(const CollectionText& read, std::size_t position, std::string_view key, json::value value) {
  json::value document = read.document(position);
  document.as_object()[key] = std::move(value);
  return document;
}

TEST_F(ChangeVersions, EveryWayInRaisesTheRecordsItAltersAndOnlyThose) {
  // School A's a1 and a2 and school B's twin of a1, a1 at version 4.
  const std::string kStart =
      R"([{"_id":"a1","orgId":"A","n":1,"version":4},{"_id":"a2","orgId":"A","n":2},{"_id":"a1","orgId":"B","n":1}])";
  const struct {
    const char* name;
    VersionedChange change;
    std::vector<std::int64_t> versions;
  } cases[] = {
      {"a patch of values", [](const fs::path& db, std::string_view c) {
         return change_values(db, c, [](json::array& documents) { documents[0].as_object()["n"] = 9; });
       }, {5, -1, -1}},
      {"a patch on the read", [](const fs::path& db, std::string_view c) {
         // A record without a version counts as 0, so the first change to a2 gives it 1.
         return change_on_read(db, c, [](const CollectionText& read, DocumentEdits& edits) { edits.replace(1, patched(read, 1, "n", 9)); });
       }, {4, 1, -1}},
      {"the same values in another member order", [](const fs::path& db, std::string_view c) {
         return change_values(db, c, [](json::array& documents) {
           // Only the member order differs, and records are compared by value, so a2 gets no
           // version.
           documents[1] = parse_json(R"({"n":2,"orgId":"A","_id":"a2"})").value();
         });
       }, {4, -1, -1}},
      {"a record moved last, one of them changed", [](const fs::path& db, std::string_view c) {
         // Positions refer to the read, not to the list left by earlier edits: 0 and 1 remove a1
         // and a2 although the first removal shifts the rest. The twin of school B is then first,
         // a1 follows unchanged at 4, and a2 with n = 7 goes to 1.
         return change_on_read(db, c, [](const CollectionText& read, DocumentEdits& edits) {
           edits.remove(0);
           edits.remove(1);
           edits.append(read.document(0));
           edits.append(patched(read, 1, "n", 7));
         });
       }, {-1, 4, 1}},
      {"a new record and the other school's twin changed", [](const fs::path& db, std::string_view c) {
         return change_values(db, c, [](json::array& documents) {
           // Both schools hold an "a1", so a record is matched by id and organisation together.
           // The twin goes from none to 1, school A's a1 stays at 4, and the new a3 gets no
           // version.
           documents[2].as_object()["n"] = 3;
           documents.push_back(parse_json(R"({"_id":"a3","orgId":"A"})").value());
         });
       }, {4, -1, 1, -1}},
      {"the whole collection replaced inside a change", [](const fs::path& db, std::string_view c) {
         // Within change_together even a full replacement is compared with the stored records, so
         // a1 goes from 4 to 5.
         return change_together(db, [&]() -> Status {
           json::array documents = load_collection(db, c).value();
           documents[0].as_object()["n"] = 8;
           return store_collection(db, c, documents);
         });
       }, {5, -1, -1}},
      {"copies stored as given", [](const fs::path& db, std::string_view c) {
         // The object works for as long as it lives, so it needs a name: a temporary would be gone
         // before the change ran.
         const StoringCopies copies;
         return change_values(db, c, [](json::array& documents) { documents[0].as_object()["n"] = 9; });
       }, {4, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seed(kSynced, kStart);
    ASSERT_TRUE(c.change(db_dir(), kSynced));
    EXPECT_EQ(versions(kSynced), c.versions);
  }
  // A collection that is not synchronised keeps its documents as written.
  seed("sync_logs", kStart);
  // The same patch that took a1 to 5 above leaves it at 4 here.
  ASSERT_TRUE(cases[0].change(db_dir(), "sync_logs"));
  EXPECT_EQ(versions("sync_logs"), (std::vector<std::int64_t>{4, -1, -1}));
}

TEST_F(ChangeVersions, EachWriteRaisesAgainAndTheCopyOfTheChangeCarriesTheVersion) {
  seed(kSynced, R"([{"_id":"a1","orgId":"A","n":1}])");
  json::object answer;
  for (int n = 2; n <= 3; ++n) {
    ASSERT_TRUE(change_together(db_dir(), [&]() -> Status {
      OAK_TRY(change_values(db_dir(), kSynced, [&](json::array& documents) { documents[0].as_object()["n"] = n; }));
      // The answer is rebuilt without a version on each pass, so the 2 found at the end was put
      // there by take_raised_version and not left from the pass before.
      answer = json::object{{"_id", "a1"}, {"orgId", "A"}, {"n", n}};
      // Has to come after the write and inside the same change, since the raised version can be
      // taken only there.
      take_raised_version(db_dir(), kSynced, answer);
      return {};
    }));
  }
  // Two writes from no version: n = 2 gives 1 and n = 3 gives 2.
  EXPECT_EQ(versions(kSynced), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(answer.at("version"), 2);
  // Outside a change there is nothing to take.
  json::object outside{{"_id", "a1"}, {"orgId", "A"}};
  take_raised_version(db_dir(), kSynced, outside);
  EXPECT_FALSE(outside.contains("version"));
}

// Anything but a non-negative integer reads as 0, the same as no version: 3.0 is a floating-point
// number, "3" is text and -1 is below the range. The last row is the largest unsigned 64-bit
// value, which must not be cut to a signed one.
TEST(RecordVersion, IsAJsonIntegerOfZeroOrMore) {
  const struct {
    const char* document;
    std::uint64_t version;
  } cases[] = {{R"({"version":3})", 3}, {R"({"version":3.0})", 0}, {R"({"version":-1})", 0},
               {R"({"version":"3"})", 0}, {R"({})", 0},           {R"({"version":18446744073709551615})", 18446744073709551615u}};
  for (const auto& c : cases) EXPECT_EQ(record_version(parse_json(c.document).value()), c.version) << c.document;
}

}  // namespace
}  // namespace oak::testing
