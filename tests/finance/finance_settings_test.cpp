// The finance settings: the defaults, the first write, later patches and the
// reporting currency.
#include "finance/records/finance_settings.hpp"
#include "finance/finance_fixture.hpp"
#include "json/json_writer.hpp"
#include "money/school_money.hpp"

namespace oak::testing {
namespace {

// Checks how a school's finance settings are answered, stored and turned into a reporting
// currency. A read without stored settings answers the defaults and writes nothing; the first
// update stores the defaults with the patch laid over them, and later updates change that same
// document. This helper lists the keys in the order the object holds them, so the tests pin the
// order of members as well as their names.
std::vector<std::string> keys_of(const json::object& object) {
  std::vector<std::string> keys;
  for (const auto& member : object) keys.emplace_back(member.key());
  return keys;
}

class FinanceSettings : public FinanceStoreTest {
 protected:
  // The school id "org" must match the `orgId` in the documents the tests write.
  Caller caller_ = organisation_caller("org");
};

TEST_F(FinanceSettings, DefaultsAreAnsweredNotStored) {
  json::object defaults = default_finance_settings();
  EXPECT_EQ(keys_of(defaults), (std::vector<std::string>{"defaultCurrency", "accountCategories", "paymentTypes"}));
  EXPECT_EQ(keys_of(defaults.at("accountCategories").as_array()[0].as_object()),
            (std::vector<std::string>{"id", "name", "slug", "enabled"}));
  EXPECT_EQ(defaults.at("paymentTypes").as_array().size(), 7u);

  auto answered = get_finance_settings(app_, caller_, std::nullopt);
  ASSERT_TRUE(answered);
  // The school's id is added after the defaults, so it comes last.
  EXPECT_EQ(keys_of(*answered).back(), "orgId");
  EXPECT_TRUE(collection("finance_settings").empty());
  // An absent school id means the caller's own, but an empty one is a different school and is
  // refused.
  EXPECT_EQ(get_finance_settings(app_, caller_, "").error(), "Cannot access another organization");
}

TEST_F(FinanceSettings, TheFirstWriteStartsFromTheDefaultsAndLaterOnesPatch) {
  ASSERT_TRUE(update_finance_settings(app_, caller_, std::nullopt, parse(R"({"defaultCurrency":"ZAR","_id":"mine"})")));
  json::object stored = collection("finance_settings")[0].as_object();
  // `defaultCurrency` keeps its first place because the patch overwrites the default's value; the
  // stored identity and times follow the defaults.
  EXPECT_EQ(keys_of(stored), (std::vector<std::string>{"defaultCurrency", "accountCategories", "paymentTypes",
                                                       "orgId", "createdAt", "updatedAt", "_id"}));
  EXPECT_EQ(stored.at("defaultCurrency"), "ZAR");
  EXPECT_NE(stored.at("_id"), "mine");

  // `_id` and `createdAt` in a patch are ignored, and a list is replaced whole: the empty
  // `paymentTypes` clears all seven defaults, while the categories it does not mention stay.
  ASSERT_TRUE(update_finance_settings(
      app_, caller_, "org",
      parse(R"({"reportingCurrency":"EUR","paymentTypes":[],"_id":"other","createdAt":"2001-01-01T00:00:00.000Z"})")));
  json::object patched = collection("finance_settings")[0].as_object();
  EXPECT_EQ(patched.at("_id"), stored.at("_id"));
  EXPECT_EQ(patched.at("createdAt"), stored.at("createdAt"));
  EXPECT_EQ(patched.at("paymentTypes"), json::array());
  EXPECT_EQ(patched.at("accountCategories"), stored.at("accountCategories"));
  EXPECT_EQ(school_reporting_currency(app_, "org").value(), "EUR");

  for (const char* bad : {"null", "[]", R"("x")"}) {
    EXPECT_EQ(update_finance_settings(app_, caller_, std::nullopt, parse(bad)).error(), "Invalid finance settings");
  }
}

TEST_F(FinanceSettings, ReportingCurrencyFallsBackToTheDefaultCurrencyThenUsd) {
  // Only a missing `reportingCurrency` falls back to `defaultCurrency`. A null one is present, so
  // it gives USD and not ZAR, and an empty text is returned as it stands.
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"orgId":"org","reportingCurrency":"EUR","defaultCurrency":"ZAR"}])", "EUR"},
      {R"([{"orgId":"org","defaultCurrency":"ZAR"}])", "ZAR"},
      {R"([{"orgId":"org","reportingCurrency":null,"defaultCurrency":"ZAR"}])", "USD"},
      {R"([{"orgId":"other","reportingCurrency":"EUR"}])", "USD"},
      {R"([{"orgId":"org","reportingCurrency":""}])", ""},
  };
  for (const auto& [documents, want] : cases) {
    put_collection("finance_settings", documents);
    EXPECT_EQ(school_reporting_currency(app_, "org").value(), want) << documents;
  }
  // A file that cannot be read gives the store's text, never the defaults.
  corrupt_collection("finance_settings");
  // Loading the broken file directly gives the text that both readers below must return.
  const std::string unreadable = load_collection(app_.db_dir(), kFinanceSettings).error();
  EXPECT_EQ(school_reporting_currency(app_, "org").error(), unreadable);
  EXPECT_EQ(org_finance_settings(app_, "org").error(), unreadable);
}

}  // namespace
}  // namespace oak::testing
