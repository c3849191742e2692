// A school's own currency list against the real test server: pushed from one
// data folder and pulled into another of the same school, it arrives whole,
// each record under its own id, and converts as it did where it was made.
#include <algorithm>
#include <filesystem>

#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "json/json_members.hpp"
#include "money/exchange_rates.hpp"
#include "sync/engine/sync_run.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing {
namespace {

namespace fs = std::filesystem;

using SchoolCurrencySync = SyncServerTest;

bool has_twin_ids(const json::array& currencies) {
  std::vector<std::string> ids;
  for (const json::value& record : currencies) ids.push_back(id_member(record, "_id").value_or(""));
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
}

TEST_F(SchoolCurrencySync, ASchoolsListReachesItsSecondDeviceWhole) {
  data("currencies_create_currency_cmd", R"({"data":{"code":"ZWL","symbol":"Z$","decimals":2}})");
  data("currencies_update_exchange_rates_cmd", R"({"rates":{"EUR":0.92,"GBP":0.79,"ZAR":18.0,"ZWL":300}})");
  EXPECT_EQ(run("database_push_cmd").at("failed"), 0);

  // A second data folder of the school: the same database settings, nothing else.
  const fs::path second = root_.string() + "-device2";
  fs::remove_all(second);
  fs::create_directories(second / "db" / "starlingoak");
  ASSERT_TRUE(store_collection(second / "db" / "starlingoak", kDatabaseSettings, collection("database_settings")));
  auto pulled = run_sync(second, company_, SyncDirection::pull);
  ASSERT_TRUE(pulled) << pulled.error();
  auto arrived = load_collection(second / "db" / "starlingoak", kCurrencies);
  fs::remove_all(second);
  ASSERT_TRUE(arrived) << arrived.error();

  const json::array own = school_currency_records(*arrived, company_);
  std::vector<std::string> codes;
  for (const json::value& record : own) codes.emplace_back(record.at("code").as_string());
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"EUR", "GBP", "USD", "ZAR", "ZWL"}));
  EXPECT_EQ(rate_table_of(own), (RateTable{{"EUR", 0.92}, {"GBP", 0.79}, {"USD", 1}, {"ZAR", 18.0}, {"ZWL", 300}}));
  EXPECT_FALSE(has_twin_ids(*arrived));
  EXPECT_FALSE(has_twin_ids(collection("currencies")));
}

}  // namespace
}  // namespace oak::testing
