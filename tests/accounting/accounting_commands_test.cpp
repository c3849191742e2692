// The ledger through the real command table: the access gate and the
// organisation rule on all eight commands, the argument readers' exact
// rejections, the settings round trip, the journal listing and its limit.
#include "json/json_writer.hpp"
#include "support/school_owner_fixture.hpp"

namespace oak::testing {
namespace {

// Calls made before sign_in_as_member() run with access to the school in company_. Tests name a
// command, pass its arguments as JSON text and look at the answer or at the stored collections.
class AccountingCommands : public SchoolOwnerTest {
 protected:
  // `rest` is spliced in behind the orgId member, so it must be empty or begin with a comma:
  // ,"limit":2 with company_ abc gives {"orgId":"abc","limit":2}.
  std::string org_args(const std::string& rest = "") { return R"({"orgId":")" + company_ + "\"" + rest + "}"; }
};

// Each command is paired with the members it needs besides orgId. Without the patch or the counted
// amounts those calls would be rejected as malformed, and the access tests would not reach the
// answers they check.
const std::pair<const char*, const char*> kEveryCommand[] = {
    {"accounting_get_settings_cmd", ""},
    {"accounting_update_settings_cmd", R"(,"patch":{"basis":"cash"})"},
    {"accounting_get_chart_of_accounts_cmd", ""},
    {"accounting_get_journal_entries_cmd", ""},
    {"accounting_get_trial_balance_cmd", ""},
    {"accounting_get_statements_cmd", ""},
    {"accounting_backfill_cmd", ""},
    {"accounting_reconcile_cmd", R"(,"countedCash":5,"countedBank":5)"},
};

TEST_F(AccountingCommands, AnotherSchoolsOrgIdIsForbiddenAndTouchesNothing) {
  for (const auto& [command, rest] : kEveryCommand) {
    // The raw string leaves the object open so that `rest` and the closing brace can follow. The
    // refusal is an ordinary answer with success false, not a rejected call.
    EXPECT_EQ(call(command, std::string(R"({"orgId":"other-school")") + rest + "}").text,
              R"({"success":false,"error":"Forbidden"})")
        << command;
  }
  // The chart and settings are normally seeded on first use, so empty collections show that the
  // organisation check comes before seeding, for the caller's own school as well as the named one.
  EXPECT_TRUE(collection("chart_of_accounts").empty());
  EXPECT_TRUE(collection("accounting_settings").empty());
  EXPECT_TRUE(collection("journal_entries").empty());
}

TEST_F(AccountingCommands, AMemberWithoutFinanceIsTurnedAwayEverywhere) {
  // From here the calls carry the member's own orgId, so the organisation rule is met and the
  // missing finance module is what refuses them.
  sign_in_as_member();
  for (const auto& [command, rest] : kEveryCommand) {
    EXPECT_EQ(call(command, org_args(rest)).text,
              R"({"success":false,"error":"Access denied: you are not assigned the finance module"})")
        << command;
  }
  EXPECT_TRUE(collection("journal_entries").empty());
  EXPECT_TRUE(collection("accounting_settings").empty());
}

TEST_F(AccountingCommands, MalformedArgumentsRejectTheCall) {
  // Each row holds a command, its arguments and a fragment of the expected rejection. The limit
  // must be a whole number of 0 or more, the counted amounts must be numbers rather than numeric
  // text, and a range given as an array needs exactly two elements. The second row has a patch but
  // no orgId.
  const std::tuple<const char*, std::string, std::string> cases[] = {
      {"accounting_update_settings_cmd", org_args(), "missing"},
      {"accounting_update_settings_cmd", R"({"patch":{}})", "missing"},
      {"accounting_get_journal_entries_cmd", org_args(R"(,"limit":2.5)"), "u64"},
      {"accounting_get_journal_entries_cmd", org_args(R"(,"limit":-1)"), "u64"},
      {"accounting_get_journal_entries_cmd", org_args(R"(,"limit":"2")"), "u64"},
      {"accounting_reconcile_cmd", org_args(R"(,"countedCash":"5","countedBank":5)"), "f64"},
      {"accounting_reconcile_cmd", org_args(R"(,"countedCash":5)"), "missing"},
      {"accounting_reconcile_cmd", org_args(R"(,"countedCash":5,"countedBank":5,"notes":7)"), "a string"},
      {"accounting_get_statements_cmd", org_args(R"(,"range":["2026-01-01"])"),
       "expected struct DateRangeInput with 2 elements"},
      {"accounting_get_statements_cmd", org_args(R"(,"range":["a","b","c"])"), "expected fewer elements in array"},
      {"accounting_get_statements_cmd", org_args(R"(,"range":"2026-01")"), "invalid type"},
      {"accounting_get_statements_cmd", org_args(R"(,"range":{"startDate":5})"), "invalid type"},
      {"accounting_get_settings_cmd", R"({"orgId":5})", "a string"},
  };
  for (const auto& [command, args, reason] : cases) {
    const std::string text = rejection(command, args);
    // The rejection has to name the command as well as the reason, so both are searched for as
    // substrings and the rest of the wording stays free.
    EXPECT_NE(text.find(command), std::string::npos) << text;
    EXPECT_NE(text.find(reason), std::string::npos) << command << " " << args << ": " << text;
  }
  // Arguments are read before the ledger is set up, so a rejected call does not even seed the
  // settings.
  EXPECT_TRUE(collection("accounting_settings").empty());
  EXPECT_TRUE(collection("journal_entries").empty());
}

TEST_F(AccountingCommands, RangesAreAcceptedInBothFormsAndNarrowNothing) {
  // The single entry is dated 2020, outside the dated ranges below. It credits revenue with 70 and
  // has no expense, so net income is 70 whenever the entry is counted.
  put_collection("journal_entries", R"([{"_id":"j1","orgId":")" + company_ + R"(","status":"posted",)"
                                    R"("postedAt":"2020-01-01T00:00:00.000Z","lines":[)"
                                    R"({"accountCode":"4000","debit":0,"credit":70},{"accountCode":"1000","debit":70}]}])");
  // The forms are an object with one end missing, a pair of dates, a pair of nulls, an empty
  // object and a plain null.
  for (const char* range : {R"({"startDate":"2026-12-01T00:00:00.000Z"})", R"(["2026-12-01","2026-12-31"])",
                            R"([null,null])", "{}", "null"}) {
    const json::value statements = data("accounting_get_statements_cmd", org_args(R"(,"range":)" + std::string(range)));
    EXPECT_DOUBLE_EQ(statements.at("incomeStatement").at("netIncome").as_double(), 70) << range;
  }
}

TEST_F(AccountingCommands, SettingsAreSeededPatchedAndKeptToTheSchool) {
  // No settings are stored yet; this first read creates them.
  json::value settings = data("accounting_get_settings_cmd");
  EXPECT_EQ(settings.at("fiscalYearStartMonth"), 1);
  // The opening balance must be seeded as the integer 0; a double 0.0 would fail here.
  EXPECT_TRUE(settings.at("cashOpeningBalance").is_int64());
  // The id is copied into its own string because `settings` is assigned again below, which would
  // invalidate a reference into it.
  const std::string id(settings.at("_id").as_string());

  EXPECT_EQ(call("accounting_update_settings_cmd",
                 org_args(R"(,"patch":{"basis":"cash","autoPostFromOps":false,"_id":"x","orgId":"other","extra":1})"))
                .text,
            R"({"success":true,"data":true})");
  settings = data("accounting_get_settings_cmd", org_args());
  // The patch is merged into the stored record: _id and orgId in it are ignored, an unknown member
  // such as extra is kept, and seededAt survives beside the new updatedAt.
  EXPECT_EQ(settings.at("_id"), id.c_str());
  EXPECT_EQ(settings.at("orgId"), company_.c_str());
  EXPECT_EQ(settings.at("basis"), "cash");
  EXPECT_EQ(settings.at("autoPostFromOps"), false);
  EXPECT_EQ(settings.at("extra"), 1);
  EXPECT_TRUE(settings.as_object().contains("updatedAt"));
  EXPECT_TRUE(settings.as_object().contains("seededAt"));

  // A patch that is not an object still succeeds but changes no setting, so basis remains cash and
  // there is still one record.
  for (const char* patch : {"null", "[1,2]", "\"text\""}) {
    EXPECT_EQ(call("accounting_update_settings_cmd", org_args(R"(,"patch":)" + std::string(patch))).text,
              R"({"success":true,"data":true})");
  }
  EXPECT_EQ(data("accounting_get_settings_cmd").at("basis"), "cash");
  EXPECT_EQ(collection("accounting_settings").size(), 1u);
}

TEST_F(AccountingCommands, TheChartListsElevenAccountsAsActive) {
  const json::array chart = data("accounting_get_chart_of_accounts_cmd").as_array();
  ASSERT_EQ(chart.size(), 11u);
  EXPECT_EQ(chart.front().at("code"), "1000");
  EXPECT_EQ(chart.back().at("code"), "5100");
  for (const auto& account : chart) EXPECT_EQ(account.at("enabled"), true);
}

TEST_F(AccountingCommands, TheJournalListsTheNewestPostedEntriesUpToTheLimit) {
  json::array entries;
  for (int i = 0; i < 105; ++i) {
    char posted_at[32];
    // Zero-padded minutes and seconds make text order equal time order: entry 103 gets 00:01:43.
    // Entry 104 would be the newest but is void.
    std::snprintf(posted_at, sizeof posted_at, "2026-01-01T00:%02d:%02d.000Z", i / 60, i % 60);
    entries.push_back(json::object{{"_id", "e" + std::to_string(i)},
                                   {"orgId", company_},
                                   {"status", i == 104 ? "void" : "posted"},
                                   {"postedAt", posted_at}});
  }
  entries.push_back(json::object{{"_id", "no-time"}, {"orgId", company_}, {"status", "posted"}});
  // With postedAt 2027 this entry would head the list if the other organisation's entries were not
  // left out.
  entries.push_back(json::object{{"_id", "elsewhere"}, {"orgId", "other"}, {"status", "posted"}, {"postedAt", "2027"}});
  put_collection("journal_entries", to_compact_json(entries));

  // 105 entries qualify, e0 to e103 and no-time, so 100 is the limit used when none is given.
  EXPECT_EQ(data("accounting_get_journal_entries_cmd").as_array().size(), 100u);
  const json::array two = data("accounting_get_journal_entries_cmd", org_args(R"(,"limit":2)")).as_array();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].at("_id"), "e103");
  EXPECT_EQ(two[1].at("_id"), "e102");
  const json::array all = data("accounting_get_journal_entries_cmd", org_args(R"(,"limit":1000)")).as_array();
  ASSERT_EQ(all.size(), 105u);
  // An entry without postedAt is still listed, after the dated ones.
  EXPECT_EQ(all.back().at("_id"), "no-time");
  // A limit of 0 means no entries; it does not fall back to 100.
  EXPECT_TRUE(data("accounting_get_journal_entries_cmd", org_args(R"(,"limit":0)")).as_array().empty());
}

}  // namespace
}  // namespace oak::testing
