// The pure rules of synchronisation and backup, as tables: the merge rule,
// the conversions, the prefixes, the background waits, the CSV lines, the
// import keys and the restore identities.
#include <gtest/gtest.h>

#include "backup/server_backup.hpp"
#include "store/collection_names.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "sync/engine/background_pass.hpp"
#include "sync/engine/bson_convert.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/local_export.hpp"
#include "sync/engine/queue_phase.hpp"
#include "sync/engine/release_prints.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak {
namespace {

// A text that does not parse fails the test by name and becomes null, so a mistyped table row
// shows itself instead of passing as some other input.
json::value parsed(std::string_view text) {
  auto value = parse_json(text);
  EXPECT_TRUE(value) << text;
  return value ? json::value(*value, json::storage_ptr()) : json::value();
}

// With the time pinned, the lastSyncedAt that a merge or a stamp writes can be compared as exact
// text.
class FixedNow : public ::testing::Test {
 protected:
  void SetUp() override { set_sync_clock({.now_text = [] { return std::string("2030-01-01T00:00:00.000Z"); }}); }
  void TearDown() override { set_sync_clock({}); }
};

using MergeRule = FixedNow;

TEST_F(MergeRule, GreaterVersionWinsThenTimeByBytesThenContent) {
  const struct {
    const char* first;
    const char* second;
    bool second_wins;
  } cases[] = {
      {R"({"updatedAt":"2024-05-01T10:00:00.000Z"})", R"({"updatedAt":"2024-05-01T10:00:00Z"})", true},
      {R"({"updatedAt":"2024-05-01T10:00:00Z"})", R"({"updatedAt":"2024-05-01T10:00:00.000Z"})", false},
      {R"({})", R"({})", false},
      {R"({"updatedAt":null,"createdAt":"2030-01-01T00:00:00.000Z"})", R"({"createdAt":"2020-01-01T00:00:00.000Z"})",
       true},
      {R"({"updatedAt":"t","version":2})", R"({"updatedAt":"t","version":3})", true},
      {R"({"updatedAt":"t","version":2})", R"({"updatedAt":"t","version":3.0})", false},
      {R"({"updatedAt":"t","version":2})", R"({"updatedAt":"t","version":"3"})", false},
      {R"({"updatedAt":"t","version":2})", R"({"updatedAt":"t","version":-1})", false},
      {R"({"updatedAt":"t","version":2.5})", R"({"updatedAt":"t","version":1})", true},
      {R"({"updatedAt":"b"})", R"({"updatedAt":"a"})", false},
      // An edit wins over the copy it was made from, whatever its clock said;
      // a record of no version (an older build's) counts as version 0.
      {R"({"updatedAt":"2030-01-01","version":1})", R"({"updatedAt":"2020-01-01","version":2})", true},
      {R"({"updatedAt":"2020-01-01","version":2})", R"({"updatedAt":"2030-01-01","version":1})", false},
      {R"({"updatedAt":"2030-01-01"})", R"({"updatedAt":"2020-01-01","version":1})", true},
      {R"({"updatedAt":"2020-01-01","version":0})", R"({"updatedAt":"2030-01-01"})", true},
      // Same time and version: the greater content, whichever copy comes
      // first, so every device settles on the same one; the marks are no content.
      {R"({"updatedAt":"t","name":"A"})", R"({"updatedAt":"t","name":"B"})", true},
      {R"({"updatedAt":"t","name":"B"})", R"({"updatedAt":"t","name":"A"})", false},
      {R"({"updatedAt":"t","version":1,"name":"A"})", R"({"updatedAt":"t","version":1,"name":"B"})", true},
      {R"({"updatedAt":"t","name":"A"})", R"({"updatedAt":"t","name":"A","syncStatus":"synced","lastSyncedAt":"x"})",
       false},
  };
  for (const auto& c : cases) {
    auto [winner, second_won] = newer_document_wins(parsed(c.first), parsed(c.second));
    EXPECT_EQ(second_won, c.second_wins) << c.first << " vs " << c.second;
    // The winner is stamped whichever side it came from, so these two checks hold for every row.
    EXPECT_EQ(winner.at("syncStatus"), "synced");
    EXPECT_EQ(winner.at("lastSyncedAt"), "2030-01-01T00:00:00.000Z");
  }
}

// A copy an older release wrote (it orders by time first and never raises
// `version`) is told by its print; where the two rules disagree about a pair
// with such a copy, the later time wins, as on that release.
TEST_F(MergeRule, AnOlderReleasesCopyIsJudgedByItsTimeFirst) {
  // Sealing writes the print that matches this content. The copies below start from it and differ
  // in one respect each, so only that difference can change the verdict.
  json::value sealed = parsed(R"({"updatedAt":"2030-01-01","version":1,"name":"A","lastSyncedAt":"2029-01-01"})");
  seal_copy(sealed, false);
  // Changes a member without sealing again, as a release that knows nothing of the print would:
  // the old print stays beside content it no longer fits.
  auto changed = [&](std::string_view key, json::value value) {
    json::value copy = sealed;
    copy.as_object()[key] = std::move(value);
    return copy;
  };
  const json::value older_edit = changed("name", "B");  // content changed, version not raised
  json::value edit_here = changed("name", "C");
  edit_here.as_object()["version"] = 2;
  // A print that no longer fits betrays an older release only while the version stands still;
  // "edited here" has raised it to 2 and is not taken for one. Without a print, a synced copy at
  // version 0 is an older release's, but one at version 3 is not, since those releases never raise
  // it. A copy never synced has had no occasion for a print.
  const struct {
    const char* what;
    json::value copy;
    bool older;
  } copies[] = {
      {"sealed", sealed, false},
      {"edited by an older release", older_edit, true},
      {"pushed again by an older release", changed("lastSyncedAt", "2031-01-01"), true},
      {"edited here", edit_here, false},
      {"synced at version 0 without a print", parsed(R"({"updatedAt":"t","lastSyncedAt":"x"})"), true},
      {"never synced", parsed(R"({"updatedAt":"t"})"), false},
      {"raised without a print", parsed(R"({"updatedAt":"t","version":3,"lastSyncedAt":"x"})"), false},
  };
  for (const auto& c : copies) EXPECT_EQ(older_release_copy(c.copy), c.older) << c.what;

  const json::value later_version = parsed(R"({"updatedAt":"2020-01-01","version":5})");
  // The sealed copy is of 2030 at version 1, the other of 2020 at version 5. Between two copies of
  // this release version 5 wins; once the first is an older release's edit, its time of 2030 wins
  // instead.
  EXPECT_TRUE(newer_document_wins(sealed, later_version).second);        // both by this rule
  EXPECT_FALSE(newer_document_wins(older_edit, later_version).second);   // the older copy's later time
  // The same pair the other way round must keep the same winner, or two devices would settle on
  // different copies.
  EXPECT_TRUE(newer_document_wins(later_version, older_edit).second);
  // A winner this release wrote is sealed again with its new marks; an
  // older release's stays one.
  EXPECT_FALSE(older_release_copy(newer_document_wins(sealed, later_version).first));
  // The winner keeps its mark of an older release through the stamping, so the next merge still
  // judges it by time first.
  EXPECT_TRUE(older_release_copy(newer_document_wins(later_version, older_edit).first));
}

// A copy whose figures alone were written again since its last edit (its
// `figuresVersion` is its version) competes with its `editVersion`: an edit
// elsewhere of the copy it rewrote outranks it, one it saw does not; edits
// made since count one each, the rewrites none.
TEST_F(MergeRule, ARewriteOfFiguresYieldsToAnEditItDidNotSee) {
  const char* edit = R"({"updatedAt":"2030-01-01","version":6,"amount":100})";
  // The version a copy competes with is its editVersion plus the edits since the rewrite, version
  // minus figuresVersion. Against the edit's 6: version 7, figures 7, edit 5 gives 5 and loses
  // despite its later time; edit 6 gives 6, a tie that the later time wins; version 8, figures 7,
  // edit 5 gives 5 + 1 = 6, so the time decides; version 9 gives 7 and wins even with a time of
  // 2020. In the last row an editVersion of 9 on a copy of version 5 must not count as 9.
  const struct {
    const char* what;
    const char* other;
    bool other_wins;
  } cases[] = {
      {"rewritten once from the copy before the edit",
       R"({"updatedAt":"2030-02-01","version":6,"figuresVersion":6,"editVersion":5,"amount":200})", false},
      {"rewritten twice from it", R"({"updatedAt":"2030-02-01","version":7,"figuresVersion":7,"editVersion":5})",
       false},
      {"rewritten after it saw the edit",
       R"({"updatedAt":"2030-02-01","version":7,"figuresVersion":7,"editVersion":6})", true},
      // An edit since a rewrite of the copy before the edit is one edit as
      // well: the later of the two wins, the rewrite counting for none.
      {"edited again since a rewrite, later",
       R"({"updatedAt":"2030-03-01","version":8,"figuresVersion":7,"editVersion":5})", true},
      {"edited again since a rewrite, earlier",
       R"({"updatedAt":"2020-01-01","version":8,"figuresVersion":7,"editVersion":5})", false},
      {"edited twice since a rewrite", R"({"updatedAt":"2020-01-01","version":9,"figuresVersion":7,"editVersion":5})",
       true},
      {"an edit version above its own version is no edit it saw",
       R"({"updatedAt":"2030-02-01","version":5,"figuresVersion":5,"editVersion":9})", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(newer_document_wins(parsed(edit), parsed(c.other)).second, c.other_wins) << c.what;
    // Each pair is judged in both orders, because each device puts its own copy in its own place
    // and both must keep the same one.
    EXPECT_EQ(newer_document_wins(parsed(c.other), parsed(edit)).second, !c.other_wins) << c.what;
  }
}

// A present syncStatus changes its value where it stands; lastSyncedAt and syncPrint, being new,
// go to the end in that order. The comparison is of text, since comparing JSON objects would not
// see the order of members.
TEST_F(MergeRule, StampingKeepsAPresentKeyInPlace) {
  const json::value stamped = stamp_synced(parsed(R"({"syncStatus":"pending","a":1})"));
  // The print is taken from the result and put into the expected text, so the test fixes only its
  // "0:" beginning, for a record without a version, and not the rest.
  const std::string print(stamped.at("syncPrint").as_string());
  EXPECT_EQ(print.rfind("0:", 0), 0u) << print;
  EXPECT_EQ(to_compact_json(stamped),
            R"({"syncStatus":"synced","a":1,"lastSyncedAt":"2030-01-01T00:00:00.000Z","syncPrint":")" + print + "\"}");
  // A value that is no object has nowhere to carry marks and comes back as it was.
  EXPECT_EQ(stamp_synced(json::value("x")), "x");
}

// A null _id means no id at all: the "a1" beside it is not used instead. The id keeps its JSON
// type, so 7 stays a number and an {"$oid":...} comes back as the whole object.
TEST(SyncId, IsTheIdOfAnyTypeButNull) {
  EXPECT_FALSE(document_sync_id(parsed(R"({"_id":null,"id":"a1"})")));
  EXPECT_EQ(*document_sync_id(parsed(R"({"id":7})")), 7);
  EXPECT_EQ(to_compact_json(*document_sync_id(parsed(R"({"_id":{"$oid":"65a1b2c3d4e5f60718293a4b"}})"))),
            R"({"$oid":"65a1b2c3d4e5f60718293a4b"})");
  EXPECT_FALSE(document_sync_id(parsed(R"({"name":"x"})")));
}

TEST(RemoteCollectionName, TrimsThePrefix) {
  EXPECT_EQ(remote_collection_name("  ", "school_students"), "school_students");
  // The prefix is joined with "_" even when the name already begins with the same word.
  EXPECT_EQ(remote_collection_name(" school ", "school_students"), "school_school_students");
  EXPECT_EQ(remote_collection_name("", "orgs"), "orgs");
  // Trimming covers Unicode spaces too: the ideographic space U+3000 in front and the no-break
  // space U+00A0 behind are removed.
  EXPECT_EQ(remote_collection_name("\u3000oak\u00a0", "orgs"), "oak_orgs");
}

// Small integers are stored as int64 as well, so 5 does not become an int32; 9223372036854775807
// is the largest value that fits.
TEST(BsonConversion, RoundTripsWithIntegersAsInt64) {
  const std::string text =
      R"({"s":"x","i":5,"neg":-3,"d":2.5,"whole":5.0,"b":true,"n":null,"a":[1,"two",{"k":[]}],)"
      R"("o":{"nested":{"deep":1}},"id":{"$oid":"65a1b2c3d4e5f60718293a4b"},"big":9223372036854775807})";
  auto document = json_to_bson_document(parsed(text));
  ASSERT_TRUE(document) << document.error();
  bson_iter_t iter;
  ASSERT_TRUE(bson_iter_init_find(&iter, document->get(), "i"));
  EXPECT_EQ(bson_iter_type(&iter), BSON_TYPE_INT64);
  ASSERT_TRUE(bson_iter_init_find(&iter, document->get(), "whole"));
  EXPECT_EQ(bson_iter_type(&iter), BSON_TYPE_DOUBLE);
  ASSERT_TRUE(bson_iter_init_find(&iter, document->get(), "id"));
  EXPECT_EQ(bson_iter_type(&iter), BSON_TYPE_OID);
  const json::object back = bson_document_to_json(document->get());
  EXPECT_EQ(json::value(back), parsed(text));
  // A 5.0 that came back as 5 would be another value to the merge rule, which accepts a version of
  // 3 but not of 3.0.
  EXPECT_TRUE(back.at("whole").is_double());
}

TEST(BsonConversion, RefusesWhatIsNoDocument) {
  // The third text is a JSON object, yet it stands for a single ObjectId and not for a document,
  // so it is refused like the array and the string.
  for (const char* text : {R"([1])", R"("x")", R"({"$oid":"65a1b2c3d4e5f60718293a4b"})"}) {
    auto document = json_to_bson_document(parsed(text));
    ASSERT_FALSE(document) << text;
    EXPECT_EQ(document.error(), "Expected document");
  }
  // 18446744073709551615 is 2^64 - 1, beyond BSON's signed 64-bit integers; the conversion fails
  // instead of wrapping or rounding it.
  auto too_big = json_to_bson_document(parsed(R"({"n":18446744073709551615})"));
  ASSERT_FALSE(too_big);
  EXPECT_NE(too_big.error().find("64-bit"), std::string::npos);
  // One malformed $oid deep inside is enough to refuse the whole document.
  EXPECT_FALSE(json_to_bson_document(parsed(R"({"d":{"$oid":"nothex"}})")));
}

// Extended input does not return letter for letter: {"$numberLong":"7"} comes back as the plain
// number 7, while a date remains an object with $date. The text inside $date is left unchecked.
TEST(BsonConversion, ExtendedValuesComeBackInRelaxedForm) {
  auto document = json_to_bson_document(parsed(R"({"when":{"$date":"2024-01-02T03:04:05Z"},"l":{"$numberLong":"7"}})"));
  ASSERT_TRUE(document) << document.error();
  const json::object back = bson_document_to_json(document->get());
  EXPECT_TRUE(back.at("when").is_object());
  EXPECT_TRUE(back.at("when").get_object().contains("$date"));
  EXPECT_EQ(back.at("l"), 7);
}

// The index name must be exactly _id_. The third text names _id_1, and its key holds _id_ as well,
// so a plain search for that text would wrongly report a clash of ids. When the server names no
// index the answer is unnamed, and no guess is made.
TEST(DuplicateKeyText, SaysTheIndexWhenItNamesOne) {
  const struct {
    const char* text;
    DuplicateKey key;
  } cases[] = {
      {R"(E11000 duplicate key error collection: d.s index: _id_ dup key: { _id: "t1" })", DuplicateKey::on_id},
      {R"(E11000 duplicate key error collection: d.s index: admission dup key: { admissionNo: "A" })",
       DuplicateKey::elsewhere},
      {R"(E11000 duplicate key error collection: d.s index: _id_1 dup key: { _id_: 1 })", DuplicateKey::elsewhere},
      {"E11000 duplicate key error collection: d.s", DuplicateKey::unnamed},
  };
  for (const auto& c : cases) EXPECT_EQ(duplicate_key_of(c.text), c.key) << c.text;
}

// The wait is the interval less 60 seconds and never below 0: 600 gives 540, while 60 and 30 give
// 0. Without a usable interval it is 300 - 60 = 240, so -5 gives 240 and not 0. Of two matching
// settings the first decides: 120 before 900 gives 60. The flag must be a JSON true, as the text
// "true" falls back to 240, and a false autoSync changes nothing.
TEST(BackgroundWait, FollowsTheFirstHybridBackgroundSettings) {
  const struct {
    const char* settings;
    long seconds;
  } cases[] = {
      {R"([{"mode":"hybrid","backgroundSync":true,"syncIntervalSeconds":30}])", 0},
      {R"([{"mode":"hybrid","backgroundSync":true,"syncIntervalSeconds":600}])", 540},
      {R"([{"mode":"hybrid","backgroundSync":true,"syncIntervalSeconds":60}])", 0},
      {R"([{"mode":"hybrid","backgroundSync":true}])", 240},
      {R"([{"mode":"hybrid","backgroundSync":true,"syncIntervalSeconds":300.0}])", 240},
      {R"([{"mode":"hybrid","backgroundSync":true,"syncIntervalSeconds":-5}])", 240},
      {R"([{"mode":"hybrid","backgroundSync":true,"syncIntervalSeconds":"300"}])", 240},
      {R"([{"mode":"hybrid","backgroundSync":true,"syncIntervalSeconds":120},)"
       R"({"mode":"hybrid","backgroundSync":true,"syncIntervalSeconds":900}])",
       60},
      {R"([{"mode":"mongodb","backgroundSync":true,"syncIntervalSeconds":120}])", 240},
      {R"([{"mode":"hybrid","backgroundSync":"true","syncIntervalSeconds":120}])", 240},
      {R"([{"mode":"hybrid","backgroundSync":true,"autoSync":false,"syncIntervalSeconds":120}])", 60},
      {R"([])", 240},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(background_wait_after_pass(parsed(c.settings).get_array()).count(), c.seconds) << c.settings;
  }
}

// The columns are timestamp, operation, collection, status, durationMs, recordsAffected and error.
// Commas in an error become semicolons, so it needs quotes only for other reasons, such as a quote
// or a line break; a comma in a collection name is kept and quoted. A missing member leaves its
// column empty but a null is written as null, and a duration that is text keeps its JSON quotes,
// which are then doubled. An entry that is no object still gives its six commas.
TEST(SyncLogCsv, FollowsThePartThenQuotesPerRfc4180) {
  const struct {
    const char* entry;
    const char* line;
  } cases[] = {
      {R"({"timestamp":"t","operation":"push","collection":"c","status":"success","durationMs":1532})",
       "t,push,c,success,1532,,"},
      {R"({"timestamp":"t","operation":"pull","collection":"c","status":"failed","error":"a, b, c"})",
       "t,pull,c,failed,,,a; b; c"},
      {R"({"durationMs":"12"})", R"(,,,,"""12""",,)"},
      {R"({"durationMs":null,"recordsAffected":3})", ",,,,null,3,"},
      {R"({"collection":"x,y","error":"said \"no\"\nthen"})", ",,\"x,y\",,,,\"said \"\"no\"\"\nthen\""},
      {R"(5)", ",,,,,,"},
  };
  for (const auto& c : cases) EXPECT_EQ(sync_log_csv_line(parsed(c.entry)), c.line) << c.entry;
}

// Text beginning with =, +, -, @, a tab or a carriage return gets an apostrophe in front and is
// quoted, even where CSV alone would not ask for quotes. Real numbers such as -5 stay bare, so the
// numeric columns can still be summed, and an = further inside a text is harmless.
TEST(SyncLogCsv, TextThatASpreadsheetWouldEvaluateStaysText) {
  const struct {
    const char* entry;
    const char* line;
  } cases[] = {
      {R"c({"error":"=HYPERLINK(\"http://x\"; \"Refund\")"})c", R"c(,,,,,,"'=HYPERLINK(""http://x""; ""Refund"")")c"},
      {R"({"operation":"+1+1"})", R"(,"'+1+1",,,,,)"},
      {R"({"collection":"-2"})", R"(,,"'-2",,,,)"},
      {R"c({"status":"@SUM(1;1)"})c", R"c(,,,"'@SUM(1;1)",,,)c"},
      {R"({"timestamp":"\tx"})", "\"'\tx\",,,,,,"},
      {R"({"error":"\rx"})", ",,,,,,\"'\rx\""},
      {R"({"durationMs":-5,"recordsAffected":-1})", ",,,,-5,-1,"},
      {R"({"error":"plain = text"})", ",,,,,,plain = text"},
  };
  for (const auto& c : cases) EXPECT_EQ(sync_log_csv_line(parsed(c.entry)), c.line) << c.entry;
}

TEST(ImportKey, IsIdElseIdOfAnyType) {
  // A null _id is a key here, the value null, and hides the id of 5; document_sync_id gives no id
  // for such a record. Present and null must therefore be told apart from absent.
  EXPECT_EQ(*import_key(parsed(R"({"_id":null,"id":5})")), nullptr);
  EXPECT_EQ(*import_key(parsed(R"({"id":5})")), 5);
  EXPECT_FALSE(import_key(parsed(R"({"name":"x"})")));
  EXPECT_FALSE(import_key(parsed(R"([1])")));
}

// Only text counts, so an {"$oid":...} _id is passed over for the orderId "O7", a blank _id for
// the id, and a numeric id of 5 gives none. The result is trimmed, Unicode spaces such as U+2003
// included, so " A1 " and "A1" identify one record.
TEST(RestoreIdentity, IsTheFirstNonBlankTextMember) {
  const struct {
    const char* record;
    const char* identity;  // null: none
  } cases[] = {
      {R"({"_id":" A1 "})", "A1"},
      {R"({"_id":{"$oid":"65a1b2c3d4e5f60718293a4b"},"orderId":"O7"})", "O7"},
      {R"({"_id":"  ","id":"i1"})", "i1"},
      {R"({"id":5})", nullptr},
      {R"({"clerkId":"c"})", "c"},
      {R"({"poNumber":"\u2003P\u2003"})", "P"},
      {R"("text")", nullptr},
  };
  for (const auto& c : cases) {
    auto identity = record_identity_key(parsed(c.record));
    if (c.identity == nullptr) {
      EXPECT_FALSE(identity) << c.record;
    } else {
      // ASSERT, because the next line reads the identity and there must be one to read.
      ASSERT_TRUE(identity) << c.record;
      EXPECT_EQ(*identity, c.identity) << c.record;
    }
  }
}

TEST(BackupFiles, MapToTheirCollections) {
  EXPECT_EQ(collection_of_file_name("users.accounts.json"), "users");
  // Expects sync_logs only if the store itself gives that collection this file name; otherwise the
  // name must map to nothing, which value_or turns into "?".
  EXPECT_EQ(collection_of_file_name("sync_logs.collection.json").value_or("?"),
            local_collection_file_name("sync_logs") == "sync_logs.collection.json" ? "sync_logs" : "?");
  // A collection the application does not know still maps by its file name, whereas a file without
  // the ending, or with nothing in front of it, maps to none.
  EXPECT_EQ(collection_of_file_name("custom.collection.json"), "custom");
  EXPECT_FALSE(collection_of_file_name("key-settings.json"));
  EXPECT_FALSE(collection_of_file_name(".collection.json"));
}

}  // namespace
}  // namespace oak

namespace oak {
namespace {

// An entry fails once its attempts reach the limit, not when they pass it: with a limit of 5, 4
// attempts leave it pending and 5 fail it. A limit of 0 fails it at the first attempt.
TEST(QueueRetries, FailAfterTheRetryLimit) {
  const struct {
    std::uint64_t attempts, limit;
    const char* status;
  } cases[] = {{4, 5, "pending"}, {5, 5, "failed"}, {6, 5, "failed"}, {1, 0, "failed"}, {1, 2, "pending"}};
  for (const auto& c : cases) EXPECT_EQ(queue_status_after_failure(c.attempts, c.limit), c.status) << c.attempts;
}

}  // namespace
}  // namespace oak
