// A school's own currency list against the real test server: pushed from one
// data folder and pulled into another of the same school, it arrives whole,
// each record under its own id, and converts as it did where it was made;
// two devices making their first change apart, and a list older builds split
// in two, end with one list that converts alike everywhere.
#include <algorithm>
#include <filesystem>

#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "json/json_members.hpp"
#include "currencies/currency_conversion.hpp"
#include "currencies/currency_records.hpp"
#include "currencies/twin_currency_ids.hpp"
#include "money/exchange_rates.hpp"
#include "sync/engine/school_currency_list.hpp"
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

// "CODE=id" of each record, by code; "*" stands for the id every device
// derives for the code.
std::vector<std::string> ids_of(const json::array& records, std::string_view org_id) {
  std::vector<std::string> ids;
  for (const json::value& record : records) {
    const std::string code(text_member(record, "code").value_or(""));
    const std::string id = id_member(record, "_id").value_or("");
    ids.push_back(code + "=" + (id == school_currency_id(org_id, code) ? std::string("*") : id));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// ids_of the school's list as it reads it.
std::vector<std::string> list_ids(const AppState& app, std::string_view org_id) {
  auto listed = list_currencies(app, org_id);
  EXPECT_TRUE(listed) << listed.error();
  return listed ? ids_of(*listed, org_id) : std::vector<std::string>();
}

const std::vector<std::string> kOneList = {"EUR=*", "GBP=*", "USD=*", "ZAR=*"};

json::value usd_to_zar(double zar) {
  return json::object{{"EUR", 0.92}, {"GBP", 0.79}, {"ZAR", zar}};
}

double ten_dollars_in_rand(const AppState& app, std::string_view org_id) {
  auto converted = convert_currency(app, org_id, 10, "USD", "ZAR");
  EXPECT_TRUE(converted) << converted.error();
  return converted ? converted->at("amount").to_number<double>() : 0;
}

TEST_F(SchoolCurrencySync, TwoDevicesMakingTheirFirstChangeApartEndWithOneListAndOneConversion) {
  run("database_sync_now_cmd");
  SecondDevice other(app_);
  fs::copy(app_.db_dir(), other.db_dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(update_exchange_rates(app_, company_, usd_to_zar(18.0), std::nullopt));
  ASSERT_TRUE(update_exchange_rates(other.app(), company_, usd_to_zar(19.0), std::nullopt));
  for (int round = 0; round < 2; ++round) {
    run("database_sync_now_cmd");
    other.run(company_);
  }
  EXPECT_EQ(list_ids(app_, company_), kOneList);
  EXPECT_EQ(list_ids(other.app(), company_), kOneList);
  const double here = ten_dollars_in_rand(app_, company_);
  EXPECT_NEAR(ten_dollars_in_rand(other.app(), company_), here, 1e-9);
  EXPECT_TRUE(std::abs(here - 180) < 1e-9 || std::abs(here - 190) < 1e-9) << here;

  ASSERT_TRUE(update_exchange_rates(app_, company_, usd_to_zar(20.0), std::nullopt));
  run("database_sync_now_cmd");
  other.run(company_);
  EXPECT_NEAR(ten_dollars_in_rand(other.app(), company_), 200, 1e-9);
  EXPECT_EQ(list_ids(other.app(), company_), kOneList);
}

// A school list as an older build made it: the four defaults under random
// ids, its base record carrying `zar` and stamped `updated`.
json::array older_school_list(std::string_view org_id, double zar, std::string_view updated) {
  json::array list = default_currencies(updated);
  for (json::value& record : list) {
    json::object& object = record.as_object();
    object["orgId"] = org_id;
    if (object.at("code") == "USD") {
      object["exchangeRates"] = exchange_rates_value(usd_to_zar(zar).as_object(), updated);
      object["exchangeRates"].as_object()["rates"].as_object()["USD"] = 1;
    }
  }
  return list;
}

TEST_F(SchoolCurrencySync, AListAlreadySplitIsMergedByCodeAtStartAndInTheRun) {
  // This folder holds one list of the school; the remote another, that a
  // second device of an older build pushed later.
  const std::string january = "2025-01-01T00:00:00.000Z";
  const std::string february = "2025-02-01T00:00:00.000Z";
  ASSERT_TRUE(store_collection(app_.db_dir(), kCurrencies, older_school_list(company_, 21, january)));
  for (const json::value& record : older_school_list(company_, 17, february)) {
    put_remote(kCurrencies, to_compact_json(record));
  }
  ASSERT_TRUE(mend_twin_currency_ids(app_));  // start-up
  EXPECT_EQ(list_ids(app_, company_), kOneList);

  run("database_sync_now_cmd");  // brings the other list, merged at once
  EXPECT_EQ(list_ids(app_, company_), kOneList);
  EXPECT_NEAR(ten_dollars_in_rand(app_, company_), 170, 1e-9);
  run("database_sync_now_cmd");  // sends the deletes of the ids merged away
  EXPECT_EQ(ids_of(school_currency_records(remote_documents(kCurrencies), company_), company_), kOneList);

  SecondDevice other(app_);
  other.run(company_);
  EXPECT_EQ(list_ids(other.app(), company_), kOneList);
  EXPECT_NEAR(ten_dollars_in_rand(other.app(), company_), 170, 1e-9);
  EXPECT_EQ(list_ids(app_, company_), kOneList);
}

TEST_F(SchoolCurrencySync, TwoFoldersOfAnOlderBuildUpgradedApartEndWithOneList) {
  // Each device made the school's list on its own, under random ids, and
  // neither has synced since.
  SecondDevice other(app_);
  ASSERT_TRUE(store_collection(app_.db_dir(), kCurrencies, older_school_list(company_, 21, "2025-01-01T00:00:00Z")));
  ASSERT_TRUE(store_collection(other.db_dir(), kCurrencies, older_school_list(company_, 17, "2025-02-01T00:00:00Z")));
  ASSERT_TRUE(mend_twin_currency_ids(app_));  // each one's start-up
  ASSERT_TRUE(mend_twin_currency_ids(other.app()));
  for (int round = 0; round < 2; ++round) {
    run("database_sync_now_cmd");
    other.run(company_);
  }
  EXPECT_EQ(list_ids(app_, company_), kOneList);
  EXPECT_EQ(list_ids(other.app(), company_), kOneList);
  EXPECT_NEAR(ten_dollars_in_rand(app_, company_), 170, 1e-9);
  EXPECT_NEAR(ten_dollars_in_rand(other.app(), company_), 170, 1e-9);
}

}  // namespace
}  // namespace oak::testing
