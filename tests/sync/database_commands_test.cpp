// The database_ and backup_ commands without a remote database: the owner
// guard, the argument kinds, the log, the local export and import, and the
// server backup and restore, each for the caller's school only.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <initializer_list>

#include "backup/server_backup.hpp"
#include "store/collection_names.hpp"
#include "json/json_reader.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/sync_log.hpp"
#include "support/envelope_checks.hpp"

namespace oak::testing {
namespace {

// Turns each text into one element of the array. A text that does not parse fails the test and is
// left out, so the comparison that follows sees a shorter array instead of dereferencing an empty
// result.
json::array json_array_of(std::initializer_list<std::string> texts) {
  json::array array;
  for (const std::string& text : texts) {
    // The parse result lives for one pass of the loop, so the element is copied into default
    // storage before it is kept.
    auto value = parse_json(text);
    EXPECT_TRUE(value) << text;
    if (value) array.push_back(json::value(*value, json::storage_ptr()));
  }
  return array;
}

// Two schools on one device: `company_` is the caller's, `school_b_` the other one. Tests put
// records of both side by side to show that a command reaches only the first.
class DatabaseCommands : public SchoolOwnerTest {
 protected:
  void SetUp() override {
    SchoolOwnerTest::SetUp();
    json::object school_b = register_owner("elm@oak.example", "Elm");
    school_b_ = text_of(school_b.at("user"), "companyId");
    // Signing in comes last so that every test starts as the head of the first school, whatever
    // registering the second owner did to the session.
    sign_in("head@oak.example", "pw-owner");
  }
  // "collection/documentId: reason" of each entry of the school's log, sorted.
  std::vector<std::string> logged_refusals() {
    // Takes entries of any status, so comparing the whole list also proves that nothing else was
    // logged. The listing is newest first, and sorting frees the expected lists from the order in
    // which records were handled. Entries beyond 100 would be missed.
    std::vector<std::string> entries;
    for (const json::value& entry : list_sync_logs(app_.db_dir(), company_, 100)) {
      entries.push_back(text_of(entry, "collection") + "/" + text_of(entry, "documentId") + ": " +
                        text_of(entry, "error"));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }
  std::string school_b_;
};

// The commands the guard test can call with no arguments. Those that need arguments are called one
// by one there, because a missing or mistyped argument is rejected before the guard is reached and
// would hide its answer.
constexpr const char* kCommands[] = {
    "database_get_settings_cmd",   "database_test_connection_cmd", "database_sync_now_cmd",
    "database_push_cmd",           "database_pull_cmd",            "database_cancel_sync_cmd",
    "database_list_logs_cmd",      "database_list_queue_cmd",      "database_export_logs_cmd",
    "database_export_local_cmd",
};

TEST_F(DatabaseCommands, OnlyTheOwnerManagesDatabaseSettings) {
  sign_in_as_member();
  for (const char* command : kCommands) {
    EXPECT_EQ(error(command), "Only the organisation owner can manage database settings") << command;
  }
  EXPECT_EQ(error("database_get_sync_status_cmd", R"({"internetOnline":true})"),
            "Only the organisation owner can manage database settings");
  EXPECT_EQ(error("database_save_settings_cmd", R"({"input":{"mode":"hybrid"}})"),
            "Only the organisation owner can manage database settings");
  EXPECT_EQ(error("database_import_local_cmd", R"({"payload":{}})"),
            "Only the organisation owner can manage database settings");
  // The two backup commands answer with a more general sentence than the database commands, so a
  // shared expected text would not do.
  EXPECT_EQ(error("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})"),
            "Only the organisation owner can perform this action");
  EXPECT_EQ(error("backup_restore_server_cmd", R"({"payload":{"files":{}}})"),
            "Only the organisation owner can perform this action");
  // The refused save above must also have left no settings behind, not just have answered with an
  // error.
  EXPECT_TRUE(collection("database_settings").empty());
  // With no session the answer changes: being signed out is reported ahead of not being the owner.
  answer("auth_logout");
  EXPECT_EQ(error("database_list_queue_cmd"), "Not signed in");
}

// Nobody is signed in here, so a call that reached the guard would answer "Not signed in". A
// rejection instead shows that the arguments are decoded first.
TEST_F(DatabaseCommands, MistypedArgumentsRejectBeforeTheGuard) {
  answer("auth_logout");
  // The limit has to be written as a non-negative integer: 5.0 is refused although its value is
  // whole, and so is a number in quotes.
  for (const char* limit : {"5.5", "5.0", "-1", R"("10")"}) {
    rejection("database_list_logs_cmd", std::string(R"({"limit":)") + limit + "}");
  }
  rejection("database_get_sync_status_cmd");
  // Null does not stand for a missing value here, and a missing one is rejected as well; the log's
  // `limit` accepts both.
  rejection("database_get_sync_status_cmd", R"({"internetOnline":null})");
  rejection("database_import_local_cmd");
  rejection("database_test_connection_cmd", R"({"uriOverride":5})");
  rejection("backup_restore_server_cmd");
}

TEST_F(DatabaseCommands, TheLogListsNewestFirstWithinItsLimit) {
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(write_sync_log(app_.db_dir(), company_, json::object{{"n", i}}));
  // Written last, so it is the newest entry on the device. If the listing ignored the school, the
  // first entry below would have n 99 and not 59.
  ASSERT_TRUE(write_sync_log(app_.db_dir(), school_b_, json::object{{"n", 99}}));
  // Of the 60 entries the caller's school has, 50 come back when no limit is given. A null limit
  // means the same, while 0 is a real limit and gives an empty list.
  EXPECT_EQ(data("database_list_logs_cmd").as_array().size(), 50u);
  EXPECT_EQ(data("database_list_logs_cmd", R"({"limit":null})").as_array().size(), 50u);
  EXPECT_TRUE(data("database_list_logs_cmd", R"({"limit":0})").as_array().empty());
  json::value three = data("database_list_logs_cmd", R"({"limit":3})");
  EXPECT_EQ(three.at(0).at("n"), 59);
  const std::string csv(data("database_export_logs_cmd").as_string());
  EXPECT_EQ(csv.substr(0, csv.find('\n')), kSyncLogCsvHeader);
  // The export is not held to the listing's 50. A header and 60 entries make 61 lines, with 60
  // line breaks between them and none after the last.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 60);
  // With these, 60 + 1 + 450 = 511 entries have been written, yet the stored list stays at the
  // cap. The entries are bare strings, so the writer has to take values that are not objects too.
  for (int i = 0; i < 450; ++i) ASSERT_TRUE(write_sync_log(app_.db_dir(), company_, json::value("x")));
  EXPECT_EQ(collection("sync_logs").size(), kSyncLogCap);
  // No run is under way, and cancelling still answers true.
  EXPECT_EQ(data("database_cancel_sync_cmd"), (json::object{{"cancelled", true}}));
}

TEST_F(DatabaseCommands, ExportAndImportCoverTheSchoolOnly) {
  // One record for each school in the same collection; the export may carry only "a", and the
  // import may touch only "a".
  put_collection("school_students", R"([{"_id":"a","orgId":")" + company_ + R"(","n":1},{"_id":"b","orgId":")" +
                                        school_b_ + R"(","n":2}])");
  put_collection("audit_logs", R"([{"_id":"l","orgId":")" + company_ + R"("}])");
  put_collection("currencies", R"([{"_id":"usd","code":"USD"}])");
  json::value exported = data("database_export_local_cmd");
  EXPECT_EQ(exported.at("school_students").as_array().size(), 1u);
  EXPECT_TRUE(exported.at("currencies").as_array().empty());  // the device's list is no school's
  EXPECT_FALSE(exported.as_object().contains("sync_queue"));
  // A JSON object keeps its keys in the order they were inserted, so the last key is the one the
  // export wrote last.
  EXPECT_EQ(exported.as_object().rbegin()->key(), "database_settings");

  // An id is compared as an id: {"$oid": "c"} is the record "c" again, so
  // the file holds "c" twice and both are refused; {"$oid": "b"} is the other
  // school's record, which stays its own. Every record is counted and each
  // refused one named in the log.
  const std::string payload = R"({"payload":{"school_students":[{"_id":"a","orgId":")" + company_ +
                              R"(","n":10},{"_id":"b","orgId":")" + school_b_ + R"(","n":20},{"_id":"c","orgId":")" +
                              company_ + R"("},{"_id":{"$oid":"c"},"orgId":")" + company_ +
                              R"(","n":30},{"_id":{"$oid":"b"},"orgId":")" + company_ +
                              R"("},{"name":"no key"}],"currencies":[{"_id":"usd","orgId":")" + company_ +
                              R"(","code":"USD","x":1},{"_id":"eur","code":"EUR"}],"audit_logs":[{"_id":"l2","orgId":")" +
                              company_ + R"("}],"sync_queue":[{"_id":"q","orgId":")" + company_ +
                              R"("}],"notes":[{"_id":"n","orgId":")" + company_ + R"("}]}})";
  // The file holds 11 records: six students, two currencies and one each of the other three
  // collections. "a" is replaced and "l2" added, which makes 2 imported. The other five students,
  // both currencies, "q" and "n" make 9 refused.
  EXPECT_EQ(data("database_import_local_cmd", payload),
            (json::object{{"imported", 2}, {"added", 1}, {"replaced", 1}, {"skipped", 0}, {"refused", 9}}));
  const json::array students = collection("school_students");
  ASSERT_EQ(students.size(), 2u);
  EXPECT_EQ(students[0].at("n"), 10);
  EXPECT_EQ(students[1].at("n"), 2);  // the other school's record stays
  // The device's own entry is unchanged: it gained neither the `orgId` nor the `x` of the file's
  // "usd".
  EXPECT_EQ(collection("currencies"), json_array_of({R"({"_id":"usd","code":"USD"})"}));
  EXPECT_EQ(collection("sync_queue").size(), 0u);
  EXPECT_EQ(collection("notes").size(), 0u);
  EXPECT_EQ(collection("audit_logs").size(), 2u);
  // One line for each of the 9 refusals. "b" appears twice for different reasons: one record names
  // the other school outright, the other names the caller's school but uses an id the other school
  // holds. The record without an `_id` is logged as null.
  EXPECT_EQ(logged_refusals(), (std::vector<std::string>{
                                   "currencies/eur: it names no school",
                                   "currencies/usd: " + std::string(kHeldByTheDevice),
                                   "notes/n: the import takes no records of this collection",
                                   "school_students/b: " + std::string(kHeldByAnotherSchool),
                                   "school_students/b: it is another school's record",
                                   "school_students/c: two records of the file hold this _id",
                                   "school_students/c: two records of the file hold this _id",
                                   "school_students/null: it has no _id",
                                   "sync_queue/q: the import takes no records of this collection",
                               }));

  // Bad input changes nothing.
  EXPECT_EQ(error("database_import_local_cmd", R"({"payload":null})"), "Invalid import payload");
  // "z" alone would be a valid new record. It must not be stored, because the malformed collection
  // after it turns down the whole payload; the count of 2 below checks that.
  EXPECT_EQ(error("database_import_local_cmd", R"({"payload":{"school_students":[{"_id":"z","orgId":")" + company_ +
                                                   R"("}],"school_classes":5}})"),
            "Invalid array for school_classes");
  EXPECT_EQ(collection("school_students").size(), 2u);

  // An unreadable collection fails the export with its name in the error; it is not passed over,
  // which would give a file that looks complete.
  damage("school_classes");
  EXPECT_NE(error("database_export_local_cmd").find("school_classes"), std::string::npos);
}

// One of the school's own records changed, one naming no school, one of
// another school and two sharing a new id: each counted by what became of it.
TEST_F(DatabaseCommands, TheImportCountsEveryRecordByOutcome) {
  // Continues a record right after the text of its id: the leading quote closes the `_id` string,
  // and the caller still has to add the closing brace. "own" becomes
  // {"_id":"own","orgId":"...","n":1}.
  const std::string own = R"(","orgId":")" + company_ + "\"";
  put_collection("school_students", R"([{"_id":"own)" + own + R"(,"n":1}])");
  const json::object payload{
      {"school_students", json_array_of({R"({"_id":"own)" + own + R"(,"n":2})", R"({"_id":"loose","n":3})",
                                         R"({"_id":"elms","orgId":")" + school_b_ + R"(","n":4})",
                                         R"({"_id":"new)" + own + R"(,"n":5})", R"({"_id":"new)" + own + R"(,"n":6})"})}};
  const std::string args = to_compact_json(json::object{{"payload", payload}});
  // Five records: "own" is replaced; "loose", "elms" and both copies of "new" are refused. Neither
  // copy of a doubled id wins, so `added` stays 0.
  EXPECT_EQ(data("database_import_local_cmd", args),
            (json::object{{"imported", 1}, {"added", 0}, {"replaced", 1}, {"skipped", 0}, {"refused", 4}}));
  const json::array stored = collection("school_students");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].at("n"), 2);
  EXPECT_EQ(logged_refusals(), (std::vector<std::string>{
                                   "school_students/elms: it is another school's record",
                                   "school_students/loose: it names no school",
                                   "school_students/new: two records of the file hold this _id",
                                   "school_students/new: two records of the file hold this _id",
                               }));
  // A record already as the file has it is skipped.
  const json::object again{{"school_students", stored}};
  // The stored records go back in unchanged. `imported` is the sum of added and replaced, so a
  // skipped record does not count towards it.
  EXPECT_EQ(data("database_import_local_cmd", to_compact_json(json::object{{"payload", again}})),
            (json::object{{"imported", 0}, {"added", 0}, {"replaced", 0}, {"skipped", 1}, {"refused", 0}}));
}

// The owner's restore into their own school: every record of the file is
// counted as added, skipped (already there, an id in either spelling) or
// refused (another school's, the device's own list, a file the store has
// none of), and nothing already there is overwritten.
TEST_F(DatabaseCommands, BackupAndRestoreCoverTheSchoolOnlyAndCountEveryRecord) {
  put_collection("school_students", R"([{"_id":"a","orgId":")" + company_ + R"(","n":1},{"_id":"b","orgId":")" +
                                        school_b_ + R"(","n":2}])");
  // "usd" names no school and belongs to the device, while "zar" names the caller's school. Only
  // "zar" may appear in the backup.
  put_collection("currencies", R"([{"_id":"usd","code":"USD"},{"_id":"zar","orgId":")" + company_ + R"("}])");
  json::value backup = data("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})");
  EXPECT_EQ(backup.at("dbName"), "starlingoak");
  // A backup is keyed by file name and not by collection name, so the keys are derived with the
  // store's own function.
  const std::string students_file = local_collection_file_name("school_students");
  const std::string currencies_file = local_collection_file_name("currencies");
  EXPECT_EQ(backup.at("files").at(students_file).as_array().size(), 1u);
  EXPECT_EQ(backup.at("files").at(currencies_file), json_array_of({R"({"_id":"zar","orgId":")" + company_ + "\"}"}));

  const std::string own = R"(","orgId":")" + company_ + "\"";
  json::object restore_payload{
      {"files",
       json::object{{students_file, json_array_of({R"({"_id":"a)" + own + R"(,"n":99})", R"({"_id":"c)" + own + "}",
                                                   R"({"_id":"d","orgId":")" + school_b_ + "\"}",
                                                   R"({"_id":{"$oid":"a"},"orgId":")" + company_ + "\"}",
                                                   R"({"_id":{"$oid":"b"},"orgId":")" + company_ + "\"}"})},
                    {currencies_file, json_array_of({R"({"_id":"usd)" + own + "}", R"({"_id":"eur"})"})},
                    {"../x.json", json::array{}},
                    {"notes.txt", json_array_of({R"({"_id":"n)" + own + "}"})}}}};
  json::value totals = data("backup_restore_server_cmd", to_compact_json(json::object{{"payload", restore_payload}}));
  // Eight records in all. Students: "c" is added, "a" is skipped in both spellings, "d" and the
  // other school's "b" are refused. Currencies: "usd" is the device's and "eur" names no school.
  // The one record of notes.txt is the fifth refusal.
  EXPECT_EQ(totals.at("totals"), (json::object{{"added", 1}, {"skipped", 2}, {"refused", 5}}));
  EXPECT_EQ(totals.at("files").at(students_file), (json::object{{"added", 1}, {"skipped", 2}, {"refused", 2}}));
  EXPECT_EQ(totals.at("files").at(currencies_file), (json::object{{"added", 0}, {"skipped", 0}, {"refused", 2}}));
  EXPECT_EQ(totals.at("files").at("notes.txt"), (json::object{{"added", 0}, {"skipped", 0}, {"refused", 1}}));
  EXPECT_FALSE(totals.at("files").as_object().contains("../x.json"));
  EXPECT_EQ(totals.at("schools"), (json::array{json::object{{"id", company_}, {"name", "Oak"}, {"restored", "merged"}}}));
  // The payload carried no secrets, so they were neither applied nor skipped.
  EXPECT_EQ(totals.at("secrets"), (json::object{{"applied", false}, {"skipped", false}}));
  const json::array students = collection("school_students");
  ASSERT_EQ(students.size(), 3u);
  // Still 1 and not the file's 99: a restore keeps the stored record where an import would replace
  // it.
  EXPECT_EQ(students[0].at("n"), 1);
  EXPECT_EQ(collection("currencies").size(), 2u);
  const json::array logged = list_sync_logs(app_.db_dir(), company_, 10);
  // Five records were refused but only two are logged: those naming the caller's school under an
  // id that someone else holds. "d", "eur" and "n" show in the counts alone. "usd" comes first
  // because the list is newest first.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].at("documentId"), "usd");
  EXPECT_EQ(logged[1].at("documentId"), "b");

  EXPECT_EQ(error("backup_restore_server_cmd", R"({"payload":{"files":[]}})"), "Invalid server backup payload");
  // A present file that does not decode fails the restore before any write.
  damage("school_classes");
  // "e" is new and its own file is readable, so the count staying at 3 shows that the damaged
  // collection stopped the restore before the students were written.
  json::object second{{"files", json::object{{students_file, json_array_of({R"({"_id":"e","orgId":")" + company_ + "\"}"})},
                                             {local_collection_file_name("school_classes"), json::array{}}}}};
  EXPECT_FALSE(error("backup_restore_server_cmd", to_compact_json(json::object{{"payload", second}})).empty());
  EXPECT_EQ(collection("school_students").size(), 3u);
  EXPECT_NE(error("backup_export_server_cmd", R"({"passphrase":"a long passphrase"})").find("school_classes"),
            std::string::npos);
}

TEST_F(DatabaseCommands, RestoreWritesTheLoginDetailsWithItsRecordsOnlyWhenThereAreNone) {
  const std::string students_file = local_collection_file_name("school_students");
  json::object files{{students_file, json_array_of({R"({"_id":"a","orgId":")" + company_ + "\"}"})}};
  json::object payload{{"files", files}, {"secrets", json::object{{"key", "v1"}}}};
  const std::string args = to_compact_json(json::object{{"payload", payload}});
  EXPECT_EQ(data("backup_restore_server_cmd", args).at("secrets"),
            (json::object{{"applied", true}, {"skipped", false}}));
  const std::filesystem::path file = app_.secrets_dir() / "login-details.enc.json";
  // Masking with `perms::all` drops the set-id and sticky bits, leaving the comparison to the nine
  // access bits: read and write for the owner and nothing for others.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(collection("school_students").size(), 1u);
  // No temporary file may remain beside the finished one, since it could hold the same login
  // details.
  for (const auto& entry : std::filesystem::directory_iterator(app_.secrets_dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }

  // The second restore brings a new student and other login details. Details already on the device
  // are kept, so this reports `skipped`, and the file read back below still has "v1".
  payload["files"].as_object()[students_file] = json_array_of({R"({"_id":"b","orgId":")" + company_ + "\"}"});
  payload["secrets"] = json::object{{"key", "v2"}};
  EXPECT_EQ(data("backup_restore_server_cmd", to_compact_json(json::object{{"payload", payload}})).at("secrets"),
            (json::object{{"applied", false}, {"skipped", true}}));
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(parse_json(text)->at("key"), "v1");
}

}  // namespace
}  // namespace oak::testing
