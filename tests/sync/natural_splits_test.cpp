// Records that are one thing of a school, split under two ids: merged into
// the newest copy under the id every device derives, the ids merged away
// given back, things that differ and other schools' records left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/natural_ids.hpp"
#include "json/json_members.hpp"
#include "json/json_reader.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/natural_splits.hpp"

namespace oak {
namespace {

json::array parsed_array(std::string_view text) {
  auto value = parse_json(text);
  EXPECT_TRUE(value && value->is_array()) << text;
  return value && value->is_array() ? json::value(*value, json::storage_ptr()).as_array() : json::array();
}

std::vector<std::string> ids_of(const json::array& documents) {
  std::vector<std::string> ids;
  for (const json::value& document : documents) ids.push_back(id_member(document, "_id").value_or(""));
  std::sort(ids.begin(), ids.end());
  return ids;
}

struct SplitCase {
  std::string_view collection;
  std::string_view documents;  // of school "s1" unless they say otherwise
  std::string natural_key;     // the key of the thing held twice ("" for a settings document)
  std::vector<std::string> kept_others;  // ids of the records that stay as they are
};

TEST(NaturalSplits, TheNewestCopyOfAThingStaysUnderItsDerivedIdAndTheRestAreLeftAlone) {
  const SplitCase cases[] = {
      {kChartOfAccounts,
       R"([{"_id":"a1","orgId":"s1","code":"1000","name":"Cash","version":1},
           {"_id":"a2","orgId":"s1","code":"1000","name":"Cash on hand","version":2},
           {"_id":"a3","orgId":"s1","code":"1010","name":"Bank"},
           {"_id":"b1","orgId":"s2","code":"1000","name":"Cash"}])",
       "1000", {"a3", "b1"}},
      {kJournalEntries,
       R"([{"_id":"j1","orgId":"s1","sourceRef":"invoice:issued:F-1","updatedAt":"2026-01-01"},
           {"_id":"j2","orgId":"s1","sourceRef":"invoice:issued:F-1","updatedAt":"2026-01-02","name":"Cash on hand"},
           {"_id":"j3","orgId":"s1","memo":"by hand"},{"_id":"j4","orgId":"s1","memo":"by hand"}])",
       "invoice:issued:F-1", {"j3", "j4"}},
      {kSchoolAttendance,
       R"([{"_id":"m1","orgId":"s1","studentId":"p1","date":"2026-03-02","classId":"c1"},
           {"_id":"m2","orgId":"s1","studentId":"p1","date":"2026-03-02","classId":"c1","name":"Cash on hand","version":3},
           {"_id":"m3","orgId":"s1","studentId":"p1","date":"2026-03-02","classId":"c2"},
           {"_id":"m4","orgId":"s1","studentId":"p1","date":"2026-03-03","classId":"c1"},
           {"_id":"m5","orgId":"s1","studentId":"p1","date":"2026-03-02"},
           {"_id":"m6","orgId":"s1","studentId":"p1","date":"2026-03-02","classId":""}])",
       "p1/2026-03-02/c1", {"m3", "m4", "m5", "m6"}},
      {kFinanceSettings,
       R"([{"_id":"f1","orgId":"s1","currency":"ZAR","version":4,"name":"Cash on hand"},
           {"_id":"f2","companyId":"s1","currency":"USD","version":2},
           {"_id":"f3","orgId":"s2","currency":"USD"}])",
       "", {"f3"}},
  };
  for (const SplitCase& split : cases) {
    SCOPED_TRACE(split.collection);
    json::array documents = parsed_array(split.documents);
    const json::array before = documents;
    const std::string wanted = split.natural_key.empty() ? school_record_id("s1", split.collection)
                                                         : natural_record_id("s1", split.collection, split.natural_key);
    const MergedSplits merged = merge_natural_splits(split.collection, documents, "s1");
    EXPECT_TRUE(merged.changed);
    std::vector<std::string> expected = split.kept_others;
    expected.push_back(wanted);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids_of(documents), expected);
    // Of the two copies, the newer one (greater version, then later time).
    for (const json::value& document : documents) {
      if (id_member(document, "_id") == wanted) EXPECT_EQ(text_member(document, "name"), "Cash on hand");
    }
    EXPECT_EQ(merged.gone.size(), 2u);
    for (const std::string& id : merged.gone) EXPECT_NE(id, wanted);
    // Merged once, nothing is left to merge.
    EXPECT_FALSE(merge_natural_splits(split.collection, documents, "s1").changed);
  }
}

TEST(NaturalSplits, ARecordAloneKeepsItsIdAndACopyAlreadyUnderTheDerivedIdKeepsIt) {
  json::array alone = parsed_array(R"([{"_id":"r1","orgId":"s1","currency":"ZAR"}])");
  EXPECT_FALSE(merge_natural_splits(kSchoolSettings, alone, "s1").changed);
  EXPECT_EQ(ids_of(alone), std::vector<std::string>{"r1"});

  const std::string derived = school_record_id("s1", kAccountingSettings);
  json::array two = parsed_array(R"([{"_id":"r1","orgId":"s1","basis":"cash","version":5},{"_id":")" + derived +
                                 R"(","orgId":"s1","basis":"accrual"}])");
  const MergedSplits merged = merge_natural_splits(kAccountingSettings, two, "s1");
  EXPECT_EQ(ids_of(two), std::vector<std::string>{derived});
  EXPECT_EQ(text_member(two.front(), "basis"), "cash");
  EXPECT_EQ(merged.gone, std::vector<std::string>{"r1"});
}

TEST(NaturalSplits, SchoolSettingsKeepEveryTermThatHasBegunOnEitherCopy) {
  json::array documents = parsed_array(R"([
    {"_id":"s-a","orgId":"s1","currency":"ZAR","version":2,"termHistory":[
      {"_id":"2026-T1","startDate":"2026-01-10","begunAt":"2026-01-10T08:00:00.000Z"},
      {"_id":"2026-T2","startDate":"2026-05-01","begunAt":"2026-05-01T09:00:00.000Z"}]},
    {"_id":"s-b","orgId":"s1","currency":"USD","version":1,"termHistory":[
      {"_id":"2026-T1","startDate":"2026-01-10","begunAt":"2026-01-10T07:00:00.000Z"},
      {"_id":"2025-T3","startDate":"2025-09-01","begunAt":"2025-09-01T07:00:00.000Z"}]}])");
  ASSERT_TRUE(merge_natural_splits(kSchoolSettings, documents, "s1").changed);
  ASSERT_EQ(documents.size(), 1u);
  const json::object& kept = documents.front().as_object();
  EXPECT_EQ(text_member(kept, "currency"), "ZAR");  // the greater version
  EXPECT_EQ(kept.at("version").to_number<int>(), 3);  // a change above both copies
  std::vector<std::string> terms;
  for (const json::value& term : kept.at("termHistory").as_array()) {
    terms.push_back(std::string(text_member(term, "_id").value_or("")) + "@" +
                    std::string(text_member(term, "begunAt").value_or("")));
  }
  EXPECT_EQ(terms, (std::vector<std::string>{"2025-T3@2025-09-01T07:00:00.000Z", "2026-T1@2026-01-10T07:00:00.000Z",
                                             "2026-T2@2026-05-01T09:00:00.000Z"}));
}

// A term a save gave the school's dates keeps them when the copies meet,
// whichever copy is the newer.
TEST(NaturalSplits, ABegunTermKeepsTheDatesItWasLastGiven) {
  json::array documents = parsed_array(R"([
    {"_id":"s-a","orgId":"s1","version":2,"termHistory":[
      {"_id":"2026-T3","startDate":"2026-09-01","endDate":"2026-12-31","begunAt":"2026-09-01T07:00:00.000Z"}]},
    {"_id":"s-b","orgId":"s1","version":1,"termHistory":[
      {"_id":"2026-T3","startDate":"2026-09-07","endDate":"2026-12-20","begunAt":"2026-09-01T07:00:00.000Z",
       "calendarId":"t3","datedAt":"2026-09-10T10:00:00.000Z"}]}])");
  ASSERT_TRUE(merge_natural_splits(kSchoolSettings, documents, "s1").changed);
  ASSERT_EQ(documents.size(), 1u);
  const json::array& terms = documents.front().at("termHistory").as_array();
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(text_member(terms[0], "endDate"), "2026-12-20");
}

}  // namespace
}  // namespace oak

namespace oak {
namespace {

// A record brought in from outside the school's commands takes the id derived
// from its own school and key, or is refused when it names nothing it is.
TEST(OwnNaturalId, ARecordComingInTakesTheIdOfItsOwnSchoolOrIsRefused) {
  struct Case {
    std::string_view collection;
    std::string record;
    std::optional<std::string> id_after;  // none: as it came
    bool moved;
    bool refused;
  };
  const std::string s2_settings = school_record_id("s2", kSchoolSettings);
  const std::string s1_account = natural_record_id("s1", kChartOfAccounts, "1000");
  const Case cases[] = {
      // Another school's derived id, or a random one: the record's own.
      {kSchoolSettings, R"({"_id":"aaaaaaaaaaaaaaaaaaaaaaaa","orgId":"s1"})", school_record_id("s1", kSchoolSettings), true, false},
      {kChartOfAccounts, R"({"_id":")" + s1_account + R"(","orgId":"s2","code":"1000"})",
       natural_record_id("s2", kChartOfAccounts, "1000"), true, false},
      // Its own already, or a school read by its `companyId`.
      {kSchoolSettings, R"({"_id":")" + s2_settings + R"(","orgId":"s2"})", std::nullopt, false, false},
      {kChartOfAccounts, R"({"_id":"x","companyId":"s2","code":"1000"})", natural_record_id("s2", kChartOfAccounts, "1000"), true, false},
      // Naming nothing it is: refused, but a payment entered by hand keeps its id.
      {kSchoolAttendance, R"({"_id":"m","orgId":"s1","status":"late"})", std::nullopt, false, true},
      {kJournalEntries, R"({"_id":"j","orgId":"s1"})", std::nullopt, false, true},
      {kPayments, R"({"_id":"p","orgId":"s1","amount":5})", std::nullopt, false, false},
      // No school, or no derived ids for its kind: as it came.
      {kChartOfAccounts, R"({"_id":"c","code":"1000"})", std::nullopt, false, false},
      {kSchoolStudents, R"({"_id":"st","orgId":"s1"})", std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    auto parsed = parse_json(c.record);
    ASSERT_TRUE(parsed) << c.record;
    json::value record(*parsed, json::storage_ptr());
    const std::optional<std::string> before = id_member(record, "_id");
    const OwnNaturalId own = take_own_natural_id(c.collection, record);
    EXPECT_EQ(id_member(record, "_id"), c.id_after.value_or(before.value_or(""))) << c.record;
    EXPECT_EQ(own.was.has_value(), c.moved) << c.record;
    if (c.moved) EXPECT_EQ(own.was, before) << c.record;
    EXPECT_EQ(own.refusal.has_value(), c.refused) << c.record;
  }
}

TEST(OwnNaturalId, OfTwoRecordsThatAreOneThingTheNewerStaysAndTheRefusedAreNamed) {
  std::vector<json::value> records;
  for (std::string_view text : {R"({"_id":"a","orgId":"s1","code":"1000","name":"Old","updatedAt":"2025"})",
                                R"({"_id":"b","orgId":"s1","code":"1000","name":"New","updatedAt":"2026"})",
                                R"({"_id":"c","orgId":"s1","name":"No code"})"}) {
    records.emplace_back(json::value(*parse_json(text), json::storage_ptr()));
  }
  const std::vector<RefusedRecord> refused = take_own_natural_ids(kChartOfAccounts, records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(text_member(records[0], "name"), std::optional<std::string_view>("New"));
  EXPECT_EQ(id_member(records[0], "_id"), natural_record_id("s1", kChartOfAccounts, "1000"));
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].id, json::value("c"));
  EXPECT_EQ(refused[0].reason, kNamesNoThing);
}

}  // namespace
}  // namespace oak
