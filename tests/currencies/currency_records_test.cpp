// The shared currency list: seeding, reads, create, update and delete, each
// change of a record and of the rate table made in one write.
#include "currencies/currency_records.hpp"

#include <algorithm>

#include "currencies/twin_currency_ids.hpp"
#include "sync/engine/school_currency_list.hpp"
#include "money/exchange_rates.hpp"
#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "school/school_fixture.hpp"

namespace oak {
namespace {

// No school: the device's own list.
constexpr std::string_view kDevice = "";

using testing::keys_of;
using testing::parse;

// Keeps the order of the list, so a comparison checks the order of the records as well as which
// codes are there. Each record must hold its code as a string.
std::vector<std::string> codes_of(const json::array& currencies) {
  std::vector<std::string> codes;
  for (const auto& record : currencies) codes.emplace_back(record.at("code").as_string());
  return codes;
}

// Compares the table as text, so member order and number form count too: a seeded 1 and a
// rewritten 1.0 differ. Without a base record it gives a marker text, and the test fails on a
// plain mismatch instead of reading through a null pointer.
std::string stored_rates(const json::array& currencies) {
  const json::object* base = find_base_currency(currencies);
  return base != nullptr ? to_compact_json(base->at("exchangeRates").at("rates")) : "(no base)";
}

class CurrencyRecords : public testing::SchoolStoreTest {
 protected:
  // Looks the id up in the stored list, because the tests that seed the defaults cannot know the
  // ids beforehand. The first record with the code wins, and a code that is not stored gives an
  // empty string.
  std::string id_of(std::string_view code) {
    for (const auto& record : stored(kCurrencies)) {
      if (record.at("code").as_string() == code) return std::string(record.at("_id").as_string());
    }
    return "";
  }
};

// The first listing of an empty store writes the four defaults. The answer comes in code order,
// while the store keeps the seeding order with USD first, so the two are checked apart.
TEST_F(CurrencyRecords, AnEmptyListIsSeededOnceWithTheDefaults) {
  auto first = list_currencies(app_, kDevice);
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(codes_of(*first), (std::vector<std::string>{"EUR", "GBP", "USD", "ZAR"}));
  const json::array stored_list = stored(kCurrencies);
  EXPECT_EQ(codes_of(stored_list), (std::vector<std::string>{"USD", "EUR", "GBP", "ZAR"}));
  EXPECT_EQ(keys_of(stored_list[0]),
            (std::vector<std::string>{"_id", "code", "symbol", "decimals", "exchangeRates", "createdAt", "updatedAt"}));
  EXPECT_EQ(stored_list[1].at("symbol"), "\u20ac");
  EXPECT_EQ(stored_list[2].at("symbol"), "\u00a3");
  EXPECT_EQ(stored_list[3].at("decimals"), 2);
  EXPECT_EQ(to_compact_json(stored_list[0].at("exchangeRates").at("rates")),
            R"({"USD":1,"EUR":0.92,"GBP":0.79,"ZAR":18.5})");
  // The base record and its rate table carry the same time when both are made by the seeding.
  EXPECT_EQ(stored_list[0].at("exchangeRates").at("lastUpdated"), stored_list[0].at("createdAt"));

  // A list that has records is never completed again.
  ASSERT_TRUE(delete_currency(app_, kDevice, id_of("EUR")));
  auto second = list_currencies(app_, kDevice);
  ASSERT_TRUE(second);
  EXPECT_EQ(codes_of(*second), (std::vector<std::string>{"GBP", "USD", "ZAR"}));
}

// A lookup that finds nothing succeeds with a JSON null, so a caller has to test the value as well
// as the result.
TEST_F(CurrencyRecords, ReadsByIdAndByUpperCasedCode) {
  ASSERT_TRUE(ensure_default_currencies(app_));
  auto by_code = get_currency_by_code(app_, kDevice, "usd");
  ASSERT_TRUE(by_code);
  EXPECT_EQ(by_code->at("code"), "USD");
  // The code is upper-cased but not trimmed here: "usd" finds the record and " USD" does not,
  // unlike in create, where " zwl " becomes "ZWL".
  EXPECT_TRUE(get_currency_by_code(app_, kDevice, " USD")->is_null());
  auto by_id = get_currency(app_, kDevice, id_of("GBP"));
  ASSERT_TRUE(by_id);
  EXPECT_EQ(by_id->at("code"), "GBP");
  EXPECT_TRUE(get_currency(app_, kDevice, "unknown")->is_null());
}

TEST_F(CurrencyRecords, CreateTrimsTheCodeAndMakesUpNoRate) {
  ASSERT_TRUE(ensure_default_currencies(app_));
  // Decimals of -1 are taken and stored as given; create sets no lower bound at zero.
  auto created = create_currency(app_, kDevice, {.code = " zwl ", .symbol = "Z$", .decimals = -1});
  ASSERT_TRUE(created) << created.error();
  // The new record has no exchangeRates member, since the rate table lives in the base record
  // alone.
  EXPECT_EQ(keys_of(json::value(*created)),
            (std::vector<std::string>{"_id", "code", "symbol", "decimals", "createdAt", "updatedAt"}));
  EXPECT_EQ(created->at("code"), "ZWL");
  EXPECT_EQ(created->at("decimals"), -1);
  const json::array after = stored(kCurrencies);
  EXPECT_EQ(codes_of(after).back(), "ZWL");
  // ZWL gets no entry in the table. The four rates keep their values, but the table has been
  // written anew: in code order, with USD as 1.0 where the seeding wrote 1.
  EXPECT_EQ(stored_rates(after), R"({"EUR":0.92,"GBP":0.79,"USD":1.0,"ZAR":18.5})");
}

TEST_F(CurrencyRecords, CreateRefusesABlankTakenOrMisshapenCode) {
  ASSERT_TRUE(ensure_default_currencies(app_));
  const json::array before = stored(kCurrencies);
  // The code is trimmed and upper-cased before it is tested, so "  " counts as missing and both
  // "eur" and " EUR" meet the stored EUR. "X.Y" and "$AU" have the right length but not three
  // letters; "ZW" is too short.
  const struct {
    std::string_view code;
    std::string_view refusal;
  } cases[] = {
      {"  ", "Currency code is required"},
      {"eur", "Currency code already exists"},
      {" EUR", "Currency code already exists"},
      {"X.Y", "Currency code must be three letters"},
      {"$AU", "Currency code must be three letters"},
      {"ZW", "Currency code must be three letters"},
  };
  for (const auto& c : cases) {
    auto created = create_currency(app_, kDevice, {.code = std::string(c.code), .symbol = "x", .decimals = 2});
    ASSERT_FALSE(created) << c.code;
    EXPECT_EQ(created.error(), c.refusal) << c.code;
  }
  // Compares whole records, so even a changed updatedAt after a refusal would fail here.
  EXPECT_EQ(stored(kCurrencies), before);
}

// Create does not seed the four defaults: it stores ZWL and then appends a USD base. The table
// therefore holds rates for EUR, GBP and ZAR although the list has no records for them.
TEST_F(CurrencyRecords, CreateOnAnEmptyStoreAddsTheBaseWithTheDefaultRates) {
  ASSERT_TRUE(create_currency(app_, kDevice, {.code = "ZWL", .symbol = "Z$", .decimals = 2}));
  const json::array after = stored(kCurrencies);
  EXPECT_EQ(codes_of(after), (std::vector<std::string>{"ZWL", "USD"}));
  EXPECT_EQ(stored_rates(after), R"({"EUR":0.92,"GBP":0.79,"USD":1.0,"ZAR":18.5})");
}

TEST_F(CurrencyRecords, UpdateNeverChangesIdentityCodeOrRates) {
  ASSERT_TRUE(ensure_default_currencies(app_));
  const std::string usd = id_of("USD");
  const json::value before = *get_currency(app_, kDevice, usd);
  // The payload names four protected members beside two free ones. The protected ones are passed
  // over without an error, and symbol and name are still taken.
  auto updated = update_currency(app_, kDevice, usd, parse(R"({"_id":"x","code":"usd","createdAt":"then",
      "exchangeRates":{},"symbol":"US$","name":"Dollar"})"));
  ASSERT_TRUE(updated) << updated.error();
  EXPECT_EQ(updated->at("_id").as_string(), usd);
  EXPECT_EQ(updated->at("code"), "USD");
  EXPECT_EQ(updated->at("createdAt"), before.at("createdAt"));
  EXPECT_EQ(updated->at("exchangeRates"), before.at("exchangeRates"));
  EXPECT_EQ(updated->at("symbol"), "US$");
  EXPECT_EQ(updated->at("name"), "Dollar");
  // A member the record did not have goes after the existing ones, so the stored key order stays
  // stable.
  EXPECT_EQ(keys_of(*updated).back(), "name");

  auto bad = update_currency(app_, kDevice, usd, json::value(nullptr));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), "Invalid currency payload");
  // The same null payload is an error for a known id but a null answer for an unknown one, so the
  // record is looked up before the payload is judged.
  auto unknown = update_currency(app_, kDevice, "unknown", json::value(nullptr));
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown->is_null());
}

TEST_F(CurrencyRecords, DeleteKeepsTheBaseAndDropsTheRate) {
  ASSERT_TRUE(ensure_default_currencies(app_));
  // Delete has three outcomes: an error for the base, success holding false for an unknown id, and
  // success holding true for a removal. Testing only the result would take the second for the
  // third.
  auto base = delete_currency(app_, kDevice, id_of("USD"));
  ASSERT_FALSE(base);
  EXPECT_EQ(base.error(), "Cannot delete base currency (USD)");
  auto unknown = delete_currency(app_, kDevice, "unknown");
  ASSERT_TRUE(unknown);
  EXPECT_FALSE(*unknown);
  auto removed = delete_currency(app_, kDevice, id_of("ZAR"));
  ASSERT_TRUE(removed);
  EXPECT_TRUE(*removed);
  const json::array after = stored(kCurrencies);
  EXPECT_EQ(codes_of(after), (std::vector<std::string>{"USD", "EUR", "GBP"}));
  // The ZAR rate of 18.5 leaves the table together with its record; the other three stay.
  EXPECT_EQ(stored_rates(after), R"({"EUR":0.92,"GBP":0.79,"USD":1.0})");
}

TEST_F(CurrencyRecords, DeletingOneOfTwoSameCodeRecordsKeepsTheSurvivorsRate) {
  // Lists written before codes were unique may hold one code twice.
  seed(kCurrencies, R"([{"_id":"u","code":"USD","exchangeRates":{"base":"USD","rates":{"EUR":0.9,"USD":1}}},
                       {"_id":"e1","code":"EUR"},{"_id":"e2","code":"EUR"}])");
  // After e1 is gone, e2 still uses EUR, so the rate of 0.9 must stay. Dropping it by code alone
  // would leave the survivor without a rate.
  ASSERT_TRUE(delete_currency(app_, kDevice, "e1"));
  const json::array after = stored(kCurrencies);
  EXPECT_EQ(codes_of(after), (std::vector<std::string>{"USD", "EUR"}));
  EXPECT_EQ(stored_rates(after), R"({"EUR":0.9,"USD":1.0})");
}

// A folder written when a school's list copied the device's records under
// their ids, one school's list split in two besides: each school keeps one
// record of each code, the newest, under the id every device derives for it,
// with its rates; the device's records keep their ids; a second run changes
// nothing.
TEST_F(CurrencyRecords, TwinIdsAndSplitListsLeftByAnOlderBuildAreMended) {
  seed(kCurrencies, R"([{"_id":"d-usd","code":"USD","exchangeRates":{"rates":{"ZAR":18.5}}},
    {"_id":"d-zar","code":"ZAR"},
    {"_id":"d-usd","orgId":"org-a","code":"USD","exchangeRates":{"rates":{"ZAR":18.0,"ZWL":300}}},
    {"_id":"d-zar","orgId":"org-a","code":"ZAR","symbol":"R","updatedAt":"2025-01-01"},
    {"_id":"a-zwl","orgId":"org-a","code":"ZWL"},
    {"_id":"a-zar","orgId":"org-a","code":"ZAR","symbol":"R2","updatedAt":"2025-02-01"},
    {"_id":"d-usd","orgId":"org-b","code":"USD","exchangeRates":{"rates":{"ZAR":17.0}}}])");
  // The ids merged away that a device record holds too are never deleted.
  json::array merged = stored(kCurrencies);
  // Works on a copy, so the store is still as seeded for the mend below. The ids d-usd and d-zar
  // are also replaced in org-a's list, but the device's records hold them, so only a-zar and a-zwl
  // are reported.
  EXPECT_EQ(merge_school_currency_list(merged, "org-a").gone, (std::vector<std::string>{"a-zar", "a-zwl"}));
  ASSERT_TRUE(mend_twin_currency_ids(app_));
  const json::array mended = stored(kCurrencies);
  std::vector<std::string> ids;
  for (const json::value& record : mended) {
    const std::string id(record.at("_id").as_string());
    ids.push_back(id);
    if (const auto org = text_member(record, "orgId")) {
      EXPECT_EQ(id, school_currency_id(*org, text_member(record, "code").value_or(""))) << record;
    }
  }
  // Two device records, three for org-a, whose two ZAR records became one, and one for org-b make
  // six.
  EXPECT_EQ(ids.size(), 6u);
  EXPECT_EQ(ids[0], "d-usd");
  EXPECT_EQ(ids[1], "d-zar");
  // Sorting brings equal ids together, as adjacent_find sees neighbours only. It has to follow the
  // two checks by position above.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an _id held twice";
  // The record with symbol R2 was updated on 2025-02-01, a month after the one with R, so it is
  // the one kept.
  EXPECT_EQ(text_member(*get_currency_by_code(app_, "org-a", "ZAR"), "symbol"), "R2");
  EXPECT_EQ(*read_school_rate_table(app_, "org-a"), (RateTable{{"ZAR", 18.0}, {"ZWL", 300}}));
  EXPECT_EQ(*read_school_rate_table(app_, "org-b"), (RateTable{{"ZAR", 17.0}}));
  // org-c has no records of its own and reads the device's table, hence 18.5 and not another
  // school's 18.0 or 17.0.
  EXPECT_EQ(*read_school_rate_table(app_, "org-c"), (RateTable{{"ZAR", 18.5}}));
  ASSERT_TRUE(mend_twin_currency_ids(app_));
  EXPECT_EQ(stored(kCurrencies), mended);
}

TEST_F(CurrencyRecords, AnUnreadableListFailsAndStaysAsItIs) {
  damage(kCurrencies);
  EXPECT_FALSE(list_currencies(app_, kDevice));
  EXPECT_FALSE(create_currency(app_, kDevice, {.code = "ZWL", .symbol = "Z$", .decimals = 2}));
  EXPECT_FALSE(delete_currency(app_, kDevice, "x"));
  // The list still cannot be loaded, which shows that none of the calls above took it for an empty
  // one and wrote defaults over it.
  EXPECT_FALSE(load_collection(app_.db_dir(), kCurrencies));
}

}  // namespace
}  // namespace oak
