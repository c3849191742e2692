// Two schools on one remote database and two data folders of one school on
// one server: records stay their school's, deletes stay deleted, ties settle,
// documents the store cannot hold are passed over, and a push with nothing
// changed writes nothing.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "org_documents/org_documents.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_run.hpp"
#include "sync/queue/sync_queue.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

class Convergence : public SyncServerTest {
 protected:
  // A student of the signed-in school, created by its command; gives its `_id`.
  std::string create_student(std::string_view name) {
    return std::string(
        data("school_create_student_cmd", R"({"input":{"firstName":")" + std::string(name) + R"(","lastName":"M"}})")
            .at("_id")
            .as_string());
  }
};

TEST_F(Convergence, ATwinOfAnotherSchoolNeverTakesItsRecord) {
  put_collection("school_students", "[" + student("t1", company_, "2025-01-01", "A's record") + "]");
  run("database_push_cmd");
  // B on this device imports a document with A's `_id`: passed over, logged.
  sign_in("elm@oak.example", "pw-owner");
  save_settings(server_->uri());
  const json::value imported = data("database_import_local_cmd",
                                    R"({"payload":{"school_students":[)" +
                                        student("t1", school_b_, "2026-01-01", "B's twin") + "]}}");
  EXPECT_EQ(imported.at("imported"), 0);
  // And so does a restore, which then brings nothing and names it in its failure.
  EXPECT_EQ(error("backup_restore_server_cmd", R"({"payload":{"files":{")" +
                                                   local_collection_file_name("school_students") + R"(":[)" +
                                                   student("t1", school_b_, "2026-01-01", "B's twin") + "]}}}"),
            "Nothing was restored. Refused: school_students t1 (" + std::string(kHeldByAnotherSchool) + ").");
  ASSERT_EQ(collection("school_students").size(), 1u);
  const json::array logged = skipped_entries(app_.db_dir(), school_b_);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].at("operation"), "import");

  // B on another device holds a newer twin: its push leaves A's remote record alone.
  SecondDevice other(app_);
  other.put_students(json::array{json_of(student("t1", school_b_, "2026-01-01", "B's twin"))});
  other.run(school_b_, SyncDirection::push);
  json::array skipped = skipped_entries(other.db_dir(), school_b_);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].at("documentId"), "t1");
  EXPECT_EQ(skipped[0].at("error"), json::value(kHeldByAnotherSchool));
  other.run(school_b_);  // B's full run neither takes A's copy nor gives its own
  EXPECT_EQ(names_by_id(other.students()), std::vector<std::string>{"t1=B's twin"});

  sign_in("head@oak.example", "pw-owner");
  EXPECT_EQ(run("database_sync_now_cmd").at("pushed"), 0);
  const json::array remote = remote_documents("school_students");
  ASSERT_EQ(remote.size(), 1u);
  EXPECT_EQ(remote[0].at("firstName"), "A's record");
  EXPECT_EQ(remote[0].at("orgId"), json::value(company_));
  ASSERT_EQ(collection("school_students").size(), 1u);
  EXPECT_EQ(collection("school_students")[0].at("firstName"), "A's record");
}

TEST_F(Convergence, DeletesOnEitherDeviceReachTheOtherAndStayDeleted) {
  const std::string kept = create_student("Kept"), gone_there = create_student("GoneThere"),
                    gone_here = create_student("GoneHere");
  run("database_sync_now_cmd");
  SecondDevice other(app_);
  other.run(company_);
  ASSERT_EQ(other.students().size(), 3u);

  // Device 2 deletes one record, edits the one device 1 deletes, and creates one.
  json::array second;
  for (auto& document : other.students()) {
    if (document.at("_id") == json::value(gone_there)) continue;
    if (document.at("_id") == json::value(gone_here)) {
      document.as_object()["firstName"] = "EditedThere";
      document.as_object()["updatedAt"] = "2099-01-01T00:00:00.000Z";
    }
    second.push_back(document);
  }
  second.push_back(json_of(student("new2", company_, "2025-01-01", "NewThere")));
  other.put_students(second);
  ASSERT_TRUE(enqueue_sync_change(other.db_dir(), company_, "school_students", SyncOperation::remove, gone_there,
                                  std::nullopt));
  data("school_delete_student_cmd", R"({"studentId":")" + gone_here + R"("})");
  data("school_update_student_cmd", R"({"studentId":")" + kept + R"(","input":{"firstName":"KeptEdited"}})");

  for (int round = 0; round < 2; ++round) {
    run("database_sync_now_cmd");
    other.run(company_);
  }
  run("database_sync_now_cmd");
  const std::vector<std::string> expected{kept + "=KeptEdited", "new2=NewThere"};
  EXPECT_EQ(names_by_id(collection("school_students")), expected);
  EXPECT_EQ(names_by_id(other.students()), expected);
  EXPECT_EQ(names_by_id(remote_documents("school_students")), expected);
}

// A record restored, or imported, after its delete was synchronised comes
// back for good: its deletion record is withdrawn and it travels as a create,
// to the remote database and the other device, and stays there.
TEST_F(Convergence, ARecordRestoredOrImportedAfterItsDeleteStaysOnEveryDevice) {
  const std::string restored_id = create_student("Restored"), imported_id = create_student("Imported"),
                    kept = create_student("Kept");
  run("database_sync_now_cmd");
  SecondDevice other(app_);
  other.run(company_);
  ASSERT_EQ(other.students().size(), 3u);
  json::value restored_record, imported_record;
  for (const json::value& document : collection("school_students")) {
    if (document.at("_id") == json::value(restored_id)) restored_record = document;
    if (document.at("_id") == json::value(imported_id)) imported_record = document;
  }
  for (const std::string& id : {restored_id, imported_id}) {
    data("school_delete_student_cmd", R"({"studentId":")" + id + R"("})");
  }
  run("database_sync_now_cmd");
  other.run(company_);
  ASSERT_EQ(names_by_id(other.students()), std::vector<std::string>{kept + "=Kept"});

  const json::value restore = data(
      "backup_restore_server_cmd",
      to_compact_json(json::object{
          {"payload", json::object{{"files", json::object{{local_collection_file_name("school_students"),
                                                           json::array{restored_record}}}}}}}));
  EXPECT_EQ(restore.at("totals"), (json::object{{"added", 1}, {"skipped", 0}, {"refused", 0}}));
  EXPECT_EQ(data("database_import_local_cmd",
                 to_compact_json(json::object{{"payload", json::object{{"school_students", json::array{imported_record}}}}}))
                .at("imported"),
            1);
  const std::vector<std::string> expected{
      restored_id + "=Restored", imported_id + "=Imported", kept + "=Kept"};
  auto sorted = [](std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  };
  for (int round = 0; round < 2; ++round) {
    run("database_sync_now_cmd");
    other.run(company_);
  }
  EXPECT_EQ(names_by_id(collection("school_students")), sorted(expected));
  EXPECT_EQ(names_by_id(other.students()), sorted(expected));
  EXPECT_EQ(names_by_id(remote_documents("school_students")), sorted(expected));
  EXPECT_TRUE(remote_documents("sync_deletions").empty());
}

// An `_id` written as {"$oid": ...} is the same id as its text: school B's
// import, restore and pull of a twin of A's record are passed over and named.
TEST_F(Convergence, AnObjectIdTwinOfAnotherSchoolsRecordIsPassedOverEverywhere) {
  const std::string id = "65a1b2c3d4e5f60718293a4b";
  // A's record stays on this device: the test server holds one `_id` in one spelling only.
  put_collection("school_students", "[" + student(id, company_, "2025-01-01", "A's record") + "]");
  sign_in("elm@oak.example", "pw-owner");
  save_settings(server_->uri());
  const std::string twin = R"({"_id":{"$oid":")" + id + R"("},"orgId":")" + school_b_ +
                           R"(","updatedAt":"2026-01-01","firstName":"B's twin"})";
  EXPECT_EQ(data("database_import_local_cmd", R"({"payload":{"school_students":[)" + twin + "]}}").at("imported"), 0);
  EXPECT_EQ(error("backup_restore_server_cmd", R"({"payload":{"files":{")" +
                                                   local_collection_file_name("school_students") + R"(":[)" + twin +
                                                   "]}}}"),
            "Nothing was restored. Refused: school_students " + id + " (" + std::string(kHeldByAnotherSchool) + ").");
  put_remote("school_students", twin);  // an ObjectId `_id` on the remote database
  run("database_pull_cmd");
  const json::array students = collection("school_students");
  ASSERT_EQ(students.size(), 1u);
  EXPECT_EQ(students[0].at("firstName"), "A's record");
  const json::array logged = skipped_entries(app_.db_dir(), school_b_);
  ASSERT_EQ(logged.size(), 2u);
  for (std::size_t i = 0; i < logged.size(); ++i) {
    EXPECT_EQ(logged[i].at("operation"), (std::array{"pull", "import"}[i]));
    EXPECT_EQ(logged[i].at("documentId"), json::value(id));
    EXPECT_EQ(logged[i].at("error"), json::value(kHeldByAnotherSchool));
  }
}

// The device's own currency list (records naming no school) is what every
// school without a list of its own reads: school B's import and pull never
// replace or rewrite it, so A's rates stay as they were.
TEST_F(Convergence, AnotherSchoolsImportAndPullLeaveTheDevicesCurrencyListAlone) {
  const json::value rates = data("currencies_get_usd_exchange_rates_cmd");
  const json::array device_list = collection("currencies");
  ASSERT_FALSE(device_list.empty());
  std::string usd_id;
  for (const json::value& record : device_list) {
    if (record.at("code") == "USD") usd_id = std::string(record.at("_id").as_string());
  }
  ASSERT_FALSE(usd_id.empty());
  const std::string foreign_usd = R"({"_id":")" + usd_id + R"(","code":"USD","updatedAt":"2099-01-01",)" +
                                  R"("exchangeRates":{"base":"USD","rates":{"USD":1,"ZAR":10000}}})";

  sign_in("elm@oak.example", "pw-owner");
  save_settings(server_->uri());
  std::string own_usd = foreign_usd;
  own_usd.insert(1, R"("orgId":")" + school_b_ + R"(",)");
  EXPECT_EQ(data("database_import_local_cmd", R"({"payload":{"currencies":[)" + own_usd + "," + foreign_usd + "]}}")
                .at("imported"),
            0);
  put_remote("currencies", foreign_usd);  // a record naming no school on the remote database
  run("database_pull_cmd");
  run("database_sync_now_cmd");
  EXPECT_EQ(collection("currencies"), device_list);
  const json::array logged = skipped_entries(app_.db_dir(), school_b_);
  ASSERT_EQ(logged.size(), 2u);  // newest first
  EXPECT_EQ(logged[0].at("error"), json::value(kHeldByTheDevice));
  EXPECT_EQ(logged[1].at("error"), "it names no school");  // the import names what it refuses

  sign_in("head@oak.example", "pw-owner");
  EXPECT_EQ(data("currencies_get_usd_exchange_rates_cmd"), rates);
}

TEST_F(Convergence, ASameSecondEditSettlesOnOneCopyEverywhere) {
  put_collection("school_students", "[" + student("e1", company_, "2025-03-01T10:00:00Z", "Edited here") + "]");
  SecondDevice other(app_);
  other.put_students(json::array{json_of(student("e1", company_, "2025-03-01T10:00:00Z", "Edited there"))});
  for (int round = 0; round < 2; ++round) {
    run("database_sync_now_cmd");
    other.run(company_);
  }
  const std::vector<std::string> settled = names_by_id(remote_documents("school_students"));
  EXPECT_EQ(names_by_id(collection("school_students")), settled);
  EXPECT_EQ(names_by_id(other.students()), settled);
  // Settled: further runs write nothing either way.
  const json::value again = run("database_sync_now_cmd");
  EXPECT_EQ(again.at("pushed"), 0);
  EXPECT_EQ(again.at("pulled"), 0);
  EXPECT_EQ(other.run(company_), (json::object{{"pushed", 0}, {"pulled", 0}}));
}

// `key` of the document with `id`, or "".
std::string member_of_record(const json::array& documents, std::string_view id, std::string_view key) {
  for (const auto& document : documents) {
    if (document.at("_id") == json::value(id)) return text_of(document, key);
  }
  return "";
}

TEST_F(Convergence, AnEditInTheSecondOfItsSyncedCopyIsKeptOnEveryDevice) {
  const std::string id =
      text_of(data("school_create_student_cmd", R"({"input":{"firstName":"S","lastName":"Orig"}})"), "_id");
  run("database_sync_now_cmd");
  data("school_update_student_cmd", R"({"studentId":")" + id + R"(","input":{"lastName":"Edited"}})");
  // The synced copy bears the edit's time, as when both fall in one second.
  json::value synced = remote_documents("school_students")[0];
  synced.as_object()["updatedAt"] = member_of_record(collection("school_students"), id, "updatedAt");
  put_remote("school_students", to_compact_json(synced));

  EXPECT_EQ(run("database_pull_cmd").at("pulled"), 0);
  EXPECT_EQ(member_of_record(collection("school_students"), id, "lastName"), "Edited");
  run("database_push_cmd");
  EXPECT_EQ(member_of_record(remote_documents("school_students"), id, "lastName"), "Edited");
  run("database_sync_now_cmd");  // the queued edit replayed changes nothing

  // A second device takes it and edits it without a new time; full runs on both in turn.
  SecondDevice other(app_);
  other.run(company_);
  ASSERT_TRUE(update_org_document(other.app(), kSchoolStudents, company_, id, json::object{{"lastName", "Again"}}));
  for (int round = 0; round < 2; ++round) {
    other.run(company_);
    run("database_sync_now_cmd");
  }
  EXPECT_EQ(member_of_record(remote_documents("school_students"), id, "lastName"), "Again");
  EXPECT_EQ(member_of_record(collection("school_students"), id, "lastName"), "Again");
  EXPECT_EQ(member_of_record(other.students(), id, "lastName"), "Again");
}

TEST_F(Convergence, ARecordWhoseIdIsNotItsFirstMemberIsTheSameAsItsRemoteCopy) {
  // (With its enrolment history: an imported pupil without one is an earlier
  // release's, which the import upgrades, an edit of its own.)
  const std::string third = R"({"firstName":"One","orgId":")" + company_ +
                            R"(","_id":"x3","updatedAt":"2025-01-01T00:00:00.000Z","enrollmentHistory":[]})";
  data("database_import_local_cmd", R"({"payload":{"school_students":[)" + third + "]}}");
  EXPECT_EQ(run("database_push_cmd").at("pushed"), 3);  // x3, the orgs and the users record
  for (int again = 0; again < 2; ++again) EXPECT_EQ(run("database_push_cmd").at("pushed"), 0);

  // Another device holds it at the same time, its members in another order:
  // every device settles on the same copy and stays there.
  SecondDevice other(app_);
  other.put_students(json::array{json_of(R"({"_id":"x3","updatedAt":"2025-01-01T00:00:00.000Z","orgId":")" +
                                         company_ + R"(","firstName":"Two","enrollmentHistory":[]})")});
  std::vector<std::string> remote_names;
  for (int round = 0; round < 3; ++round) {
    other.run(company_);
    run("database_sync_now_cmd");
    remote_names.push_back(by_id_name(remote_documents("school_students"), "x3"));
  }
  EXPECT_EQ(remote_names, std::vector<std::string>(3, "Two"));  // the greater content, whichever device holds it
  EXPECT_EQ(by_id_name(collection("school_students"), "x3"), "Two");
  EXPECT_EQ(by_id_name(other.students(), "x3"), "Two");
}

TEST_F(Convergence, APushWithNothingChangedCountsNothingInAnyCollection) {
  data("developer_update_settings_cmd", R"({"settings":{"devModeEnabled":true,"variables":{"b":1,"a":[2.5,"x"]}}})");
  data("currencies_create_currency_cmd", R"({"data":{"code":"KES","symbol":"K","decimals":2}})");
  data("school_create_student_cmd", R"({"input":{"firstName":"A","lastName":"B"}})");
  // And in every other collection a record whose `_id` is not its first
  // member, with nested members out of key order and a fraction.
  // (A record that is one thing of the school names what it is and takes its
  // derived id: derived_ids_of_a_school_test.cpp.)
  for (std::string_view name : synced_collections()) {
    if (name == kUsers || name == kOrgs || keeps_natural_ids(name)) continue;
    json::array documents = load_collection(app_.db_dir(), name).value();
    documents.push_back(json_of(R"({"z":{"b":1,"a":0.5},"orgId":")" + company_ + R"(","_id":"r-)" + std::string(name) +
                                R"(","updatedAt":"2025-01-01T00:00:00.000Z"})"));
    ASSERT_TRUE(store_collection(app_.db_dir(), name, documents));
  }
  const json::value first = run("database_sync_now_cmd");
  EXPECT_EQ(first.at("failed"), 0);
  for (int again = 0; again < 2; ++again) EXPECT_EQ(run("database_push_cmd").at("pushed"), 0);
  const json::value full = run("database_sync_now_cmd");
  EXPECT_EQ(full.at("pushed"), 0);
  EXPECT_EQ(full.at("pulled"), 0);
}

// {"_id": id, "orgId": org, "nested": {"n": {"n": ... }}}, `depth` levels in all.
json::value nested_document(std::string_view id, std::string_view org, int depth) {
  json::value inner = json::object{{"leaf", true}};
  for (int level = 2; level < depth; ++level) inner = json::object{{"n", std::move(inner)}};
  return json::object{{"_id", id}, {"orgId", org}, {"updatedAt", "2025"}, {"nested", std::move(inner)}};
}

TEST_F(Convergence, ARemoteDocumentTheStoreCannotHoldIsSkippedAndItsNeighboursArrive) {
  put_remote("school_students", student("before", company_, "2025", "Before"));
  auto deep = json_to_bson_document(nested_document("deep", company_, 62));
  ASSERT_TRUE(deep) << deep.error();
  BsonPtr filter(bson_new());
  BSON_APPEND_UTF8(filter.get(), "_id", "deep");
  ASSERT_TRUE(remote("school_students").replace_upsert(*filter, *deep.value()));
  put_remote("school_students", student("after", company_, "2025", "After"));
  for (int run_number = 0; run_number < 2; ++run_number) {
    const json::value result = run("database_pull_cmd");
    EXPECT_EQ(result.at("failed"), 1);
    EXPECT_EQ(result.at("failedRecords").at(0).at("documentId"), "deep");
  }
  EXPECT_EQ(names_by_id(collection("school_students")), (std::vector<std::string>{"after=After", "before=Before"}));
  const json::array skipped = skipped_entries(app_.db_dir(), company_);
  ASSERT_EQ(skipped.size(), 2u);  // once per run
  EXPECT_EQ(skipped[0].at("documentId"), "deep");
  EXPECT_EQ(skipped[0].at("collection"), "school_students");
  EXPECT_NE(std::string(skipped[0].at("error").as_string()).find("deeper than 32"), std::string::npos);
}

// A newer remote copy of a local record that the store cannot hold: the push
// keeps the local copy and names the document, and the pull still runs.
TEST_F(Convergence, ANewerRemoteCopyTheStoreCannotHoldLeavesTheLocalOneAndTheRunGoesOn) {
  put_collection("school_students", "[" + student("deep", company_, "2024", "Local") + "]");
  json::value newer = nested_document("deep", company_, 62);
  newer.as_object()["updatedAt"] = "2026";
  auto deep = json_to_bson_document(newer);
  ASSERT_TRUE(deep) << deep.error();
  BsonPtr filter(bson_new());
  BSON_APPEND_UTF8(filter.get(), "_id", "deep");
  ASSERT_TRUE(remote("school_students").replace_upsert(*filter, *deep.value()));
  put_remote("school_students", student("after", company_, "2025", "After"));
  // Passed over by the push and by the pull: one record that failed, named once.
  const json::value result = run("database_sync_now_cmd");
  EXPECT_EQ(result.at("failed"), 1);
  ASSERT_EQ(result.at("failedRecords").as_array().size(), 1u);
  EXPECT_EQ(result.at("failedRecords").at(0).at("documentId"), "deep");
  EXPECT_EQ(names_by_id(collection("school_students")), (std::vector<std::string>{"after=After", "deep=Local"}));
  const json::array skipped = skipped_entries(app_.db_dir(), company_);
  ASSERT_FALSE(skipped.empty());
  EXPECT_EQ(skipped[0].at("documentId"), "deep");
  EXPECT_NE(std::string(skipped[0].at("error").as_string()).find("deeper than 32"), std::string::npos);
}

TEST_F(Convergence, APushWithNothingChangedWritesNothingAndOneChangeWritesOne) {
  json::array documents;
  for (int i = 0; i < 2000; ++i) {
    documents.push_back(json_of(student("s" + std::to_string(i), company_, "2025-01-01T00:00:00.000Z", "Name")));
  }
  // One known by its `companyId` alone: the remote filter finds it by that.
  documents[7].as_object().erase("orgId");
  documents[7].as_object()["companyId"] = company_;
  ASSERT_TRUE(store_collection(app_.db_dir(), kSchoolStudents, documents));
  // What a push costs is measured by the benches (BM_SyncPushNothingChanged), never timed here.
  const json::value first = run("database_push_cmd");
  EXPECT_EQ(first.at("pushed"), 2002);  // with the orgs and the users record
  const json::value unchanged = run("database_push_cmd");
  EXPECT_EQ(unchanged.at("pushed"), 0);
  EXPECT_TRUE(skipped_entries(app_.db_dir(), company_).empty());
  documents[1234].as_object()["firstName"] = "Changed";
  documents[1234].as_object()["updatedAt"] = "2025-02-01T00:00:00.000Z";
  ASSERT_TRUE(store_collection(app_.db_dir(), kSchoolStudents, documents));
  const json::value one_changed = run("database_push_cmd");
  EXPECT_EQ(one_changed.at("pushed"), 1);
  EXPECT_EQ(by_id_name(remote_documents("school_students"), "s1234"), "Changed");
}

// A record stored before companyIds were dropped goes out without the other
// school's, and is then the same as its remote copy (a later member sorting
// before "companyId" once made the local copy win every run).
TEST_F(Convergence, APushSendsNoCompanyIdOfAnotherSchoolAndThenNothing) {
  std::string text = student("old", company_, "2025", "Old");
  text = text.substr(0, text.size() - 1) + R"(,"companyId":")" + school_b_ + R"(","address":"1 Elm Road"})";
  put_collection("school_students", "[" + text + "]");
  EXPECT_GE(run("database_push_cmd").at("pushed").to_number<int>(), 1);
  const json::array remote = remote_documents("school_students");
  ASSERT_EQ(remote.size(), 1u);
  EXPECT_FALSE(remote[0].as_object().contains("companyId")) << to_compact_json(remote[0]);
  for (int again = 0; again < 2; ++again) EXPECT_EQ(run("database_push_cmd").at("pushed"), 0);
}

TEST_F(Convergence, NoWayInStoresACompanyIdOfAnotherSchool) {
  sign_in("elm@oak.example", "pw-owner");
  save_settings(server_->uri());
  data("developer_update_settings_cmd", R"({"settings":{"companyId":")" + company_ + R"(","devModeEnabled":true}})");
  data("finance_update_finance_settings_cmd", R"({"settings":{"companyId":")" + company_ + R"(","x":1}})");
  const std::string foreign = R"(,"companyId":")" + company_ + "\"";
  auto with_foreign = [&](std::string_view id, std::string_view name) {
    std::string text = student(id, school_b_, "2025", name);
    return text.substr(0, text.size() - 1) + foreign + "}";
  };
  data("database_import_local_cmd", R"({"payload":{"school_classes":[)" + with_foreign("c1", "Imported") + "]}}");
  data("backup_restore_server_cmd", R"({"payload":{"files":{")" + local_collection_file_name("school_exams") +
                                        R"(":[)" + with_foreign("x1", "Restored") + "]}}}");
  put_remote("school_subjects", with_foreign("p1", "Pulled"));
  run("database_pull_cmd");
  for (const char* name : {"developer_settings", "finance_settings", "school_classes", "school_exams",
                           "school_subjects"}) {
    const json::array stored = collection(name);
    ASSERT_EQ(stored.size(), 1u) << name;
    EXPECT_EQ(stored[0].at("orgId"), json::value(school_b_)) << name;
    EXPECT_FALSE(stored[0].as_object().contains("companyId")) << name << " " << to_compact_json(stored[0]);
  }
}

}  // namespace
}  // namespace oak::testing
