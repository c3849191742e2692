// Against the real test server: two devices of one school that each make
// every record that is one thing of the school, apart, end with one record
// of each and the same figures as one device taking all the steps; a third
// device that joins late reads the same; a folder holding splits an older
// build left merges them; two devices' calendar saves of one day read as
// one device that made both.
#include <array>
#include <filesystem>
#include <functional>

#include "accounting/journal_posting.hpp"
#include "core/clock.hpp"
#include "core/natural_ids.hpp"
#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "school/school_term/calendar_math.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

namespace fs = std::filesystem;

using OneRecordPerThing = SyncServerTest;

constexpr std::string_view kFirstTerm =
    R"({"_id":"t1","name":"Term 1","startDate":"2026-01-12","endDate":"2026-04-10","isCurrent":true})";

// One device's part of the school's work: each device takes the same steps
// for the things they share, with values of its own, and one sale of its own.
struct DeviceSteps {
  std::string currency;
  std::string basis;
  std::string status;  // the pupil's mark
  double sale;
};

class Devices : public OneRecordPerThing {
 protected:
  // A folder of the same device's schools and accounts: its collections
  // copied from this one (`whole`) or only the database settings (a device
  // that joins late and pulls the rest).
  fs::path device(std::string_view suffix, bool whole) {
    const fs::path root = root_.string() + std::string(suffix);
    fs::remove_all(root);
    fs::create_directories(root / "db" / "starlingoak");
    fs::copy(root_ / "secrets", root / "secrets", fs::copy_options::recursive);
    if (whole) {
      fs::copy(app_.db_dir(), root / "db" / "starlingoak", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    } else {
      auto settings = load_collection(app_.db_dir(), kDatabaseSettings);
      EXPECT_TRUE(settings && store_collection(root / "db" / "starlingoak", kDatabaseSettings, *settings));
    }
    extra_roots_.push_back(root);
    return root;
  }
  void TearDown() override {
    set_clock_offset_millis(0);
    app_.data_root = root_;
    for (const fs::path& root : extra_roots_) fs::remove_all(root);
    OneRecordPerThing::TearDown();
  }

  // Runs `steps` with the commands reading and writing the folder at `root`.
  template <class Steps>
  auto on(const fs::path& root, Steps steps) {
    app_.data_root = root;
    auto result = steps();
    app_.data_root = root_;
    return result;
  }

  void take_steps(const DeviceSteps& steps, std::string_view sale_ref) {
    data("school_update_settings_cmd", R"({"input":{"currency":")" + steps.currency + R"(","academicCalendar":[)" +
                                           std::string(kFirstTerm) + "]}}");
    data("finance_update_finance_settings_cmd", R"({"settings":{"defaultCurrency":")" + steps.currency + "\"}}");
    data("accounting_update_settings_cmd", org() + R"(,"patch":{"basis":")" + steps.basis + "\"}}");
    data("attendance_bulk_upsert_cmd", R"({"entries":[{"studentId":"p1","date":"2026-03-02","classId":"1A","status":")" +
                                           steps.status + "\"}]}");
    json::array invoice{journal_line("1100", "Accounts receivable", 250, 0), journal_line("4000", "Sales revenue", 0, 250)};
    ASSERT_TRUE(post_journal_entry(app_, company_, "invoice:issued:F-1", "invoice", std::nullopt, "F-1", invoice));
    json::array sale{journal_line("1000", "Cash on hand", steps.sale, 0),
                     journal_line("4100", "POS & cashier revenue", 0, steps.sale)};
    ASSERT_TRUE(post_journal_entry(app_, company_, sale_ref, "cashier", std::nullopt, "till", sale));
  }

  // The pupil "p1" whose marks the devices take.
  void add_pupil() {
    put_collection(kSchoolStudents, R"([{"_id":"p1","orgId":")" + company_ + R"(","firstName":"P"}])");
  }

  // The start of an argument object naming the school: `{"orgId":"..."`.
  std::string org() const { return R"({"orgId":")" + company_ + "\""; }

  // What the school reads: the figures of every record of the kind.
  std::string figures() {
    json::object read;
    read["trialBalance"] = data("accounting_get_trial_balance_cmd", org() + "}");
    read["statements"] = data("accounting_get_statements_cmd", org() + "}");
    json::array codes;
    const json::value chart = data("accounting_get_chart_of_accounts_cmd", org() + "}");
    for (const json::value& account : chart.as_array()) {
      codes.push_back(account.at("code"));
    }
    read["chart"] = std::move(codes);
    json::value settings = data("school_get_settings_cmd", "{}");
    read["currency"] = settings.at("currency");
    read["calendar"] = settings.at("academicCalendar");
    read["financeCurrency"] = data("finance_get_finance_settings_cmd", "{}").at("defaultCurrency");
    read["basis"] = data("accounting_get_settings_cmd", org() + "}").at("basis");
    read["term"] = data("school_get_current_academic_term_cmd", "{}");
    read["attendance"] = data("attendance_get_stats_cmd", R"({"date":"2026-03-02","classId":"1A"})");
    return to_compact_json(read);
  }

  // How many records of the school each natural-key collection holds.
  std::map<std::string, std::size_t> record_counts() {
    std::map<std::string, std::size_t> counts;
    for (std::string_view collection : {kSchoolSettings, kFinanceSettings, kAccountingSettings, kChartOfAccounts,
                                        kJournalEntries, kSchoolAttendance}) {
      counts[std::string(collection)] = collection_of_school(collection).size();
    }
    return counts;
  }
  json::array collection_of_school(std::string_view collection) {
    json::array mine;
    auto stored = load_collection(app_.db_dir(), collection);
    EXPECT_TRUE(stored) << stored.error();
    if (stored) {
      for (const json::value& record : *stored) {
        if (id_member(record, "orgId") == company_) mine.push_back(record);
      }
    }
    return mine;
  }

  std::vector<fs::path> extra_roots_;
};

const std::map<std::string, std::size_t> kOneOfEach = {
    {"accounting_settings", 1}, {"chart_of_accounts", 11}, {"finance_settings", 1},
    {"journal_entries", 3},     {"school_attendance", 1},  {"school_settings", 1}};

TEST_F(Devices, TwoDevicesMakingEveryOneOfAKindRecordApartEndWithOneOfEachAndOneDevicesFigures) {
  add_pupil();
  run("database_sync_now_cmd");  // the school's accounts and organisation on the remote
  const fs::path second = device("-second", true);

  // One device taking every step: the figures both devices must end with.
  const fs::path alone = device("-alone", true);
  const std::string expected = on(alone, [&] {
    take_steps({"ZAR", "cash", "present", 100}, "cashier:sale:A");
    take_steps({"ZAR", "cash", "present", 200}, "cashier:sale:B");
    return figures();
  });

  take_steps({"USD", "accrual", "late", 100}, "cashier:sale:A");
  // An hour later, by the clocks of both: the second device's values are the later edits.
  set_clock_offset_millis(3600 * 1000);
  on(second, [&] {
    take_steps({"ZAR", "cash", "present", 200}, "cashier:sale:B");
    return 0;
  });
  for (int round = 0; round < 2; ++round) {
    run("database_sync_now_cmd");
    on(second, [&] { return run("database_sync_now_cmd"); });
  }
  run("database_sync_now_cmd");

  EXPECT_EQ(record_counts(), kOneOfEach);
  EXPECT_EQ(on(second, [&] { return record_counts(); }), kOneOfEach);
  // The second device's edits came later: its values are the ones kept.
  EXPECT_EQ(figures(), expected);
  EXPECT_EQ(on(second, [&] { return figures(); }), expected);
  EXPECT_EQ(id_member(collection_of_school(kSchoolSettings).front(), "_id"), school_record_id(company_, kSchoolSettings));

  const fs::path late = device("-late", false);
  on(late, [&] { return run("database_sync_now_cmd"); });
  EXPECT_EQ(on(late, [&] { return record_counts(); }), kOneOfEach);
  EXPECT_EQ(on(late, [&] { return figures(); }), expected);
}

TEST_F(Devices, SplitsAnOlderBuildLeftAreMergedAtStartAndTheMergedAwayIdsLeaveTheRemote) {
  run("database_sync_now_cmd");
  // Two settings documents and two postings of one source, as two older
  // devices made them under random ids; one of each is already on the remote.
  const std::string org = company_;
  auto settings = [&](std::string_view id, std::string_view currency, std::string_view updated) {
    return R"({"_id":")" + std::string(id) + R"(","orgId":")" + org + R"(","currency":")" + std::string(currency) +
           R"(","updatedAt":")" + std::string(updated) + "\"}";
  };
  put_collection(kSchoolSettings, "[" + settings("aaaaaaaaaaaaaaaaaaaaaaaa", "ZAR", "2026-01-01T00:00:00.000Z") + "]");
  put_remote(kSchoolSettings, settings("bbbbbbbbbbbbbbbbbbbbbbbb", "USD", "2026-02-01T00:00:00.000Z"));
  run("database_sync_now_cmd");  // pulls the other copy, merged at once
  run("database_sync_now_cmd");  // sends the deletes of the ids merged away
  const std::string one = school_record_id(company_, kSchoolSettings);
  EXPECT_EQ(collection_of_school(kSchoolSettings).size(), 1u);
  EXPECT_EQ(text_of(data("school_get_settings_cmd", "{}"), "currency"), "USD");
  std::vector<std::string> remote_ids;
  for (const json::value& record : remote_documents(kSchoolSettings)) {
    if (id_member(record, "orgId") == company_) remote_ids.push_back(id_member(record, "_id").value_or(""));
  }
  EXPECT_EQ(remote_ids, std::vector<std::string>{one});

  // A folder that holds a split already: merged when the program starts.
  put_collection(kJournalEntries, R"([{"_id":"cccccccccccccccccccccccc","orgId":")" + org +
                                      R"(","sourceRef":"invoice:issued:F-9","memo":"first"},{"_id":"dddddddddddddddddddddddd","orgId":")" +
                                      org + R"(","sourceRef":"invoice:issued:F-9","memo":"second","version":1}])");
  ASSERT_TRUE(mend_natural_splits(app_.db_dir()));
  const json::array entries = collection_of_school(kJournalEntries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(text_member(entries.front(), "memo"), "second");
  EXPECT_EQ(id_member(entries.front(), "_id"), natural_record_id(company_, kJournalEntries, "invoice:issued:F-9"));
}

TEST_F(Devices, TheSchoolSettingsOfTwoDevicesKeepEveryTermEitherSawBegin) {
  run("database_sync_now_cmd");
  const fs::path second = device("-second", true);
  const std::string id = school_record_id(company_, kSchoolSettings);
  auto settings = [&](std::string_view terms, std::string_view currency, std::string_view updated) {
    return R"([{"_id":")" + id + R"(","orgId":")" + company_ + R"(","currency":")" + std::string(currency) +
           R"(","updatedAt":")" + std::string(updated) + R"(","termHistory":[)" + std::string(terms) + "]}]";
  };
  constexpr std::string_view kT1Early = R"({"_id":"2026-T1","startDate":"2026-01-12","begunAt":"2026-01-12T06:00:00.000Z"})";
  constexpr std::string_view kT1Late = R"({"_id":"2026-T1","startDate":"2026-01-12","begunAt":"2026-01-12T09:00:00.000Z"})";
  constexpr std::string_view kT2 = R"({"_id":"2026-T2","startDate":"2026-05-04","begunAt":"2026-05-04T07:00:00.000Z"})";
  put_collection(kSchoolSettings, settings(kT1Early, "ZAR", "2026-01-20T00:00:00.000Z"));
  on(second, [&] {
    put_collection(kSchoolSettings, settings(std::string(kT1Late) + "," + std::string(kT2), "USD", "2026-05-05T00:00:00.000Z"));
    return 0;
  });
  // The school's settings as stored, the synchronisation marks aside.
  auto stored = [&] {
    std::string text;
    for (const json::value& record : collection_of_school(kSchoolSettings)) text += canonical_content_text(record);
    return text;
  };
  for (int round = 0; round < 2; ++round) {
    run("database_sync_now_cmd");
    on(second, [&] { return run("database_sync_now_cmd"); });
  }
  const json::array here = collection_of_school(kSchoolSettings);
  ASSERT_EQ(here.size(), 1u);
  EXPECT_EQ(text_member(here.front(), "currency"), "USD");  // the later edit
  EXPECT_EQ(to_compact_json(here.front().at("termHistory")), "[" + std::string(kT1Early) + "," + std::string(kT2) + "]");
  EXPECT_EQ(on(second, stored), stored());
  // Settled: a further run on either changes nothing.
  const std::string settled = stored();
  run("database_sync_now_cmd");
  on(second, [&] { return run("database_sync_now_cmd"); });
  EXPECT_EQ(stored(), settled);
  EXPECT_EQ(on(second, stored), settled);
}

TEST_F(Devices, AMarkDeletedAndTakenAgainUnderItsIdStaysOnEveryDevice) {
  constexpr std::string_view kMark = R"({"entries":[{"studentId":"p1","date":"2026-03-02","classId":"1A","status":"late"}]})";
  add_pupil();
  run("database_sync_now_cmd");
  data("attendance_bulk_upsert_cmd", kMark);
  run("database_sync_now_cmd");
  const std::string id = id_member(collection_of_school(kSchoolAttendance).front(), "_id").value_or("");
  data("attendance_delete_cmd", R"({"recordId":")" + id + "\"}");
  run("database_sync_now_cmd");  // the deletion reaches the remote
  data("attendance_bulk_upsert_cmd", kMark);
  for (int round = 0; round < 2; ++round) run("database_sync_now_cmd");
  ASSERT_EQ(collection_of_school(kSchoolAttendance).size(), 1u);
  EXPECT_EQ(id_member(collection_of_school(kSchoolAttendance).front(), "_id"), id);
  const fs::path late = device("-late", false);
  on(late, [&] { return run("database_sync_now_cmd"); });
  EXPECT_EQ(on(late, [&] { return collection_of_school(kSchoolAttendance).size(); }), 1u);
}

TEST_F(Devices, DeletesAndMergedAwayIdsLeaveTheRemoteWhenSavesAreNotSentAtOnce) {
  save_settings(server_->uri(), R"("syncAfterSave":false)");
  const std::string klass =
      text_of(data("school_create_class_cmd", R"({"input":{"name":"G2","educationLevel":"primary"}})"), "_id");
  const std::string pupil = text_of(
      data("school_create_student_cmd", R"({"input":{"firstName":"P","lastName":"Q","classId":")" + klass + "\"}}"),
      "_id");
  const std::string graduate =
      text_of(data("graduation_create_cmd", R"({"input":{"studentId":")" + pupil + "\"}}"), "_id");
  const std::string mark = text_of(data("attendance_upsert_cmd", R"({"input":{"studentId":")" + pupil +
                                                                      R"(","classId":")" + klass +
                                                                      R"(","date":"2026-03-02","status":"present"}})"),
                                   "_id");
  run("database_sync_now_cmd");
  data("graduation_delete_cmd", R"({"recordId":")" + graduate + "\"}");
  data("attendance_delete_cmd", R"({"recordId":")" + mark + "\"}");
  data("school_delete_class_cmd", R"({"classId":")" + klass + "\"}");
  // A split an older build left, one copy of it on the remote: merged at start.
  const std::string split = "cccccccccccccccccccccccc";
  const std::string posting = R"({"_id":")" + split + R"(","orgId":")" + company_ + R"(","sourceRef":"invoice:issued:F-9"})";
  put_remote(kJournalEntries, posting);
  put_collection(kJournalEntries, "[" + posting + R"(,{"_id":"dddddddddddddddddddddddd","orgId":")" + company_ +
                                      R"(","sourceRef":"invoice:issued:F-9","version":1}])");
  ASSERT_TRUE(mend_natural_splits(app_.db_dir()));
  run("database_sync_now_cmd");
  EXPECT_EQ(run("database_sync_now_cmd").at("pulled"), 0);  // nothing comes back
  const auto remote_ids = [&](std::string_view collection) {
    std::vector<std::string> ids;
    for (const json::value& record : remote_documents(collection)) {
      if (id_member(record, "orgId") == company_) ids.push_back(id_member(record, "_id").value_or(""));
    }
    return ids;
  };
  EXPECT_TRUE(remote_ids(kSchoolGraduation).empty());
  EXPECT_TRUE(remote_ids(kSchoolAttendance).empty());
  for (const std::string& id : remote_ids(kSchoolClasses)) EXPECT_NE(id, klass);
  EXPECT_EQ(remote_ids(kJournalEntries),
            std::vector<std::string>{natural_record_id(company_, kJournalEntries, "invoice:issued:F-9")});
  const fs::path late = device("-late", false);
  on(late, [&] { return run("database_sync_now_cmd"); });
  EXPECT_EQ(on(late, [&] { return collection_of_school(kSchoolGraduation).size(); }), 0u);
  EXPECT_EQ(on(late, [&] { return collection_of_school(kSchoolAttendance).size(); }), 0u);
  EXPECT_EQ(on(late, [&] { return collection_of_school(kJournalEntries).size(); }), 1u);
}

// Two devices of a school whose class charges 1,000 a term, with Ann, who
// paid Term 3, and Ben, who owes it: on 18 December each device saves a
// calendar of its own (entries under ids of its own, as the pages make them),
// the second a little later, and Ben pays on each. After the runs both hold
// the same begun terms and read as one device that made both saves in turn.
struct TwoCalendarSaves {
  std::string here;   // the calendar saved here
  std::string there;  // the calendar saved there, after
  double ben_pays_here, ben_pays_there;
  double collected;                 // the current term's, on 18 December
  std::array<double, 3> outstanding;  // on 18 and 20 December and 11 January
};

class TwoDeviceCalendars : public Devices {
 protected:
  void read_as_one_device(const TwoCalendarSaves& saves);
  void move_to(int month, int day) {
    const int year = month == 12 ? 2026 : 2027;
    set_clock_offset_millis(0);
    set_clock_offset_millis(*first_millisecond_of({year, month, day}) + 10 * 3'600'000 - now_millis());
    sign_in("head@oak.example", "pw-owner");
  }
  void save_calendar(const std::string& entries) {
    data("school_update_settings_cmd", R"({"input":{"academicCalendar":[)" + entries + "]}}");
  }
  void pay(const std::string& pupil, double amount) {
    if (amount == 0) return;
    data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":)" + std::to_string(amount) +
                                                       R"(,"paymentType":"Tuition Fees","studentId":")" + pupil + "\"}}");
  }
  double stat(std::string_view figure) { return data("fees_get_stats_cmd").at(figure).to_number<double>(); }
  std::string term_history() { return to_compact_json(collection_of_school(kSchoolSettings).front().at("termHistory")); }
};

constexpr std::string_view kDecTerm3 = R"({"_id":"t3","name":"Term 3","startDate":"2026-09-07","endDate":"2026-12-31"})";
constexpr std::string_view kJanTerm1 = R"({"_id":"t1","name":"Term 1","startDate":"2027-01-11","endDate":"2027-04-02"})";
std::string with_exam(std::string_view id) {
  return std::string(kDecTerm3) + R"(,{"_id":")" + std::string(id) +
         R"(","name":"Exam","startDate":"2026-12-18","endDate":"2026-12-19"},)" + std::string(kJanTerm1);
}

void TwoDeviceCalendars::read_as_one_device(const TwoCalendarSaves& saves) {
  move_to(12, 18);
  save_calendar(std::string(kDecTerm3) + "," + std::string(kJanTerm1));
  const std::string klass = text_of(data("school_create_class_cmd", R"({"input":{"name":"G","feesPerTerm":1000}})"), "_id");
  const auto admit = [&](std::string_view name) {
    return text_of(data("school_create_student_cmd", R"({"input":{"firstName":")" + std::string(name) +
                                                         R"(","lastName":"T","classId":")" + klass + "\"}}"),
                   "_id");
  };
  const std::string ann = admit("Ann");
  const std::string ben = admit("Ben");
  pay(ann, 1000);
  run("database_sync_now_cmd");
  const fs::path second = device("-second", true);

  save_calendar(saves.here);
  pay(ben, saves.ben_pays_here);
  set_clock_offset_millis(clock_offset_millis() + 1'100);  // the other device's save is the later
  on(second, [&] {
    save_calendar(saves.there);
    pay(ben, saves.ben_pays_there);
    return 0;
  });
  for (int round = 0; round < 2; ++round) {
    run("database_sync_now_cmd");
    on(second, [&] { return run("database_sync_now_cmd"); });
  }
  EXPECT_EQ(on(second, [&] { return term_history(); }), term_history());
  EXPECT_NEAR(stat("collected"), saves.collected, 0.005);
  EXPECT_NEAR(on(second, [&] { return stat("collected"); }), saves.collected, 0.005);
  const std::array<std::pair<int, int>, 3> days = {{{12, 18}, {12, 20}, {1, 11}}};
  for (std::size_t at = 0; at < days.size(); ++at) {
    SCOPED_TRACE(std::to_string(days[at].first) + "-" + std::to_string(days[at].second));
    move_to(days[at].first, days[at].second);
    EXPECT_NEAR(stat("outstanding"), saves.outstanding[at], 0.005);
    EXPECT_NEAR(on(second, [&] { return stat("outstanding"); }), saves.outstanding[at], 0.005);
  }
}

// Each enters Exam on its first day: one term, charged once, and both
// devices' money filed under it.
TEST_F(TwoDeviceCalendars, TheSameTermEnteredOnBothIsOneTerm) {
  read_as_one_device({with_exam("exam-here"), with_exam("exam-there"), 500, 200, 700, {2300, 2300, 4300}});
}

// Brought in here, then a calendar without it saved there that day: taken
// out as if never begun, so not charged once it has ended.
TEST_F(TwoDeviceCalendars, ATermTheLaterSaveDroppedIsTakenOut) {
  read_as_one_device({with_exam("exam-here"),
                      std::string(kDecTerm3) + R"(,{"_id":"t1","name":"Term 1","startDate":"2027-01-12","endDate":"2027-04-02"})",
                      0, 0, 1000, {1000, 1000, 3000}});
}

using ImportedCopies = SchoolOwnerTest;

TEST_F(ImportedCopies, AnImportedCopyOfTheSchoolSettingsUnderAnotherIdIsOneRecordWithThem) {
  data("school_update_settings_cmd", R"({"input":{"currency":"ZAR"}})");
  data("database_import_local_cmd", R"({"payload":{"school_settings":[{"_id":"eeeeeeeeeeeeeeeeeeeeeeee","orgId":")" +
                                        company_ + R"(","currency":"USD","updatedAt":"2090-01-01T00:00:00.000Z"}]}})");
  const json::array settings = collection("school_settings");
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_EQ(text_of(settings.front(), "_id"), school_record_id(company_, kSchoolSettings));
  EXPECT_EQ(text_of(data("school_get_settings_cmd"), "currency"), "USD");
}

}  // namespace
}  // namespace oak::testing
