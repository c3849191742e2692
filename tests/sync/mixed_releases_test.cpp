// A device of the previous release beside an upgraded one: the previous
// release orders two copies by their time first and never raises `version`,
// so with its clock ahead it keeps a copy the upgraded device's version rule
// would replace. The upgraded device judges such a pair by the older rule,
// and the two settle on one copy instead of writing it back and forth on
// every run.
#include <gtest/gtest.h>

#include "core/clock.hpp"
#include "core/natural_ids.hpp"
#include "store/change_versions.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

// The previous release's device, holding one record of the school's students.
class PreviousReleaseDevice {
 public:
  explicit PreviousReleaseDevice(json::value copy) : copy_(std::move(copy)) {}

  // An edit as that release makes it: a new time, the version left as it is.
  void edit(std::string_view name, std::string_view updated_at) {
    copy_.as_object()["firstName"] = name;
    copy_.as_object()["updatedAt"] = updated_at;
  }
  // Its run: the later time, then the greater version, then the content
  // keeps; its own copy goes out stamped when it wins. Answers whether it
  // pushed.
  bool run(const json::value& remote, const std::function<void(const json::value&)>& push) {
    if (same_record(copy_, remote)) return false;
    const std::string mine = time_of(copy_), theirs = time_of(remote);
    const bool mine_wins = mine != theirs ? mine > theirs : record_version(copy_) > record_version(remote);
    copy_ = stamped(mine_wins ? copy_ : remote);
    if (mine_wins) push(copy_);
    return mine_wins;
  }
  std::string name() const { return text_of(copy_, "firstName"); }

 private:
  static std::string time_of(const json::value& copy) { return text_of(copy, "updatedAt"); }
  static json::value stamped(json::value copy) {
    copy.as_object()["syncStatus"] = "synced";
    copy.as_object()["lastSyncedAt"] = now_iso_string();
    return copy;
  }
  json::value copy_;
};

using MixedReleases = SyncServerTest;

TEST_F(MixedReleases, AnUpgradedDeviceAndOneOfThePreviousReleaseSettleOnOneCopy) {
  const std::string id =
      text_of(data("school_create_student_cmd", R"({"input":{"firstName":"Orig","lastName":"S"}})"), "_id");
  data("school_update_student_cmd", R"({"studentId":")" + id + R"(","input":{"lastName":"T"}})");
  run("database_sync_now_cmd");
  auto remote_copy = [&] {
    for (const auto& document : remote_documents("school_students")) {
      if (document.at("_id") == json::value(id)) return json::value(document);
    }
    return json::value();
  };
  PreviousReleaseDevice older(remote_copy());
  auto push_older = [&](const json::value& copy) { put_remote("school_students", to_compact_json(copy)); };

  // Its clock is a year ahead when it edits; the upgraded device edits after
  // it, which raises the version past the copy both started from.
  older.edit("Older", "2099-01-01T00:00:00.000Z");
  data("school_update_student_cmd", R"({"studentId":")" + id + R"(","input":{"firstName":"Upgraded"}})");
  std::vector<std::string> writes;
  for (int round = 0; round < 3; ++round) {
    const json::value result = run("database_sync_now_cmd");
    const bool older_pushed = older.run(remote_copy(), push_older);
    writes.push_back(to_compact_json(result.at("pushed")) + "/" + (older_pushed ? "1" : "0"));
  }
  // Both settle on the older release's copy, the later by its clock, and
  // then neither writes again.
  EXPECT_EQ(writes.back(), "0/0") << ::testing::PrintToString(writes);
  EXPECT_EQ(older.name(), "Older");
  EXPECT_EQ(by_id_name(collection("school_students"), id), "Older");
  EXPECT_EQ(by_id_name(remote_documents("school_students"), id), "Older");
  const json::value again = run("database_sync_now_cmd");
  EXPECT_EQ(again.at("pushed"), 0);
  EXPECT_EQ(again.at("pulled"), 0);
}

// A register mark of one pupil, day and class taken on a device of the
// previous release (which keys a mark by its class) and here: both devices
// of this build and the remote end with the one mark, the later, under the
// id both releases give it, and no delete of it is ever recorded.
TEST_F(MixedReleases, AMarkTakenOnThePreviousReleaseAndHereIsOneMarkTheLaterKept) {
  const std::string pupil = create_pupil_of_class(0);
  const std::string klass = text_of(collection("school_students").at(0), "classId");
  run("database_sync_now_cmd");
  SecondDevice laptop(app_);
  laptop.run(company_);
  const struct {
    std::string_view date;
    bool older_first;  // whether the previous release marked before this build
    std::string_view later;
  } cases[] = {{"2027-01-11", true, "late"}, {"2027-01-12", false, "absent"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.date));
    const json::object key{{"studentId", pupil}, {"date", each.date}, {"classId", klass}};
    const std::string id = natural_id_of(kSchoolAttendance, key, company_).value();
    // The previous release's mark, as it writes one: no version, no `changedAt`.
    const auto older_marks = [&](std::string_view status, std::string_view at) {
      put_remote(kSchoolAttendance, R"({"_id":")" + id + R"(","orgId":")" + company_ + R"(","studentId":")" + pupil +
                                        R"(","classId":")" + klass + R"(","date":")" + std::string(each.date) +
                                        R"(","status":")" + std::string(status) + R"(","method":"manual","createdAt":")" +
                                        std::string(at) + R"("})");
    };
    const auto here_marks = [&](std::string_view status) {
      data("attendance_upsert_cmd", R"({"input":{"studentId":")" + pupil + R"(","classId":")" + klass +
                                        R"(","date":")" + std::string(each.date) + R"(","status":")" +
                                        std::string(status) + R"("}})");
    };
    if (each.older_first) {
      older_marks("present", "2000-01-01T00:00:00.000Z");
      here_marks("late");
    } else {
      here_marks("present");
      older_marks("absent", "2099-01-01T00:00:00.000Z");
    }
    for (int round = 0; round < 3; ++round) {
      run("database_sync_now_cmd");
      laptop.run(company_);
    }
    for (const json::array& marks : {collection(kSchoolAttendance), *load_collection(laptop.db_dir(), kSchoolAttendance),
                                     remote_documents(kSchoolAttendance)}) {
      std::vector<std::string> of_the_day;  // "<id> <status>"
      for (const json::value& mark : marks) {
        if (text_of(mark, "date") == each.date) of_the_day.push_back(text_of(mark, "_id") + " " + text_of(mark, "status"));
      }
      EXPECT_EQ(of_the_day, std::vector<std::string>{id + " " + std::string(each.later)});
    }
    for (const json::value& deletion : remote_documents("sync_deletions")) {
      EXPECT_NE(text_of(deletion, "documentId"), id) << "the mark's own id deleted";
    }
  }
}

// An invoice a device of the previous release changed after the upgraded
// one wrote it: that release types a paid amount as the invoice's whole, and
// its till moves the paid amount and `settledAmount` together. The upgraded
// device reads what was typed there, and only that, as typed money.
TEST_F(MixedReleases, APaidAmountTypedOnThePreviousReleaseCountsOnceHere) {
  const struct {
    const char* what;
    double paid_here;   // a sale on the upgraded device first
    double typed_there;  // the paid amount typed there, or below 0: its till's 200
    double owed;
  } cases[] = {
      {"typed on an invoice nothing was paid into", 0, 300, 1000},
      {"typed as the whole beside money paid here", 1100, 300, 0},
      {"its till's money is no typed money", 0, -1, 1300},
  };
  const std::int64_t start = clock_offset_millis();
  std::int64_t minutes = 0;
  const auto later = [&] { set_clock_offset_millis(start + ++minutes * 60'000); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pupil = create_pupil_of_class(1000);
    const std::string invoice = text_of(
        data("fees_create_invoice_cmd",
             R"({"input":{"studentId":")" + pupil + R"(","feeType":"misc","amount":300,"dueDate":"2030-01-01"}})"),
        "_id");
    if (c.paid_here > 0) {
      data("finance_create_cashier_transaction_cmd",
           R"({"data":{"type":"sale","amount":)" + std::to_string(c.paid_here) +
               R"(,"paymentType":"Tuition Fees","studentId":")" + pupil + R"("}})");
    }
    run("database_sync_now_cmd");
    json::value copy;
    for (const auto& document : remote_documents("school_fee_invoices")) {
      if (document.at("_id") == json::value(invoice)) copy = document;
    }
    ASSERT_TRUE(copy.is_object());
    // Its edit, as that release makes it: a later time, the version as it is.
    later();
    json::object& older = copy.as_object();
    const double paid = older.at("paidAmount").to_number<double>();
    if (c.typed_there >= 0) {
      older["paidAmount"] = c.typed_there;
    } else {
      older["paidAmount"] = paid + 200;
      older["settledAmount"] = older.at("settledAmount").to_number<double>() + 200;
    }
    older["updatedAt"] = now_iso_string();
    older["lastSyncedAt"] = now_iso_string();
    put_remote("school_fee_invoices", to_compact_json(copy));
    later();
    run("database_sync_now_cmd");
    const json::value balance =
        data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + pupil + R"("})");
    EXPECT_NEAR(balance.at("remainingBalance").to_number<double>(), c.owed, 0.005);
  }
  set_clock_offset_millis(start);
}

}  // namespace
}  // namespace oak::testing
