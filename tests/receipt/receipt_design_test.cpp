// The receipt design: the nineteen flags in their fixed order, the branding
// derived from the organisation record, and the save on that record.
#include "receipt/receipt_design.hpp"

#include "json/json_writer.hpp"
#include "receipt/receipt_store.hpp"
#include "school/school_fixture.hpp"

namespace oak {
namespace {

using testing::keys_of;
using testing::parse;

// Compared as a sequence with the keys of a result, so a flag that is moved, missing or added
// fails the tests, not only a wrong value.
const std::vector<std::string> kFlagOrder = {
    "showLogo",       "showCompanyName",      "showTagline",       "showPhone",         "showEmail",
    "showAddress",    "showTable",            "showReceiptId",     "showDate",          "showSubtotal",
    "showTax",        "showPaidAmount",       "showChange",        "showPaymentReference", "showPaynowNumber",
    "showCardReference", "showPaymentMethod", "showQrCode",        "showFooterMessage"};

// Collects the keys whose value is anything but the boolean true, so a text such as "yes" would
// count as off. The names come out in the object's own order, which is why the expected lists are
// written in flag order.
std::vector<std::string> flags_off(const json::object& flags) {
  std::vector<std::string> off;
  for (const auto& [key, value] : flags) {
    if (value != json::value(true)) off.emplace_back(key);
  }
  return off;
}

TEST(ReceiptFlags, DefaultsOverlaidInTableOrder) {
  struct Case {
    const char* given;
    std::vector<std::string> off;
  };
  // Input that is not an object gives the plain defaults, where only showEmail and showAddress are
  // off. In the last row showQrCode is given before showLogo, yet showLogo is listed first,
  // because the table sets the order; the unknown key is dropped.
  const Case cases[] = {
      {"null", {"showEmail", "showAddress"}},
      {"[true]", {"showEmail", "showAddress"}},
      {R"("showLogo")", {"showEmail", "showAddress"}},
      {R"({"showEmail":true})", {"showAddress"}},
      {R"({"showQrCode":false,"unknown":false,"showLogo":false})", {"showLogo", "showEmail", "showAddress", "showQrCode"}},
  };
  for (const auto& c : cases) {
    const json::object flags = normalize_receipt_flags(parse(c.given));
    EXPECT_EQ(keys_of(json::value(flags)), kFlagOrder) << c.given;
    EXPECT_EQ(flags_off(flags), c.off) << c.given;
  }
  // A value is kept as given, even when it is not a boolean.
  EXPECT_EQ(normalize_receipt_flags(parse(R"({"showTax":"yes"})")).at("showTax"), "yes");
}

TEST(ReceiptBranding, TrimmedTextsOrTheDefaults) {
  // A name of blanks trims to nothing and counts as absent, so the default name is used. Contact
  // details have no default and come out as null, with their keys kept.
  const json::object bare = default_receipt_branding(parse(R"({"name":"  "})"));
  EXPECT_EQ(to_compact_json(json::value(bare)),
            R"({"companyName":"Starling Oak","logoUrl":"/logo.png","tagline":"Every lesson counts","phone":null,)"
            R"("email":null,"address":null,"footerText":"Thank you!"})");
  // The phone is read from orgSettings, so " 077 " becomes "077" and the top-level phone is
  // ignored. Email and address come from the top level, and receiptFooter becomes footerText.
  const json::object full = default_receipt_branding(parse(R"({"name":" Hill View ","logoUrl":" /hill.png ",
      "email":"office@hill.example","address":"1 Hill Road","phone":"not this one",
      "orgSettings":{"tagline":"Up the hill","phone":" 077 ","receiptFooter":"Come again"}})"));
  EXPECT_EQ(to_compact_json(json::value(full)),
            R"({"companyName":"Hill View","logoUrl":"/hill.png","tagline":"Up the hill","phone":"077",)"
            R"("email":"office@hill.example","address":"1 Hill Road","footerText":"Come again"})");
}

class ReceiptStore : public testing::SchoolStoreTest {};

TEST_F(ReceiptStore, SavesTheNormalisedFlagsAndNothingElse) {
  // org1 already has showLogo switched off, and org2 is there to show that a save leaves its
  // neighbours alone.
  seed("orgs", R"([{"_id":"org1","name":"Hill View","updatedAt":"then",
                   "receiptDesignSettings":{"showLogo":false}},{"_id":"org2","name":"Other"}])");
  auto saved = save_receipt_design(app_, "org1", parse(R"({"showQrCode":false,"unknown":1})"));
  ASSERT_TRUE(saved) << saved.error();
  // showLogo is not among the flags off, although the stored settings had it false: a save starts
  // from the defaults and does not merge with what was stored.
  EXPECT_EQ(flags_off(saved->at("settings").as_object()),
            (std::vector<std::string>{"showEmail", "showAddress", "showQrCode"}));
  EXPECT_EQ(saved->at("branding").at("companyName"), "Hill View");
  const json::array orgs = stored("orgs");
  // With the version every change raises, so the edit is newer than the copy it changed.
  EXPECT_EQ(keys_of(orgs[0]), (std::vector<std::string>{"_id", "name", "updatedAt", "receiptDesignSettings", "version"}));
  // The seeded record has no version, so the first change gives it 1.
  EXPECT_EQ(orgs[0].at("version"), 1);
  EXPECT_EQ(orgs[0].at("updatedAt"), "then");
  EXPECT_EQ(keys_of(orgs[0].at("receiptDesignSettings")), kFlagOrder);
  EXPECT_FALSE(orgs[1].as_object().contains("receiptDesignSettings"));
  // Reading back gives the same settings and branding as the save answered.
  EXPECT_EQ(read_receipt_design(app_, "org1").value(), json::value(*saved));

  auto missing = save_receipt_design(app_, "nowhere", parse("{}"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "Organization not found");
  // For an unknown organisation the read succeeds with null, where the save is an error.
  EXPECT_TRUE(read_receipt_design(app_, "nowhere").value().is_null());
}

}  // namespace
}  // namespace oak
