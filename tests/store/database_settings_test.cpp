// The organisation's database settings: defaults, saving with encrypted
// credentials, the public view, and whether writes are queued.
#include "sync/settings/database_settings.hpp"

#include <gtest/gtest.h>

#include "json/json_writer.hpp"
#include "store_fixture.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak::testing {
namespace {

class DatabaseSettings : public StoreTest {
 protected:
  DatabaseSettingsInput input(const char* json_text) {
    return read_record(parse_json(json_text).value(), kDatabaseSettingsInputShape).value();
  }
  json::array stored() { return load_collection(db_dir(), "database_settings").value(); }
};

TEST_F(DatabaseSettings, WithoutADocumentReadsAnswerFreshDefaultsAndStoreNothing) {
  auto first = get_database_settings(app_, "org1");
  auto second = get_database_settings(app_, "org1");
  EXPECT_NE(first.at("deviceId"), second.at("deviceId"));
  EXPECT_EQ(first.at("deviceId").as_string().size(), 20u);
  EXPECT_EQ(first.at("hasMongoUri"), false);
  EXPECT_FALSE(first.contains("mongoUriMasked"));
  EXPECT_FALSE(fs::exists(db_dir() / "database_settings.json"));
}

TEST_F(DatabaseSettings, EmptySaveStoresTheDefaultsAndAnId) {
  auto saved = save_database_settings(app_, "org1", input("{}"));
  ASSERT_TRUE(saved) << saved.error();
  const json::array documents = stored();
  std::vector<std::string> keys;
  for (const auto& member : documents[0].as_object()) keys.emplace_back(member.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"orgId", "mode", "databaseName", "collectionPrefix", "sslEnabled",
                                            "connectionTimeoutMs", "autoConnect", "autoSync", "syncIntervalSeconds",
                                            "retryAttempts", "syncOnStartup", "syncOnShutdown", "syncAfterSave",
                                            "backgroundSync", "deviceId", "updatedAt", "createdAt", "_id"}));
  EXPECT_EQ(saved->at("hasMongoUri"), false);
}

TEST_F(DatabaseSettings, CredentialsAreStoredOnlyEncrypted) {
  auto saved = save_database_settings(
      app_, "org1", input(R"({"mode":"hybrid","mongoUri":"mongodb://u:secret@host/db","mongoPassword":"pw"})"));
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(saved->at("hasMongoUri"), true);
  EXPECT_EQ(saved->at("mongoUriMasked"), "mongodb://***:***@host/db");
  EXPECT_FALSE(saved->contains("mongoUriEncrypted"));
  EXPECT_FALSE(saved->contains("mongoPasswordEncrypted"));
  const std::string file = read_file(db_dir() / "database_settings.json");
  EXPECT_EQ(file.find("secret"), std::string::npos);
  const std::string sealed(stored()[0].at("mongoUriEncrypted").as_string());
  EXPECT_EQ(sealed.find("secret"), std::string::npos);

  // Absent or null keeps the envelope; the empty text removes it.
  ASSERT_TRUE(save_database_settings(app_, "org1", input(R"({"mongoUri":null})")));
  EXPECT_EQ(stored()[0].at("mongoUriEncrypted"), json::value(sealed));
  ASSERT_TRUE(save_database_settings(app_, "org1", input(R"({"mongoUri":""})")));
  EXPECT_FALSE(stored()[0].as_object().contains("mongoUriEncrypted"));
}

TEST_F(DatabaseSettings, SavesTheFirstDocumentOfTheOrganisationAndKeepsItsKeys) {
  ASSERT_TRUE(store_collection(db_dir(), "database_settings",
                               parse_array(R"([{"companyId":"org1","deviceId":null,"mode":"local"},
                                               {"orgId":"org1","mode":"second"}])")));
  ASSERT_TRUE(save_database_settings(app_, "org1", input(R"({"mode":"odd"})")));
  auto documents = stored();
  EXPECT_EQ(documents[0].at("mode"), "odd");
  EXPECT_TRUE(documents[0].at("deviceId").is_null());
  EXPECT_EQ(documents[0].at("orgId"), "org1");  // gained through companyId
  EXPECT_EQ(documents[1].at("mode"), "second");
}

TEST_F(DatabaseSettings, InputRejectsNegativeAndFractionalCounts) {
  for (const char* text : {R"({"connectionTimeoutMs":-1})", R"({"connectionTimeoutMs":2.5})"}) {
    EXPECT_FALSE(read_record(parse_json(text).value(), kDatabaseSettingsInputShape)) << text;
  }
  EXPECT_FALSE(read_record(parse_json(R"({"connectionTimeoutMs":null})").value(), kDatabaseSettingsInputShape)
                   ->connection_timeout_ms);
  EXPECT_EQ(read_record(parse_json("[null]").value(), kDatabaseSettingsInputShape).error(),
            "invalid length 1, expected struct DatabaseSettingsInput with 16 elements");
}

TEST_F(DatabaseSettings, UnreadableSettingsFailASaveAndWriteNothing) {
  write_file(db_dir() / "database_settings.json", "garbage");
  auto saved = save_database_settings(app_, "org1", input("{}"));
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), "corrupt local database (starlingoak:database_settings.json)");
  EXPECT_EQ(read_file(db_dir() / "database_settings.json"), "garbage");
  EXPECT_EQ(get_database_settings(app_, "org1").at("mode"), "local");  // reads fall back to defaults
}

TEST_F(DatabaseSettings, SyncAfterSaveFollowsModeAndSwitch) {
  const struct {
    const char* settings;
    bool queued;
  } cases[] = {
      {R"([{"orgId":"o","mode":"mongodb"}])", true},
      {R"([{"orgId":"o","mode":"hybrid","syncAfterSave":null}])", true},
      {R"([{"orgId":"o","mode":"hybrid","syncAfterSave":false}])", false},
      {R"([{"orgId":"o","mode":"local"}])", false},
      {R"([{"orgId":"o","mode":"Hybrid"}])", false},
      {R"([{"orgId":"o"}])", false},
      {R"([{"orgId":"other","mode":"hybrid"}])", false},
      {"[]", false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(store_collection(db_dir(), "database_settings", parse_array(c.settings)));
    EXPECT_EQ(sync_after_save_enabled(db_dir(), "o"), c.queued) << c.settings;
  }
}

}  // namespace
}  // namespace oak::testing
