/*
 * Checks how one organisation's school settings are loaded and saved, each test working on its own
 * temporary store. Tests seed raw documents, call the load or save, then compare both the returned
 * object and what the collection holds afterwards. Loading fills in and cleans up values, while
 * saving builds a new document from the input and takes over only the identity of the old one.
 * Many odd fields are dropped quietly, but a calendar date that cannot be used refuses the whole
 * save and must leave the store as it was.
 */
#include "school/settings/school_settings.hpp"

#include "school/school_term/academic_term.hpp"
#include "school_fixture.hpp"

namespace oak {
namespace {

using testing::keys_of;
using testing::parse;

class Settings : public testing::SchoolStoreTest {};

TEST_F(Settings, DefaultsForAnOrganisationWithoutSettingsAreNotStored) {
  auto settings = load_school_settings(app_, "org1");
  ASSERT_TRUE(settings) << settings.error();
  // The exact key list shows that defaults carry no _id or createdAt, which only a save gives.
  EXPECT_EQ(keys_of(*settings), (std::vector<std::string>{"orgId", "enabledLevels", "defaultLevel", "updatedAt"}));
  EXPECT_EQ(settings->at("enabledLevels"), parse(R"(["primary","high_school","tertiary"])"));
  EXPECT_TRUE(stored("school_settings").empty());
}

TEST_F(Settings, StoredLevelsAreNormalisedOnRead) {
  // The list mixes a repeated level, a capitalised one and a number, and the default is not among
  // the levels.
  seed("school_settings", R"([{"orgId":"org1","enabledLevels":["tertiary","Primary","tertiary",3,"primary"],
                               "defaultLevel":"secondary","updatedAt":"u"}])");
  auto settings = load_school_settings(app_, "org1");
  // Each level appears once, in the order first seen, and the number is dropped.
  EXPECT_EQ(settings->at("enabledLevels"), parse(R"(["tertiary","primary"])"));
  // The fallback is primary although tertiary comes first in the list, so it is not simply the
  // first enabled level.
  EXPECT_EQ(settings->at("defaultLevel").as_string(), "primary");
  EXPECT_EQ(settings->at("updatedAt").as_string(), "u");
}

// One row of the table: the payload to save, the expected levels as JSON text, and the expected
// default.
struct LevelCase {
  const char* input;
  const char* levels;
  const char* default_level;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one Settings already has.
class SettingsLevels : public Settings, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SettingsLevels, DefaultLevelIsOneOfTheLevels) {
  auto saved = save_school_settings(app_, "org1", parse(GetParam().input));
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(saved->at("enabledLevels"), parse(GetParam().levels));
  EXPECT_EQ(saved->at("defaultLevel").as_string(), GetParam().default_level);
}

// A default that is not enabled, or differs in case like "Tertiary", falls back to primary when
// that is enabled. With tertiary alone, tertiary is the default. An empty list of levels counts as
// none given and yields all three.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsLevels,
    ::testing::Values(LevelCase{R"({"enabledLevels":["tertiary"]})", R"(["tertiary"])", "tertiary"},
                      LevelCase{R"({"enabledLevels":["primary","tertiary"],"defaultLevel":"high_school"})",
                                R"(["primary","tertiary"])", "primary"},
                      LevelCase{R"({"enabledLevels":["primary","tertiary"],"defaultLevel":"tertiary"})",
                                R"(["primary","tertiary"])", "tertiary"},
                      LevelCase{R"({"enabledLevels":["primary","tertiary"],"defaultLevel":"Tertiary"})",
                                R"(["primary","tertiary"])", "primary"},
                      LevelCase{R"({"enabledLevels":[]})", R"(["primary","high_school","tertiary"])", "primary"}));

// The input mixes good values with blank, wrongly typed and incomplete ones, so a single save
// shows what is kept, cleaned or dropped.
TEST_F(Settings, SaveRebuildsTheWholeDocument) {
  // The organisation's old document is filed under companyId, not orgId, and must still be found.
  // The document of org2 comes first to show that it is passed over.
  seed("school_settings", R"([{"_id":"theirs","orgId":"org2","institutionName":"Other"},
                              {"_id":{"$oid":"keep"},"companyId":"org1","createdAt":"first","motto":"old",
                               "academicCalendar":[{"name":"Old"}]}])");
  auto saved = save_school_settings(app_, "org1", parse(R"({
      "institutionName":"  Hill View  ","address":"   ","phone":5,"motto":"Onward",
      "academicCalendar":[{"name":" T1 ","startDate":"2026-01-12","endDate":"2026-04-10"},
                          {"_id":"","name":"T2","startDate":"2026-05-01","endDate":"2026-08-01T00:00:00Z"},
                          {"_id":"k","name":" ","startDate":"2026-09-01","endDate":"2026-12-01","isCurrent":true}],
      "campuses":[{"name":"Main","isMain":"yes"},{"name":" "}],
      "gradingScale":[{"grade":" A ","min":80,"max":100},{"grade":"B","min":70,"max":"79"},
                      {"grade":"C","min":60,"max":69.5,"points":2}]})"));
  ASSERT_TRUE(saved) << saved.error();
  // The blank address, the numeric phone and the motto are all missing from the result. The motto
  // is dropped even though both the old document and the input have one.
  EXPECT_EQ(keys_of(*saved),
            (std::vector<std::string>{"orgId", "enabledLevels", "defaultLevel", "institutionName", "academicCalendar",
                                      "campuses", "gradingScale", "updatedAt", "termHistory", "termsSavedAt", "_id", "createdAt",
                                      "version"}));
  // The seeded document had no version, which counts as 0.
  EXPECT_EQ(saved->at("version"), 1);  // one more than the settings it replaced
  EXPECT_EQ(saved->at("institutionName").as_string(), "Hill View");
  // The old _id is an object and not a string, and it must be carried over in that form.
  EXPECT_EQ(saved->at("_id"), parse(R"({"$oid":"keep"})"));
  EXPECT_EQ(saved->at("createdAt").as_string(), "first");
  const json::array& calendar = saved->at("academicCalendar").as_array();
  // The third entry goes because its name is blank, even though it has an id and is marked
  // current.
  ASSERT_EQ(calendar.size(), 2u);
  EXPECT_EQ(keys_of(calendar[0]), (std::vector<std::string>{"_id", "name", "startDate", "endDate", "isCurrent"}));
  EXPECT_EQ(calendar[0].at("name").as_string(), "T1");
  EXPECT_EQ(calendar[0].at("_id").as_string().size(), 24u);
  EXPECT_EQ(calendar[1].at("endDate").as_string(), "2026-08-01T00:00:00Z");  // stored unchanged
  // An empty _id is treated like a missing one and replaced by a new 24-character id.
  EXPECT_EQ(calendar[1].at("_id").as_string().size(), 24u);
  // The campus id is new on each run, so it is copied from the result to let the rest be compared
  // exactly. The isMain value "yes" is not a boolean and becomes false.
  EXPECT_EQ(saved->at("campuses"),
            parse(R"([{"_id":")" + std::string(saved->at("campuses").at(0).at("_id").as_string()) +
                  R"(","name":"Main","isMain":false}])"));
  const json::array& bands = saved->at("gradingScale").as_array();
  // Band B is dropped because its max is the text "79" and not a number.
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(keys_of(bands[0]), (std::vector<std::string>{"grade", "min", "max"}));
  // The input wrote 80 as an integer, and limits are stored as doubles.
  EXPECT_TRUE(bands[0].at("min").is_double());
  EXPECT_EQ(bands[1].at("points").as_double(), 2.0);

  const json::array all = stored("school_settings");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], parse(R"({"_id":"theirs","orgId":"org2","institutionName":"Other"})"));
  // The returned object must equal the stored one, so callers can show it without loading again.
  EXPECT_EQ(all[1], json::value(*saved));
  // The old document was found through companyId, but the rebuilt one is filed under orgId alone.
  EXPECT_FALSE(all[1].as_object().contains("companyId"));

  // Leaving the calendar out removes it; the identity stays.
  auto again = save_school_settings(app_, "org1", parse(R"({"academicCalendar":{}})"));
  // The input gave an object where a list belongs, and that counts as no calendar at all.
  EXPECT_FALSE(again->contains("academicCalendar"));
  EXPECT_EQ(again->at("createdAt").as_string(), "first");
}

TEST_F(Settings, ANonObjectOrHugeBadCalendarLeavesTheStoredSettingsUnchanged) {
  seed("school_settings", R"([{"_id":"s","orgId":"org1","institutionName":"Kept"}])");
  // Even an empty array is refused, while an empty object is a valid payload.
  for (const char* bad : {"null", "[]", "\"x\"", "3", "true"}) {
    EXPECT_EQ(save_school_settings(app_, "org1", parse(bad)).error(), "Invalid settings payload");
  }
  EXPECT_EQ(stored("school_settings"), parse(R"([{"_id":"s","orgId":"org1","institutionName":"Kept"}])"));
}

// The 5000 periods share the same dates and are all accepted, so neither size nor overlap is a
// reason to refuse.
TEST_F(Settings, AHugeCalendarIsStoredAndOneDateNamingNoDayRefusesTheWholeSave) {
  json::array calendar;
  for (int i = 0; i < 5000; ++i) {
    calendar.emplace_back(
        json::object{{"name", "P" + std::to_string(i)}, {"startDate", "2026-01-01"}, {"endDate", "2026-12-31"}});
  }
  json::array spoiled = calendar;
  spoiled.emplace_back(json::object{{"name", "Far"}, {"startDate", "one day"}, {"endDate", "-1"}});
  // The 5000 good entries do not rescue the spoiled last one, and nothing may be stored. The good
  // calendar is saved only after this check, into a store that is still empty.
  EXPECT_FALSE(save_school_settings(app_, "org1", json::object{{"academicCalendar", spoiled}}));
  EXPECT_TRUE(stored("school_settings").empty());
  auto saved =
      save_school_settings(app_, "org1", json::object{{"termStructure", "semesters"}, {"academicCalendar", calendar}});
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(saved->at("academicCalendar").as_array().size(), 5000u);
}

// Each date that names no day, or a term ending before it starts, refuses
// the save with nothing stored: kept, it would void the whole calendar.
TEST_F(Settings, ACalendarDateThatNamesNoDayIsRefusedWithNothingStored) {
  seed("school_settings", R"([{"_id":"s","orgId":"org1","institutionName":"Kept"}])");
  // The start is 2027-01-05. The list covers day-first dates, blanks, 31 June, a one-digit month,
  // the hours 24 and 25, and two real dates before the start, the closest being one day early.
  for (const char* end : {"31/06/2027", "01/05/2027", "", " ", "2027-06-31", "2027-4-10", "2027-04-10T25:00:00Z",
                          "2027-02-28T24:00:00Z", "1900-01-01", "2027-01-04"}) {
    const std::string input = R"({"academicCalendar":[{"name":"T2","startDate":"2027-01-05","endDate":")" +
                              std::string(end) + R"("}]})";
    EXPECT_FALSE(save_school_settings(app_, "org1", parse(input))) << end;
  }
  // A missing start date refuses the save just as a bad one does.
  EXPECT_FALSE(save_school_settings(app_, "org1", parse(R"({"academicCalendar":[{"name":"T2","endDate":"2027-04-10"}]})")));
  EXPECT_EQ(stored("school_settings"), parse(R"([{"_id":"s","orgId":"org1","institutionName":"Kept"}])"));
  // A term may end on the day it starts, and blanks around a date do no harm.
  for (const char* end : {"2027-01-05", "2027-04-10", "2027-04-10T23:59:59Z", " 2027-04-10 "}) {
    const std::string input = R"({"academicCalendar":[{"name":"T2","startDate":"2027-01-05","endDate":")" +
                              std::string(end) + R"("}]})";
    EXPECT_TRUE(save_school_settings(app_, "org1", parse(input))) << end;
  }
}

// An empty payload is enough for a first save, which gives the document its id and creation time.
TEST_F(Settings, FirstSaveCreatesIdentity) {
  auto saved = save_school_settings(app_, "org1", parse("{}"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->at("_id").as_string().size(), 24u);
  EXPECT_TRUE(saved->contains("createdAt"));
  EXPECT_EQ(stored("school_settings").size(), 1u);
}

}  // namespace
}  // namespace oak
