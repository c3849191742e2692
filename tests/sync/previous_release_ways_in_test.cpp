// The same records of the previous release give the same figures whichever
// way they come into a school that has been used here: a local import, a
// restore into the owner's school and a pull. Each way keeps the class and
// the pupil edited here (the previous release's older copies of them do not
// replace them) and brings the pupil that is new, upgraded: its enrolment
// history given, the term's class fee charged less its payment. The copies
// are the previous release's stored layout written by hand (no version, no
// print, never synced), which the print rule does not read as an older
// release's. A copy of that release that is the newer by the synchronisation
// rule replaces the record on a pull, and gets the upgrade again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "school/school_term/calendar_math.hpp"
#include "store/collection_names.hpp"
#include "support/folder_trials.hpp"
#include "support/school_figures.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

class PreviousReleaseWaysIn : public SyncServerTest {
 protected:
  void SetUp() override {
    SyncServerTest::SetUp();
    set_clock_offset_millis(*first_millisecond_of({2026, 10, 1}) + 10 * 3'600'000 - now_millis());
    sign_in("head@oak.example", "pw-owner");
    data("school_update_settings_cmd",
         R"({"input":{"academicCalendar":[{"_id":"now","name":"This term","startDate":"2026-09-01","endDate":"2026-12-31"}]}})");
    ada_ = create_pupil_of_class(300);
    class_ = text_of(collection(kSchoolStudents)[0], "classId");
    data("school_update_student_cmd", R"({"studentId":")" + ada_ + R"(","input":{"lastName":"Moyo-Banda"}})");
    run("database_sync_now_cmd");
    upgrade_data_folder(app_);
    trials_.keep(root_);
  }
  void TearDown() override {
    app_.data_root = root_;
    set_clock_offset_millis(0);
    SyncServerTest::TearDown();
  }

  // The previous release's copies: the class with its fee typed as 300 and
  // corrected to 500 in this term, Ada as she was, and Cid, new, who paid 50.
  json::value old_class() const {
    return json_of(R"({"_id":")" + class_ + R"(","orgId":")" + company_ +
                   R"(","name":"Form 1","feesPerTerm":500,"createdAt":"2026-08-20T10:00:00.000Z",)"
                   R"("updatedAt":"2026-09-15T09:05:00.000Z","feeHistory":[{"from":"","feesPerTerm":0},)"
                   R"({"from":"2026-09-15T09:00:00.000Z","feesPerTerm":300},)"
                   R"({"from":"2026-09-15T09:05:00.000Z","feesPerTerm":500}]})");
  }
  json::value old_pupil(std::string_view id, std::string_view name, std::string_view updated = "2026-09-02T09:00:00.000Z") const {
    return json_of(R"({"_id":")" + std::string(id) + R"(","orgId":")" + company_ + R"(","firstName":")" +
                   std::string(name) + R"(","lastName":"Old","classId":")" + class_ +
                   R"(","status":"active","createdAt":"2026-09-02T09:00:00.000Z","updatedAt":")" + std::string(updated) +
                   "\"}");
  }
  json::value old_payment() const {
    return json_of(R"({"_id":"p-old","orgId":")" + company_ +
                   R"(","type":"sale","isSchoolPayment":true,"paymentType":"Tuition Fees","studentId":"cid-old",)"
                   R"("amount":50,"schoolTermId":"now","termFeesTotal":300,"createdAt":"2026-09-20T09:00:00.000Z"})");
  }

  // What the school reads: its money figures, each pupil's term balance and
  // whether it has its enrolment history, and the class's fee.
  std::string reading() {
    std::string text = school_figures(app_, company_);
    for (const json::value& pupil : collection(kSchoolStudents)) {
      const std::string id = text_of(pupil, "_id");
      const json::value balance =
          data("school_get_student_term_fee_balance_cmd", R"({"studentId":")" + id + "\"}");
      text += id + " " + text_of(pupil, "lastName") + " owes " +
              cents_text(balance.at("remainingBalance").to_number<double>()) + " credit " +
              cents_text(balance.at("credit").to_number<double>()) +
              (pupil.as_object().contains("enrollmentHistory") ? "" : " without history") + "\n";
    }
    text += "class fee " + cents_text(collection(kSchoolClasses)[0].at("feesPerTerm").to_number<double>()) + "\n";
    return text;
  }

  std::string ada_;
  std::string class_;
  FolderTrials trials_;
};

TEST_F(PreviousReleaseWaysIn, EveryWayInGivesTheSameFigures) {
  const json::array classes{old_class()};
  const json::array pupils{old_pupil(ada_, "Ada"), old_pupil("cid-old", "Cid")};
  const json::array payments{old_payment()};
  struct Way {
    const char* name;
    std::function<void()> bring;
  };
  const std::vector<Way> ways = {
      {"import",
       [&] {
         data("database_import_local_cmd",
              to_compact_json(json::object{{"payload", json::object{{"school_classes", classes},
                                                                    {"school_students", pupils},
                                                                    {"cashier_transactions", payments}}}}));
       }},
      {"restore into the owner's school",
       [&] {
         const json::object files{{local_collection_file_name(kSchoolClasses), classes},
                                  {local_collection_file_name(kSchoolStudents), pupils},
                                  {local_collection_file_name(kCashierTransactions), payments}};
         data("backup_restore_server_cmd", to_compact_json(json::object{{"payload", json::object{{"files", files}}}}));
       }},
      {"pull",
       [&] {
         put_remote(kSchoolClasses, to_compact_json(classes[0]));
         for (const json::value& pupil : pupils) put_remote(kSchoolStudents, to_compact_json(pupil));
         put_remote(kCashierTransactions, to_compact_json(payments[0]));
         data("database_pull_cmd");
       }},
  };
  std::string first;
  for (const Way& way : ways) {
    app_.data_root = trials_.fresh();
    way.bring();
    const std::string read = reading();
    if (first.empty()) {
      first = read;
      EXPECT_NE(read.find(ada_ + " Moyo-Banda owes 30000 credit 0\n"), std::string::npos) << way.name << "\n" << read;
      EXPECT_NE(read.find("cid-old Old owes 25000 credit 0\n"), std::string::npos) << way.name << "\n" << read;
      EXPECT_NE(read.find("class fee 30000"), std::string::npos) << way.name << "\n" << read;
    }
    EXPECT_EQ(read, first) << way.name;
    expect_followed(app_, company_, way.name);
  }
}

// Ben, entered here and never changed since, and a copy of him the previous
// release wrote later: by the time it is the newer, so it replaces him, and
// he has his enrolment history again.
TEST_F(PreviousReleaseWaysIn, ANewerCopyOfThePreviousReleaseReplacesAPupilAndIsUpgraded) {
  app_.data_root = trials_.fresh();
  const std::string ben = text_of(
      data("school_create_student_cmd", R"({"input":{"firstName":"Ben","lastName":"Here","classId":")" + class_ + "\"}}"),
      "_id");
  put_remote(kSchoolStudents, to_compact_json(old_pupil(ben, "Ben", "2026-10-01T11:00:00.000Z")));
  data("database_pull_cmd");
  const std::string read = reading();
  EXPECT_NE(read.find(ben + " Old owes 30000 credit 0\n"), std::string::npos) << read;
  expect_followed(app_, company_, "after the pull");
}

// Ada's invoices as the previous release exported them, imported, then a
// payment typed on one and the other cancelled here: importing the same file
// again, however often, replaces neither, so both edits stand.
TEST_F(PreviousReleaseWaysIn, ImportingThePreviousReleasesFileAgainKeepsTheInvoicesEditedHere) {
  app_.data_root = trials_.fresh();
  const auto old_invoice = [&](std::string_view id, std::string_view type, std::string_view amount, std::string_view paid) {
    return json_of(R"({"_id":")" + std::string(id) + R"(","orgId":")" + company_ + R"(","studentId":")" + ada_ +
                   R"(","feeType":")" + std::string(type) + R"(","amount":)" + std::string(amount) + R"(,"paidAmount":)" +
                   std::string(paid) + R"(,"status":"pending","termId":"now","classId":")" + class_ +
                   R"(","createdAt":"2026-09-05T10:00:00.000Z","updatedAt":"2026-09-05T10:00:00.000Z"})");
  };
  const std::string file = to_compact_json(json::object{
      {"payload", json::object{{"school_fee_invoices", json::array{old_invoice("inv-old-1", "uniform", "450", "20"),
                                                                   old_invoice("inv-old-2", "transport", "200", "0")}}}}});
  ASSERT_EQ(data("database_import_local_cmd", file).at("added").to_number<int>(), 2);
  data("fees_update_invoice_cmd", R"({"invoiceId":"inv-old-1","input":{"paidAmount":120}})");
  data("fees_update_invoice_cmd", R"({"invoiceId":"inv-old-2","input":{"status":"cancelled"}})");
  const json::array edited = collection(kSchoolFeeInvoices);
  for (int again = 1; again <= 2; ++again) {
    const json::value answer = data("database_import_local_cmd", file);
    EXPECT_EQ(answer.at("replaced").to_number<int>(), 0) << again;
    EXPECT_EQ(answer.at("skipped").to_number<int>(), 2) << again;
    EXPECT_EQ(collection(kSchoolFeeInvoices), edited) << again;
  }
  for (const json::value& invoice : edited) {
    if (text_of(invoice, "_id") == "inv-old-1") {
      EXPECT_NEAR(invoice.at("paidAmount").to_number<double>(), 120, 1e-9);
    } else if (text_of(invoice, "_id") == "inv-old-2") {
      EXPECT_EQ(text_of(invoice, "status"), "cancelled");
    }
  }
}

}  // namespace
}  // namespace oak::testing
