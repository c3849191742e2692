// Against the real test server, school Oak and school Elm on one device and
// one remote database: whichever way Elm brings in records under the ids
// Oak's settings, chart account and mark derive (an import, `write_collection`,
// a restore, a pull of copies planted remotely), Elm's records take the ids
// derived for Elm, and Oak's own records are one under their ids here, on the
// remote and on Oak's other device. A folder an earlier build left holding
// such a record gives it its own id at the first start.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/natural_ids.hpp"
#include "json/json_members.hpp"
#include "platform/text.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/queue/sync_queue.hpp"
#include "sync/sync_fixture.hpp"
#include "upgrade/own_derived_ids.hpp"

namespace oak::testing {
namespace {

namespace fs = std::filesystem;

// One record of Oak's that Elm plants a record of its own under the id of.
struct Planted {
  std::string_view collection;
  json::object oak;  // Oak's record, without its `_id`
};

class DerivedIds : public SyncServerTest {
 protected:
  void SetUp() override {
    SyncServerTest::SetUp();
    as_elm();
    save_settings(server_->uri());
    as_oak();
    put_collection(kSchoolStudents, R"([{"_id":"p1","orgId":")" + company_ + R"(","firstName":"P"}])");
  }
  void TearDown() override {
    app_.data_root = root_;
    for (const fs::path& root : extra_roots_) fs::remove_all(root);
    SyncServerTest::TearDown();
  }
  void as_elm() { sign_in("elm@oak.example", "pw-owner"); }
  void as_oak() { sign_in("head@oak.example", "pw-owner"); }

  std::vector<Planted> oak_things() const {
    return {{kSchoolSettings, {{"orgId", company_}, {"currency", "ZAR"}}},
            {kChartOfAccounts, {{"orgId", company_}, {"code", "1000"}, {"name", "Cash on hand"}, {"type", "asset"}}},
            {kSchoolAttendance,
             {{"orgId", company_}, {"studentId", "p1"}, {"date", "2026-03-02"}, {"classId", "1A"}, {"status", "late"}}}};
  }
  static std::string derived(const Planted& thing, std::string_view school) {
    return natural_id_of(thing.collection, thing.oak, school).value();
  }
  // Elm's record of the same kind under the id derived for Oak's.
  json::object elm_plant(const Planted& thing) const {
    json::object plant = thing.oak;
    plant["orgId"] = school_b_;
    plant["_id"] = derived(thing, company_);
    if (thing.collection == kSchoolSettings) plant["currency"] = "EUR";
    return plant;
  }

  // The schools of the records of `collection` here holding `id`.
  std::vector<std::string> holders(std::string_view collection, std::string_view id) {
    std::vector<std::string> schools;
    for (const json::value& record : collection_of(collection)) {
      if (id_member(record, "_id") == id) schools.push_back(id_member(record, "orgId").value_or(""));
    }
    return schools;
  }
  std::vector<std::string> remote_holders(std::string_view collection, std::string_view id) {
    std::vector<std::string> schools;
    for (const json::value& record : remote_documents(collection)) {
      if (id_member(record, "_id") == id) schools.push_back(id_member(record, "orgId").value_or(""));
    }
    return schools;
  }
  json::array collection_of(std::string_view name) { return collection(name); }

  // Oak makes its three things with its own commands and syncs; then each is
  // one record of Oak under its id here and remotely, and Elm's under Elm's.
  void oak_keeps_its_ids() {
    as_oak();
    data("school_update_settings_cmd", R"({"input":{"currency":"ZAR"}})");
    data("accounting_get_chart_of_accounts_cmd", R"({"orgId":")" + company_ + "\"}");
    data("attendance_bulk_upsert_cmd",
         R"({"entries":[{"studentId":"p1","date":"2026-03-02","classId":"1A","status":"late"}]})");
    const json::value ran = data("database_sync_now_cmd");
    EXPECT_EQ(ran.at("failed"), 0) << to_compact_json(ran);
    for (const Planted& thing : oak_things()) {
      const std::vector<std::string> oak{company_};
      EXPECT_EQ(holders(thing.collection, derived(thing, company_)), oak) << thing.collection;
      EXPECT_EQ(remote_holders(thing.collection, derived(thing, company_)), oak) << thing.collection;
    }
    // Oak's other device, set up by a pull, reads them.
    const fs::path laptop = root_.string() + "-laptop";
    extra_roots_.push_back(laptop);
    fs::remove_all(laptop);
    fs::create_directories(laptop / "db" / "starlingoak");
    fs::copy(root_ / "secrets", laptop / "secrets", fs::copy_options::recursive);
    auto settings = load_collection(app_.db_dir(), kDatabaseSettings);
    ASSERT_TRUE(settings && store_collection(laptop / "db" / "starlingoak", kDatabaseSettings, *settings));
    app_.data_root = laptop;
    data("database_sync_now_cmd");
    EXPECT_EQ(text_of(data("school_get_settings_cmd"), "currency"), "ZAR");
    for (const Planted& thing : oak_things()) {
      EXPECT_EQ(holders(thing.collection, derived(thing, company_)).size(), 1u) << thing.collection;
    }
    app_.data_root = root_;
  }
  // Each of Elm's plants stands under the id derived for Elm, none under Oak's.
  void elm_holds_its_own_ids() {
    for (const Planted& thing : oak_things()) {
      EXPECT_TRUE(holders(thing.collection, derived(thing, company_)).empty()) << thing.collection;
      EXPECT_EQ(holders(thing.collection, derived(thing, school_b_)), std::vector<std::string>{school_b_})
          << thing.collection;
    }
  }

  std::vector<fs::path> extra_roots_;
};

TEST_F(DerivedIds, AnImportTakesTheIdsDerivedForItsOwnSchool) {
  as_elm();
  json::object payload;
  for (const Planted& thing : oak_things()) payload[thing.collection] = json::array{elm_plant(thing)};
  const json::value imported = data("database_import_local_cmd", to_compact_json(json::object{{"payload", payload}}));
  EXPECT_EQ(imported.at("added"), 3);
  EXPECT_EQ(imported.at("refused"), 0);
  elm_holds_its_own_ids();
  oak_keeps_its_ids();
}

TEST_F(DerivedIds, ARawWriteTakesTheIdsDerivedForItsOwnSchool) {
  as_elm();
  for (const Planted& thing : oak_things()) {
    EXPECT_TRUE(answer("write_collection", to_compact_json(json::object{{"collection", thing.collection},
                                                                        {"docs", json::array{elm_plant(thing)}}}))
                    .is_null());
  }
  elm_holds_its_own_ids();
  oak_keeps_its_ids();
}

TEST_F(DerivedIds, ARestoreTakesTheIdsDerivedForItsOwnSchool) {
  as_elm();
  json::object files;
  for (const Planted& thing : oak_things()) {
    files[local_collection_file_name(thing.collection)] = json::array{elm_plant(thing)};
  }
  data("backup_restore_server_cmd", to_compact_json(json::object{{"payload", {{"files", files}}}}));
  elm_holds_its_own_ids();
  oak_keeps_its_ids();
}

TEST_F(DerivedIds, CopiesPlantedRemotelyGiveWayToTheSchoolTheIdsAreDerivedFor) {
  for (const Planted& thing : oak_things()) put_remote(thing.collection, to_compact_json(elm_plant(thing)));
  // Elm pulls its copies under its own ids, and their remote copies go at its next run.
  as_elm();
  data("database_sync_now_cmd");
  elm_holds_its_own_ids();
  // Oak's push takes its ids from the copies still there.
  oak_keeps_its_ids();
  as_elm();
  EXPECT_EQ(data("database_sync_now_cmd").at("failed"), 0);
  for (const Planted& thing : oak_things()) {
    EXPECT_EQ(remote_holders(thing.collection, derived(thing, company_)), std::vector<std::string>{company_});
    EXPECT_EQ(remote_holders(thing.collection, derived(thing, school_b_)), std::vector<std::string>{school_b_});
  }
}

// A remote copy at Oak's derived id whose `_id` is an object id, or whose
// school is missing, a number or an id in capitals (Oak's own among them) is
// no school's record of the thing: Oak's push takes the id all the same.
TEST_F(DerivedIds, CopiesAtTheIdsInOtherSpellingsBlockNobody) {
  using Spell = void (*)(json::object&, const std::string& oak, const std::string& elm);
  const Spell spellings[] = {
      [](json::object& p, const std::string&, const std::string&) { p["_id"] = json::object{{"$oid", p.at("_id")}}; },
      [](json::object& p, const std::string&, const std::string&) { p.erase("orgId"); },
      [](json::object& p, const std::string&, const std::string&) { p["orgId"] = 12345; },
      [](json::object& p, const std::string& oak, const std::string&) { p["orgId"] = ascii_upper(oak); },
      [](json::object& p, const std::string&, const std::string& elm) { p["orgId"] = ascii_upper(elm); },
  };
  as_oak();
  std::vector<Planted> marks;
  json::array entries;
  for (std::size_t i = 0; i < std::size(spellings); ++i) {
    const std::string date = "2027-06-0" + std::to_string(i + 1);
    marks.push_back({kSchoolAttendance,
                     {{"orgId", company_}, {"studentId", "p1"}, {"date", date}, {"classId", "1A"}, {"status", "late"}}});
    json::object plant = elm_plant(marks.back());
    spellings[i](plant, company_, school_b_);
    put_remote(kSchoolAttendance, to_compact_json(plant));
    entries.push_back(json::object{{"studentId", "p1"}, {"date", date}, {"classId", "1A"}, {"status", "present"}});
  }
  const Planted settings = oak_things()[0];
  json::object planted_settings = elm_plant(settings);
  spellings[0](planted_settings, company_, school_b_);
  put_remote(kSchoolSettings, to_compact_json(planted_settings));

  data("school_update_settings_cmd", R"({"input":{"currency":"ZAR"}})");
  data("attendance_bulk_upsert_cmd", to_compact_json(json::object{{"entries", entries}}));
  const json::value ran = data("database_sync_now_cmd");
  EXPECT_EQ(ran.at("failed"), 0) << to_compact_json(ran);
  const std::vector<std::string> oak{company_};
  for (const Planted& mark : marks) {
    EXPECT_EQ(remote_holders(kSchoolAttendance, derived(mark, company_)), oak) << text_of(mark.oak, "date");
  }
  EXPECT_EQ(remote_holders(kSchoolSettings, derived(settings, company_)), oak);
}

// A remote organisation record under Oak's id that names Elm as its school
// is no school's: Oak's own record stays, here and on the remote.
TEST_F(DerivedIds, AnOrganisationCopyNamingAnotherSchoolLeavesTheSchoolsOwnRecord) {
  as_oak();
  const auto own_record = [&] {
    for (const json::value& record : collection_of(kOrgs)) {
      if (id_member(record, "_id") == company_) return text_of(record, "name");
    }
    return std::string("none");
  };
  const std::string name = own_record();
  ASSERT_NE(name, "none");
  put_remote(kOrgs, to_compact_json(json::object{
                        {"_id", company_}, {"orgId", school_b_}, {"name", "HACKED"}, {"version", 99}}));
  for (int run = 0; run < 2; ++run) data("database_sync_now_cmd");
  EXPECT_EQ(own_record(), name);
  std::vector<std::string> remote_names;
  for (const json::value& record : remote_documents(kOrgs)) {
    if (id_member(record, "_id") == company_) remote_names.push_back(text_of(record, "name"));
  }
  EXPECT_EQ(remote_names, std::vector<std::string>{name});
}

TEST_F(DerivedIds, ARecordThatNamesNothingItIsIsRefusedByEveryWayIn) {
  as_elm();
  const json::object mark{{"_id", derived(oak_things()[2], company_)}, {"orgId", school_b_}, {"status", "late"}};
  const json::value imported = data("database_import_local_cmd",
                                    to_compact_json(json::object{{"payload", {{kSchoolAttendance, json::array{mark}}}}}));
  EXPECT_EQ(imported.at("refused"), 1);
  EXPECT_EQ(rejection("write_collection",
                      to_compact_json(json::object{{"collection", kSchoolAttendance}, {"docs", json::array{mark}}})),
            "Cannot write " + text_of(mark, "_id") + ": " + std::string(kNamesNoThing));
  EXPECT_TRUE(collection(kSchoolAttendance).empty());
}

TEST_F(DerivedIds, RecordsAnEarlierBuildLeftUnderAnotherSchoolsIdsTakeTheirOwnAtTheFirstStart) {
  const std::vector<Planted> things = oak_things();
  const Planted& mark = things[2];
  json::object oak_mark = mark.oak;
  oak_mark["_id"] = derived(mark, company_);
  json::object keyless{{"_id", derived(things[1], company_)}, {"orgId", school_b_}, {"name", "no code"}};
  ASSERT_TRUE(store_collection(app_.db_dir(), kSchoolAttendance, json::array{elm_plant(mark), oak_mark}));
  ASSERT_TRUE(store_collection(app_.db_dir(), kChartOfAccounts, json::array{keyless}));
  ASSERT_TRUE(give_records_their_own_ids(app_));
  EXPECT_EQ(holders(kSchoolAttendance, derived(mark, company_)), std::vector<std::string>{company_});
  EXPECT_EQ(holders(kSchoolAttendance, derived(mark, school_b_)), std::vector<std::string>{school_b_});
  // A record that names nothing keeps out of the ids derived for others.
  const json::array chart = collection(kChartOfAccounts);
  ASSERT_EQ(chart.size(), 1u);
  EXPECT_NE(id_member(chart[0], "_id"), text_of(keyless, "_id"));
  // Elm's remote copy under the id it left goes at its next run.
  std::vector<std::string> deletes;
  for (const json::value& entry : list_pending_sync_queue(app_.db_dir(), school_b_)) {
    if (text_of(entry, "operation") == "delete") deletes.push_back(text_of(entry, "documentId"));
  }
  std::sort(deletes.begin(), deletes.end());
  std::vector<std::string> left{text_of(keyless, "_id"), derived(mark, company_)};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(deletes, left);
  // Done once: a later start changes nothing.
  ASSERT_TRUE(store_collection(app_.db_dir(), kSchoolAttendance, json::array{elm_plant(mark)}));
  ASSERT_TRUE(give_records_their_own_ids(app_));
  EXPECT_EQ(holders(kSchoolAttendance, derived(mark, company_)), std::vector<std::string>{school_b_});
}

TEST_F(DerivedIds, AMarkABuildBetweenKeyedByItsDayTakesItsClasssIdBackAtTheStart) {
  // A folder that had the first start before, and a build that keyed a
  // mark by its day alone.
  std::ofstream(app_.db_dir() / kOwnDerivedIdsMarker) << "done\n";
  json::object classed{{"orgId", company_}, {"studentId", "p1"}, {"date", "2026-03-02"}, {"classId", "1A"},
                       {"status", "absent"}};
  json::object plain{{"orgId", company_}, {"studentId", "p1"}, {"date", "2026-03-03"}, {"status", "late"}};
  const std::string by_day = natural_id_of(kSchoolAttendance, json::object{{"studentId", "p1"}, {"date", "2026-03-02"}}, company_).value();
  classed["_id"] = by_day;
  plain["_id"] = natural_id_of(kSchoolAttendance, plain, company_).value();
  ASSERT_TRUE(store_collection(app_.db_dir(), kSchoolAttendance, json::array{plain, classed}));
  ASSERT_TRUE(give_records_their_own_ids(app_));
  std::map<std::string, std::string> marks;  // status by id
  for (const json::value& mark : collection(kSchoolAttendance)) marks[text_of(mark, "_id")] = text_of(mark, "status");
  EXPECT_EQ(marks, (std::map<std::string, std::string>{{natural_id_of(kSchoolAttendance, classed, company_).value(), "absent"},
                                                        {text_of(plain, "_id"), "late"}}));
  // Only the day's id the mark left is deleted; the class-less mark keeps its own.
  std::vector<std::string> deletes;
  for (const json::value& entry : list_pending_sync_queue(app_.db_dir(), company_)) {
    if (text_of(entry, "operation") == "delete") deletes.push_back(text_of(entry, "documentId"));
  }
  EXPECT_EQ(deletes, std::vector<std::string>{by_day});
  EXPECT_TRUE(fs::exists(app_.db_dir() / kMarksByClassMarker));
}

}  // namespace
}  // namespace oak::testing
