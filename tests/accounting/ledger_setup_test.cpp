// Seeding of the chart and settings: once per organisation, the eleven
// accounts in code order, integers where the settings hold whole numbers, a
// partial chart left alone, and the posting gate's reading of the flag.
#include "accounting/accounting_setup.hpp"

#include <thread>
#include <vector>

#include "json/json_writer.hpp"
#include "school/school_fixture.hpp"

namespace oak {
namespace {

using testing::keys_of;
using testing::parse;

// These tests call the setup directly, without a command, and then read the stored collections.
class LedgerSetup : public testing::SchoolStoreTest {
 protected:
  // Codes are returned in stored order, unsorted, so comparing the list also checks the order of
  // seeding.
  std::vector<std::string> codes_of(std::string_view org) {
    std::vector<std::string> codes;
    for (const auto& account : stored("chart_of_accounts")) {
      if (account.at("orgId").as_string() == org) codes.emplace_back(account.at("code").as_string());
    }
    return codes;
  }
};

TEST_F(LedgerSetup, SeedsElevenAccountsAndTheSettingsOnce) {
  ensure_accounting_setup(app_, "org1");
  // The second call must find the chart and settings in place and add nothing.
  ensure_accounting_setup(app_, "org1");
  EXPECT_EQ(codes_of("org1"), (std::vector<std::string>{"1000", "1010", "1100", "2000", "2100", "3000", "4000", "4100",
                                                        "4200", "5000", "5100"}));
  const json::array chart = stored("chart_of_accounts");
  // Index 8 is account 4200, the ninth code in the list above.
  EXPECT_EQ(keys_of(chart[8]),
            (std::vector<std::string>{"code", "name", "type", "enabled", "system", "orgId", "_id", "createdAt"}));
  EXPECT_EQ(chart[8].at("name"), "Other income");
  EXPECT_EQ(chart[8].at("type"), "revenue");

  const json::array settings = stored("accounting_settings");
  ASSERT_EQ(settings.size(), 1u);
  const json::object& stored_record = settings[0].as_object();
  EXPECT_EQ(keys_of(stored_record), (std::vector<std::string>{"orgId", "basis", "fiscalYearStartMonth", "autoPostFromOps",
                                                       "cashOpeningBalance", "bankOpeningBalance", "seededAt", "_id",
                                                       "createdAt"}));
  // The id and the two times differ from run to run and are left out. Comparing the rest as text
  // tells 0 from 0.0, which a numeric comparison would not.
  json::object record;
  for (const auto& member : stored_record) {
    if (member.key() != "seededAt" && member.key() != "_id" && member.key() != "createdAt") {
      record[member.key()] = member.value();
    }
  }
  EXPECT_EQ(to_compact_json(record),
            R"({"orgId":"org1","basis":"hybrid","fiscalYearStartMonth":1,"autoPostFromOps":true,)"
            R"("cashOpeningBalance":0,"bankOpeningBalance":0})");
}

TEST_F(LedgerSetup, EachOrganisationGetsItsOwnAndAPartialChartStaysAsItIs) {
  // One account of any code is enough for org1's chart to count as present. Its settings are still
  // missing and do get seeded, hence two settings records at the end.
  seed("chart_of_accounts", R"([{"_id":"x","orgId":"org1","code":"9999"}])");
  ensure_accounting_setup(app_, "org1");
  ensure_accounting_setup(app_, "org2");
  EXPECT_EQ(codes_of("org1"), std::vector<std::string>{"9999"});
  EXPECT_EQ(codes_of("org2").size(), 11u);
  EXPECT_EQ(stored("accounting_settings").size(), 2u);
}

TEST_F(LedgerSetup, TwoFirstCallsAtOnceSeedOnce) {
  std::vector<std::thread> callers;
  // The check for an existing chart and the seeding must act as one step, or two threads could
  // both find it missing and store 22 accounts.
  for (int i = 0; i < 4; ++i) callers.emplace_back([&] { ensure_accounting_setup(app_, "org1"); });
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(codes_of("org1").size(), 11u);
  EXPECT_EQ(stored("accounting_settings").size(), 1u);
}

TEST_F(LedgerSetup, AnUnreadableChartIsNeverOverwritten) {
  damage("chart_of_accounts");
  ensure_accounting_setup(app_, "org1");
  EXPECT_FALSE(load_collection(app_.db_dir(), "chart_of_accounts"));
  // Chart and settings are seeded independently: a chart that cannot be read is left as it is and
  // does not stop the settings.
  EXPECT_EQ(stored("accounting_settings").size(), 1u);
}

TEST_F(LedgerSetup, OnlyTheBooleanFalseTurnsPostingOff) {
  // Each member text ends with its own comma because it is placed before _id; the empty one stands
  // for a record without the flag.
  const std::pair<const char*, bool> cases[] = {
      {R"("autoPostFromOps":false,)", false}, {R"("autoPostFromOps":true,)", true},
      {R"("autoPostFromOps":"false",)", true}, {R"("autoPostFromOps":null,)", true},
      {R"("autoPostFromOps":0,)", true},       {"", true},
  };
  for (const auto& [member, expected] : cases) {
    // A second record for the same organisation always says false, so the cases expecting true
    // also prove that the first record decides, even when its flag is missing.
    seed("accounting_settings", std::string(R"([{)") + member + R"("_id":"s","orgId":"org1"},)" +
                                    R"({"_id":"t","orgId":"org1","autoPostFromOps":false}])");
    EXPECT_EQ(auto_post_enabled(app_, "org1"), expected) << member;
  }
  damage("accounting_settings");
  // Settings that cannot be read leave posting on, the same as a missing flag.
  EXPECT_TRUE(auto_post_enabled(app_, "org1"));
}

}  // namespace
}  // namespace oak
