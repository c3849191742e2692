// The rate table: its stored form, its reading for other areas, the rates
// query and update, and conversion through US dollars.
#include "money/exchange_rates.hpp"

#include <cmath>

#include "currencies/currency_conversion.hpp"
#include "currencies/currency_records.hpp"
#include "json/json_writer.hpp"
#include "school/school_fixture.hpp"

namespace oak {
namespace {

// No school: the device's own list.
constexpr std::string_view kDeviceList = "";

using testing::parse;

class ExchangeRates : public testing::SchoolStoreTest {
 protected:
  std::string base_rates() {
    // The array is held in a local because the base pointer refers to a record inside it and is
    // read on the next line.
    const json::array currencies = stored(kCurrencies);
    const json::object* base = find_base_currency(currencies);
    return base != nullptr ? to_compact_json(base->at("exchangeRates").at("rates")) : "(no base)";
  }
};

TEST_F(ExchangeRates, TheTableAsJsonIsInCodeOrder) {
  // The entries are given as ZAR, EUR, USD and come out sorted by code, with every rate written as
  // a double, so 1 reads 1.0.
  EXPECT_EQ(to_compact_json(json::value(rate_table_to_json({{"ZAR", 18.5}, {"EUR", 0.92}, {"USD", 1}}))),
            R"({"EUR":0.92,"USD":1.0,"ZAR":18.5})");
  EXPECT_EQ(to_compact_json(json::value(rate_table_to_json({}))), "{}");
  // JSON has no NaN, so such a rate is written as null and its code stays visible.
  EXPECT_EQ(to_compact_json(json::value(rate_table_to_json({{"XXX", std::nan("")}}))), R"({"XXX":null})");
  // The defaults are a JSON object of their own, not a sorted table: USD comes first and is the
  // integer 1.
  EXPECT_EQ(to_compact_json(json::value(default_exchange_rates())), R"({"USD":1,"EUR":0.92,"GBP":0.79,"ZAR":18.5})");
}

TEST_F(ExchangeRates, OtherAreasReadTheStoredTableOrTheDefaults) {
  const RateTable defaults{{"EUR", 0.92}, {"GBP", 0.79}, {"USD", 1}, {"ZAR", 18.5}};
  EXPECT_EQ(*read_school_rate_table(app_, "org-a"), defaults);  // nothing stored
  // Only the exact code "USD" marks the base, so the lower-case record is passed over, and of the
  // two that match the first one counts.
  seed(kCurrencies, R"([{"code":"usd","exchangeRates":{"rates":{"EUR":2}}},
                       {"code":"USD","exchangeRates":{"rates":{"eur":0.5,"ZAR":"18","GBP":1}}},
                       {"code":"USD","exchangeRates":{"rates":{"EUR":3}}}])");
  // Reading neither upper-cases codes nor parses text: "eur" stays as it is, and the string "18"
  // becomes 0 instead of 18 or a missing entry.
  EXPECT_EQ(*read_school_rate_table(app_, "org-a"), (RateTable{{"GBP", 1}, {"ZAR", 0}, {"eur", 0.5}}));
  seed(kCurrencies, R"([{"code":"USD","exchangeRates":{"rates":{}}}])");
  // For this reader an empty table counts as none and the defaults take its place; the rates query
  // further down answers the same stored table as {}.
  EXPECT_EQ(*read_school_rate_table(app_, "org-a"), defaults);
  // An unreadable table is never taken for the defaults.
  damage(kCurrencies);
  EXPECT_FALSE(read_school_rate_table(app_, "org-a"));
}

TEST_F(ExchangeRates, TheQueryAnswersWhatIsStored) {
  // On an empty store the query seeds the list first, so lastUpdated is a real time and not null.
  auto seeded = get_usd_exchange_rates(app_, kDeviceList);
  ASSERT_TRUE(seeded) << seeded.error();
  EXPECT_EQ(to_compact_json(seeded->at("rates")), R"({"USD":1,"EUR":0.92,"GBP":0.79,"ZAR":18.5})");
  EXPECT_TRUE(seeded->at("lastUpdated").is_string());
  seed(kCurrencies, R"([{"_id":"u","code":"USD"}])");
  // A base record without a table is answered with the default rates, and the null lastUpdated
  // tells the caller that they were never stored.
  auto bare = get_usd_exchange_rates(app_, kDeviceList);
  ASSERT_TRUE(bare);
  EXPECT_EQ(to_compact_json(json::value(*bare)), R"({"rates":{"USD":1,"EUR":0.92,"GBP":0.79,"ZAR":18.5},"lastUpdated":null})");
  seed(kCurrencies, R"([{"_id":"u","code":"USD","exchangeRates":{"rates":{},"lastUpdated":"then"}}])");
  EXPECT_EQ(to_compact_json(json::value(*get_usd_exchange_rates(app_, kDeviceList))), R"({"rates":{},"lastUpdated":"then"})");
}

TEST_F(ExchangeRates, AnUpdateReplacesTheTable) {
  struct Case {
    const char* rates;
    const char* stored;
  };
  // Codes are upper-cased, so "eur" and "EUR" become one entry and the later 0.95 wins. USD is
  // stored as 1 whatever was sent, 2 or nothing at all.
  const Case cases[] = {
      {R"({"eur":0.9,"EUR":0.95})", R"({"EUR":0.95,"USD":1.0})"},
      {R"({"USD":2,"GBP":0.8})", R"({"USD":1.0,"GBP":0.8})"},
      {"{}", R"({"USD":1.0})"},
  };
  // The rows run on the same store one after another. EUR from the first row is missing after the
  // second, which shows that an update replaces the table and does not merge into it.
  for (const auto& c : cases) {
    auto updated = update_exchange_rates(app_, kDeviceList, parse(c.rates), std::nullopt);
    ASSERT_TRUE(updated) << updated.error();
    EXPECT_EQ(updated->at("code"), "USD");
    EXPECT_EQ(updated->at("exchangeRates").at("base"), "USD");
    EXPECT_EQ(base_rates(), c.stored) << c.rates;
  }
  // The four defaults were seeded first, and stay.
  EXPECT_EQ(stored(kCurrencies).size(), 4u);
  // {USD 1} is a table: it is not replaced by the defaults.
  EXPECT_EQ(*read_school_rate_table(app_, "org-a"), (RateTable{{"USD", 1}}));
}

// A table replaced by anything but an object of codes to usable numbers would
// count every amount in it at par or as nothing: refused, naming the code.
TEST_F(ExchangeRates, AnUpdateRefusesWhatIsNoTableOfUsableRatesAndStoresNothing) {
  // Stores a good table first, so that the comparison at the end has real rates to lose.
  ASSERT_TRUE(update_exchange_rates(app_, kDeviceList, parse(R"({"EUR":0.9,"ZAR":18.5})"), std::nullopt));
  const json::array before = stored(kCurrencies);
  const std::string not_a_table = "Exchange rates must be an object of currency codes to numbers";
  struct Case {
    json::value rates;
    std::string refusal;
  };
  // The refusal names the code in upper case even when "eur" was sent. A USD rate of -1 is refused
  // although USD is stored as 1 in any case. The two extreme rates are above 0 but fail the later
  // test of use: 1 / 5e-324, for one, is too large for a double and becomes infinite.
  const Case cases[] = {
      {parse("[1,2]"), not_a_table},
      {parse(R"("EUR=0.9")"), not_a_table},
      {parse("18.5"), not_a_table},
      {json::value(nullptr), not_a_table},
      {parse(R"({"ZAR":18.5,"eur":0})"), "Exchange rate for EUR must be a number above 0"},
      {parse(R"({"EUR":-1})"), "Exchange rate for EUR must be a number above 0"},
      {parse(R"({"EUR":"0.9"})"), "Exchange rate for EUR must be a number above 0"},
      {parse(R"({"EUR":null})"), "Exchange rate for EUR must be a number above 0"},
      {parse(R"({"USD":-1,"EUR":0.9})"), "Exchange rate for USD must be a number above 0"},
      {json::object{{"EUR", std::nan("")}}, "Exchange rate for EUR must be a number above 0"},
      {parse(R"({"EUR":5e-324})"),
       "Exchange rate for EUR is not usable: 5e-324 converts amounts to 0 or beyond any figure"},
      {parse(R"({"EUR":1e300})"),
       "Exchange rate for EUR is not usable: 1e+300 converts amounts to 0 or beyond any figure"},
      {parse(R"({"EUR":0.9,"":1})"), R"(Exchange rate currency is not a currency code: "")"},
      {parse(R"({" ":1})"), R"(Exchange rate currency is not a currency code: " ")"},
      // A code is three letters: the remote database refuses "." and a
      // leading "$" in a member name, and the rates must travel.
      {parse(R"({"EUR":0.9,"X.Y":1})"), R"(Exchange rate currency is not a currency code: "X.Y")"},
      {parse(R"({"$AU":1})"), R"(Exchange rate currency is not a currency code: "$AU")"},
      {parse(R"({"ZA":1})"), R"(Exchange rate currency is not a currency code: "ZA")"},
      {parse(R"({"EURO":1})"), R"(Exchange rate currency is not a currency code: "EURO")"},
  };
  for (const Case& c : cases) {
    auto refused = update_exchange_rates(app_, kDeviceList, c.rates, std::nullopt);
    ASSERT_FALSE(refused) << to_compact_json(c.rates);
    EXPECT_EQ(refused.error(), c.refusal) << to_compact_json(c.rates);
  }
  EXPECT_EQ(stored(kCurrencies), before);
}

TEST_F(ExchangeRates, AnUpdateWithAnotherBaseStoresNothing) {
  // The base is trimmed and its case ignored, so " usd " is accepted.
  ASSERT_TRUE(update_exchange_rates(app_, kDeviceList, parse(R"({"EUR":0.9})"), std::string_view(" usd ")));
  const json::array before = stored(kCurrencies);
  // The table itself is valid here, so the refusal can only come from the base.
  auto refused = update_exchange_rates(app_, kDeviceList, parse(R"({"EUR":1})"), std::string_view(" gbp "));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Base currency must be USD");
  EXPECT_EQ(stored(kCurrencies), before);
}

TEST_F(ExchangeRates, AnUpdateWithoutABaseRecordAppendsOne) {
  // The list is not empty, so no defaults are seeded: the EUR record stays and one USD record is
  // added, which makes two.
  seed(kCurrencies, R"([{"_id":"e","code":"EUR"}])");
  auto updated = update_exchange_rates(app_, kDeviceList, parse(R"({"EUR":0.9})"), std::nullopt);
  ASSERT_TRUE(updated);
  EXPECT_EQ(testing::keys_of(json::value(*updated)),
            (std::vector<std::string>{"_id", "code", "symbol", "decimals", "exchangeRates", "createdAt", "updatedAt"}));
  EXPECT_EQ(stored(kCurrencies).size(), 2u);
}

// An amount is divided by the rate of its own currency and multiplied by the rate of the target:
// 100 EUR / 0.92 * 0.79 is about 85.87 GBP. Nothing is stored beforehand, so the default rates
// apply.
TEST_F(ExchangeRates, ConversionGoesThroughUsDollars) {
  struct Case {
    double amount;
    const char* from;
    const char* to;
    double expected;
  };
  const Case cases[] = {
      {100, "usd", "eur", 92},
      {50, "ZAR", "USD", 50 / 18.5},
      {100, "EUR", "GBP", 100 / 0.92 * 0.79},
      {100, "USD", "USD", 100},
      {7, "eur", "EUR", 7 / 0.92 * 0.92},
  };
  for (const auto& c : cases) {
    auto converted = convert_currency(app_, kDeviceList, c.amount, c.from, c.to);
    ASSERT_TRUE(converted) << converted.error();
    // Compares doubles exactly, which is why the expected values are written with the same
    // operations in the same order. Even EUR to EUR is divided and multiplied, and a plain 7 might
    // differ in the last digit.
    EXPECT_EQ(converted->at("amount").as_double(), c.expected) << c.from << "->" << c.to;
    EXPECT_EQ(testing::keys_of(json::value(*converted)), (std::vector<std::string>{"amount", "from", "to"}));
  }
  EXPECT_EQ(convert_currency(app_, kDeviceList, 1, "usd", "eur")->at("from"), "USD");
}

TEST_F(ExchangeRates, ConversionNeedsAUsableRateOnBothSides) {
  // As an older build could store them.
  seed(kCurrencies,
       R"([{"_id":"u","code":"USD","exchangeRates":{"rates":{"EUR":"x","GBP":-1,"USD":1,"ZAR":18.5,"ZWL":5e-324}}}])");
  // In turn: a rate that is text, a negative one, a code with a space that is not trimmed, a code
  // not in the table, and a rate too small to divide by. All give the same error. The first pair
  // is spelled out because it fixes the element type for the others.
  for (auto [from, to] : {std::pair{"USD", "EUR"}, {"GBP", "USD"}, {" USD", "ZAR"}, {"USD", "XXX"}, {"ZWL", "USD"}}) {
    auto converted = convert_currency(app_, kDeviceList, 10, from, to);
    ASSERT_FALSE(converted) << from << "->" << to;
    EXPECT_EQ(converted.error(), "Currency not found in rate table");
  }
  seed(kCurrencies, R"([{"_id":"u","code":"USD","exchangeRates":{"rates":[1]}}])");
  // When rates is an array there is no table to search, so even USD to USD fails, and with a
  // different error from that of a missing code.
  auto not_object = convert_currency(app_, kDeviceList, 10, "USD", "USD");
  ASSERT_FALSE(not_object);
  EXPECT_EQ(not_object.error(), "Exchange rates not available");
}

}  // namespace
}  // namespace oak
