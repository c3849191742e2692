// The currency commands through the real table: who may read and who may
// change a school's list, the input record in both forms, the answers, and
// one school's changes staying that school's.
#include <algorithm>
#include <filesystem>

#include "store/collection_names.hpp"
#include "json/json_members.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

// Adds nothing to the fixture, whose owner is already signed in when a test begins. The tests pick
// their helper by how much of a reply they check: `call(...).text` compares the exact JSON, key
// order included, `answer` gives the whole reply, `data` just its payload, and `error` the message
// of a failure.
class CurrencyCommands : public SchoolOwnerTest {};

TEST_F(CurrencyCommands, TheInputRecordIsReadByKeysOrByPosition) {
  // The keyed form passes over a key it doesn't know (`name`); the positional one takes code,
  // symbol and decimals in that order. Codes come back in upper case, and -1 is accepted for
  // decimals.
  const std::pair<const char*, const char*> accepted[] = {
      {R"({"code":"zwl","symbol":"Z$","decimals":2,"name":"ignored"})", "ZWL"},
      {R"(["mwk","MK",-1])", "MWK"},
  };
  for (const auto& [data, code] : accepted) {
    json::value reply = answer("currencies_create_currency_cmd", std::string(R"({"data":)") + data + "}");
    EXPECT_EQ(reply.at("data").at("code"), code) << data;
  }
  // The school's own list: a copy of the device's four and the two.
  EXPECT_EQ(data("currencies_get_all_currencies_cmd").as_array().size(), 6u);
  // The file holds both lists: the device's four records and the school's six.
  EXPECT_EQ(collection("currencies").size(), 10u);
  // In turn: a fraction-typed 2.0, a number as text, no symbol, an integer one past the largest
  // signed 64-bit value, an array too short, one too long, and a bare string. An extra array
  // element is refused, although an extra key is not.
  for (const char* data : {R"({"code":"x","symbol":"x","decimals":2.0})", R"({"code":"x","symbol":"x","decimals":"2"})",
                           R"({"code":"x","decimals":2})", R"({"code":"x","symbol":"x","decimals":9223372036854775808})",
                           R"(["x","x"])", R"(["x","x",2,4])", R"("x")"}) {
    EXPECT_FALSE(rejection("currencies_create_currency_cmd", std::string(R"({"data":)") + data + "}").empty()) << data;
  }
  EXPECT_EQ(collection("currencies").size(), 10u);
}

TEST_F(CurrencyCommands, MembersReadAndConvertButOnlyTheOwnerChanges) {
  sign_in_as_member();
  json::value list = answer("currencies_get_all_currencies_cmd");
  ASSERT_TRUE(list.at("success").as_bool());
  // Reading gives the device's four; a school gets a list of its own when its owner changes
  // something.
  EXPECT_EQ(list.at("data").as_array().size(), 4u);
  // At the starting rate of 0.92 EUR to the dollar, 100 becomes 92.0; lower-case codes are
  // answered in upper case.
  EXPECT_EQ(call("currencies_convert_currency_cmd", R"({"amount":100,"fromCode":"usd","toCode":"eur"})").text,
            R"({"success":true,"data":{"amount":92.0,"from":"USD","to":"EUR"}})");
  // The whole file is compared, so a refused write may not even leave behind the school's copy of
  // the list.
  const std::string before = to_compact_json(collection("currencies"));
  // A stored id, so the refusals below come from the caller's role: for an unknown id the owner's
  // delete is answered with success and `false`.
  const std::string eur = text_of(collection("currencies")[1], "_id");
  const std::pair<std::string, std::string> writes[] = {
      {"currencies_create_currency_cmd", R"({"data":{"code":"ZWL","symbol":"Z$","decimals":2}})"},
      {"currencies_update_currency_cmd", R"({"currencyId":")" + eur + R"(","data":{"symbol":"E"}})"},
      {"currencies_delete_currency_cmd", R"({"currencyId":")" + eur + R"("})"},
      {"currencies_update_exchange_rates_cmd", R"({"rates":{"EUR":1}})"},
  };
  for (const auto& [command, args] : writes) {
    EXPECT_EQ(call(command, args).text,
              R"({"success":false,"error":"Only the organisation owner can perform this action"})")
        << command;
  }
  EXPECT_EQ(to_compact_json(collection("currencies")), before);
  answer("auth_logout");
  EXPECT_EQ(call("currencies_get_all_currencies_cmd").text, R"({"success":false,"error":"Not signed in"})");
}

TEST_F(CurrencyCommands, TheOwnerKeepsTheListAndTheRates) {
  EXPECT_EQ(call("currencies_get_currency_cmd", R"({"currencyId":"unknown"})").text, R"({"success":true,"data":null})");
  EXPECT_EQ(call("currencies_delete_currency_cmd", R"({"currencyId":"unknown"})").text,
            R"({"success":true,"data":false})");
  // Both spellings name one currency and the later value wins, so EUR is 0.95. USD is added at 1.0
  // though it wasn't sent, and a null `base` counts as left out.
  json::value updated = answer("currencies_update_exchange_rates_cmd", R"({"rates":{"eur":0.9,"EUR":0.95},"base":null})");
  EXPECT_EQ(to_compact_json(updated.at("data").at("exchangeRates").at("rates")), R"({"EUR":0.95,"USD":1.0})");
  EXPECT_EQ(call("currencies_update_exchange_rates_cmd", R"({"rates":{},"base":"gbp"})").text,
            R"({"success":false,"error":"Base currency must be USD"})");
  json::value rates = answer("currencies_get_usd_exchange_rates_cmd");
  EXPECT_EQ(to_compact_json(rates.at("data").at("rates")), R"({"EUR":0.95,"USD":1.0})");
  // An update replaces the rate table instead of merging into it: only EUR and USD are left, so
  // GBP has no rate.
  EXPECT_EQ(call("currencies_convert_currency_cmd", R"({"amount":1,"fromCode":"USD","toCode":"GBP"})").text,
            R"({"success":false,"error":"Currency not found in rate table"})");
  EXPECT_FALSE(rejection("currencies_update_exchange_rates_cmd", R"({"base":"USD"})").empty());
  EXPECT_FALSE(rejection("currencies_convert_currency_cmd", R"({"amount":"1","fromCode":"USD","toCode":"EUR"})").empty());
  const std::string usd = text_of(answer("currencies_get_currency_by_code_cmd", R"({"code":"usd"})").at("data"), "_id");
  // The `x` delimiter is needed because the expected text itself contains `)"`, right after USD,
  // which would end a plain raw string.
  EXPECT_EQ(call("currencies_delete_currency_cmd", R"({"currencyId":")" + usd + R"("})").text,
            R"x({"success":false,"error":"Cannot delete base currency (USD)"})x");
}

TEST_F(CurrencyCommands, ASchoolsRatesAndCurrenciesApplyToThatSchoolOnly) {
  const std::string usd_to_eur = R"({"amount":100,"fromCode":"USD","toCode":"EUR"})";
  register_owner("birch@oak.example", "Birch");
  answer("currencies_update_exchange_rates_cmd", R"({"rates":{"EUR":0.46,"ZAR":18.5,"GBP":0.79}})");
  answer("currencies_create_currency_cmd", R"({"data":{"code":"ZWL","symbol":"Z$","decimals":2}})");
  // Registering Birch also signed her in, so this uses her rate: 100 * 0.46 = 46.
  EXPECT_DOUBLE_EQ(data("currencies_convert_currency_cmd", usd_to_eur).at("amount").as_double(), 46);
  EXPECT_EQ(data("currencies_get_all_currencies_cmd").as_array().size(), 5u);
  const json::value birch_sale = data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":46,"currency":"EUR"}})");
  // The sale stores the inverse of the list's rate: at 0.46 EUR to the dollar, one euro is 1 /
  // 0.46, about 2.17 dollars.
  EXPECT_DOUBLE_EQ(birch_sale.at("exchangeRateToUsd").as_double(), 1 / 0.46);

  sign_in("head@oak.example", "pw-owner");
  EXPECT_DOUBLE_EQ(data("currencies_convert_currency_cmd", usd_to_eur).at("amount").as_double(), 92);
  EXPECT_EQ(data("currencies_get_all_currencies_cmd").as_array().size(), 4u);
  EXPECT_TRUE(data("currencies_get_currency_by_code_cmd", R"({"code":"ZWL"})").is_null());
  const json::value oak_sale = data("finance_create_cashier_transaction_cmd", R"({"data":{"type":"sale","amount":92,"currency":"EUR"}})");
  EXPECT_DOUBLE_EQ(oak_sale.at("exchangeRateToUsd").as_double(), 1 / 0.92);
  // Birch's own list is kept beside the device's, which stays as it was.
  std::size_t device_records = 0;
  // A device record is one without `orgId`. Four of them means Birch's changes neither claimed nor
  // added any.
  for (const json::value& record : collection("currencies")) device_records += !record.as_object().contains("orgId");
  EXPECT_EQ(device_records, 4u);
}

// The `_id`s of the currencies file; none may be there twice.
std::vector<std::string> currency_ids(const json::array& currencies) {
  std::vector<std::string> ids;
  for (const json::value& record : currencies) ids.push_back(*id_member(record, "_id"));
  // Sorting puts equal ids side by side, which the caller's `adjacent_find` needs to detect a
  // repeat.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// A school's own list is made of records of its own: no twin of a device
// record or of another school's, found by its id in either spelling, and no
// other school's `companyId` stays on it.
TEST_F(CurrencyCommands, ASchoolsOwnListHoldsRecordsOfItsOwn) {
  const std::string oak = company_;
  const std::string birch = text_of(register_owner("birch@oak.example", "Birch").at("user"), "companyId");
  answer("currencies_create_currency_cmd", R"({"data":{"code":"ZWL","symbol":"Z$","decimals":2}})");
  sign_in("head@oak.example", "pw-owner");
  // This first change gives Oak its own list, so the EUR looked up below is Oak's record and not
  // the device's.
  answer("currencies_update_exchange_rates_cmd", R"({"rates":{"EUR":0.9,"ZAR":18}})");
  std::vector<std::string> ids = currency_ids(collection("currencies"));
  // The device's four, Birch's copy of them with ZWL, and Oak's copy of four.
  EXPECT_EQ(ids.size(), 4u + 5u + 4u);
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an _id held twice";

  const std::string eur = text_of(data("currencies_get_currency_by_code_cmd", R"({"code":"EUR"})"), "_id");
  const json::value updated = data("currencies_update_currency_cmd", R"({"currencyId":")" + eur +
                                                                          R"(","data":{"symbol":"E","companyId":")" +
                                                                          birch + R"("}})");
  EXPECT_FALSE(updated.as_object().contains("companyId")) << to_compact_json(updated);
  EXPECT_EQ(updated.at("orgId"), json::value(oak));
  // A school's own `companyId` is kept; only another school's is dropped.
  EXPECT_TRUE(data("currencies_update_currency_cmd", R"({"currencyId":")" + eur + R"(","data":{"companyId":")" + oak +
                                                         R"("}})").as_object().contains("companyId"));

  // An id stored as {"$oid"} (as a pull may bring it) is the same id.
  json::array stored = collection("currencies");
  for (json::value& record : stored) {
    if (record.at("_id") == json::value(eur)) record.as_object()["_id"] = json::object{{"$oid", eur}};
  }
  put_collection("currencies", to_compact_json(stored));
  EXPECT_EQ(data("currencies_get_currency_cmd", R"({"currencyId":")" + eur + R"("})").at("code"), "EUR");
  EXPECT_EQ(data("currencies_delete_currency_cmd", R"({"currencyId":")" + eur + R"("})"), true);
  // Once Oak has its own list, a currency deleted from it stays gone: the device's EUR doesn't
  // take its place.
  EXPECT_TRUE(data("currencies_get_currency_by_code_cmd", R"({"code":"EUR"})").is_null());
}

// The school's own records travel in a backup, each under its own id:
// restored where the currencies are gone, the school reads its own rates
// again, a currency it created included.
TEST_F(CurrencyCommands, ASchoolsOwnRatesComeBackWithARestore) {
  answer("currencies_create_currency_cmd", R"({"data":{"code":"ZWL","symbol":"Z$","decimals":2}})");
  answer("currencies_update_exchange_rates_cmd", R"({"rates":{"EUR":0.92,"GBP":0.79,"ZAR":18.0,"ZWL":300}})");
  const std::string passphrase = R"("passphrase":"rates of our own")";
  const json::value backup = data("backup_export_server_cmd", "{" + passphrase + "}");
  // With the file removed, the rates read below can come only from the backup.
  std::filesystem::remove(app_.db_dir() / local_collection_file_name("currencies"));
  data("backup_restore_server_cmd", R"({"payload":)" + to_compact_json(backup) + "," + passphrase + "}");
  // The text is compared whole, so order counts too: the rates as they were sent, then the added
  // USD.
  EXPECT_EQ(to_compact_json(data("currencies_get_usd_exchange_rates_cmd").at("rates")),
            R"({"EUR":0.92,"GBP":0.79,"ZAR":18.0,"ZWL":300.0,"USD":1.0})");
  EXPECT_EQ(data("currencies_get_all_currencies_cmd").as_array().size(), 5u);
}

TEST_F(CurrencyCommands, AConversionThatOverflowsFails) {
  EXPECT_NEAR(data("currencies_convert_currency_cmd", R"({"amount":9.0e13,"fromCode":"ZAR","toCode":"USD"})").at("amount").as_double(),
              9.0e13 / 18.5, 0.01);
  // The amount itself is within the limit, but 9.0e13 * 18.5 is about 1.7e15, so it is the result
  // that is refused.
  EXPECT_EQ(error("currencies_convert_currency_cmd", R"({"amount":9.0e13,"fromCode":"USD","toCode":"ZAR"})"),
            "Converted amount is out of range: an amount must be a finite number of at most 90,071,992,547,409.91");
  // Here the amount is refused before any rate is applied, and the message names it instead of the
  // converted amount.
  EXPECT_EQ(error("currencies_convert_currency_cmd", R"({"amount":1e308,"fromCode":"USD","toCode":"ZAR"})"),
            "amount is out of range: an amount must be a finite number of at most 90,071,992,547,409.91");
}

}  // namespace
}  // namespace oak::testing
