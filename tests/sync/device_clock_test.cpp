// Two devices of one school, one of them with its clock months off: an edit
// wins over the copy it was made from whatever the clocks say, a run that
// replaces a local record counts it as pulled and names it in the log, and a
// device whose clock is far from the server's says so in its log and status.
#include <gtest/gtest.h>

#include "core/clock.hpp"
#include "org_documents/org_documents.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

constexpr std::int64_t kSixMonthsMillis = 183LL * 24 * 3600 * 1000;

class DeviceClock : public SyncServerTest {
 protected:
  void TearDown() override {
    set_clock_offset_millis(0);
    SyncServerTest::TearDown();
  }
  // A full run of this device, outside the session (which a clock months
  // ahead would end).
  SyncRunResult sync_here() {
    auto result = run_sync(root_, company_, SyncDirection::full);
    EXPECT_TRUE(result) << result.error();
    return result ? *result : SyncRunResult{};
  }
};

std::string last_name(const json::array& documents, std::string_view id) {
  for (const auto& document : documents) {
    if (document.at("_id") == json::value(id)) return text_of(document, "lastName");
  }
  return "";
}

// An edit stamped by the device's clock, as the school's commands stamp one.
json::object edit(std::string_view last) { return {{"lastName", last}, {"updatedAt", now_iso_string()}}; }

// `member` of each entry of the device's log with `status`, newest first.
std::vector<std::string> logged(const std::filesystem::path& db_dir, std::string_view org_id,
                                std::string_view status, std::string_view member) {
  std::vector<std::string> texts;
  for (auto& entry : list_sync_logs(db_dir, org_id, 500)) {
    if (text_of(entry, "status") == status) texts.push_back(text_of(entry, member));
  }
  return texts;
}

// The ids the device's log names as replaced by their remote copies.
std::vector<std::string> replaced_ids(const std::filesystem::path& db_dir, std::string_view org_id) {
  return logged(db_dir, org_id, "replaced", "documentId");
}

TEST_F(DeviceClock, AnEditMadeWithAWrongClockKeepsAndALaterEditOnTheOtherDeviceKeepsToo) {
  for (const std::int64_t offset : {-kSixMonthsMillis, kSixMonthsMillis}) {
    SCOPED_TRACE(offset);
    const std::string id =
        text_of(data("school_create_student_cmd", R"({"input":{"firstName":"S","lastName":"Orig"}})"), "_id");
    run("database_sync_now_cmd");
    SecondDevice other(app_);
    other.run(company_);
    ASSERT_EQ(last_name(other.students(), id), "Orig");

    // This device's clock is wrong while it edits and syncs; the other holds
    // its untouched copy.
    set_clock_offset_millis(offset);
    ASSERT_TRUE(update_org_document(app_, kSchoolStudents, company_, id, edit("Here")));
    sync_here();
    set_clock_offset_millis(0);
    const json::value taken = other.run(company_);
    EXPECT_EQ(taken.at("pulled"), 1);
    EXPECT_EQ(replaced_ids(other.db_dir(), company_), (std::vector<std::string>{id}));
    EXPECT_EQ(sync_here().pulled, 0u);
    EXPECT_EQ(last_name(collection("school_students"), id), "Here");
    EXPECT_EQ(last_name(other.students(), id), "Here");

    // The other device edits it next, with a right clock.
    ASSERT_TRUE(update_org_document(other.app(), kSchoolStudents, company_, id, edit("There")));
    other.run(company_);
    set_clock_offset_millis(offset);
    const SyncRunResult result = sync_here();
    set_clock_offset_millis(0);
    EXPECT_EQ(result.pulled, 1u);
    EXPECT_EQ(result.failed, 0u);
    const std::vector<std::string> named = replaced_ids(app_.db_dir(), company_);
    EXPECT_EQ(std::count(named.begin(), named.end(), id), 1);
    EXPECT_EQ(last_name(collection("school_students"), id), "There");
    EXPECT_EQ(last_name(other.students(), id), "There");
    EXPECT_EQ(last_name(remote_documents("school_students"), id), "There");
  }
}

// The warnings of the device's log, newest first.
std::vector<std::string> clock_warnings(const std::filesystem::path& db_dir, std::string_view org_id) {
  return logged(db_dir, org_id, "warning", "error");
}

TEST_F(DeviceClock, ARunSaysHowFarTheDevicesClockIsFromTheServersAndTheStatusShowsIt) {
  struct Case {
    std::int64_t offset;
    std::string_view said;  // in the warning; empty for none
  };
  for (const Case& each : {Case{-kSixMonthsMillis, "is 183 days behind the server's"},
                           Case{2 * 3600 * 1000, "is 2 hours ahead of the server's"}, Case{30 * 1000, ""}}) {
    SCOPED_TRACE(each.offset);
    const std::size_t before = clock_warnings(app_.db_dir(), company_).size();
    set_clock_offset_millis(each.offset);
    sync_here();
    set_clock_offset_millis(0);
    const std::vector<std::string> warnings = clock_warnings(app_.db_dir(), company_);
    const json::object status = sync_status(root_, company_, true);
    const std::int64_t offset = status.at("clockOffsetMs").as_int64();
    EXPECT_NEAR(static_cast<double>(offset), static_cast<double>(each.offset), 60'000.0);
    EXPECT_FALSE(text_of(status, "serverTime").empty());
    if (each.said.empty()) {
      EXPECT_EQ(warnings.size(), before);
      EXPECT_TRUE(status.at("clockWarning").is_null());
      continue;
    }
    ASSERT_EQ(warnings.size(), before + 1);
    EXPECT_NE(warnings.front().find(each.said), std::string::npos) << warnings.front();
    EXPECT_EQ(status.at("clockWarning"), json::value(warnings.front()));
  }
}

}  // namespace
}  // namespace oak::testing
