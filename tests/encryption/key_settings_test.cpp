// The fallback key material setting: created on first start at mode 0600,
// read from the environment or the file, and the start-up warning.
#include "encryption/key_settings.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../store/store_fixture.hpp"
#include "encryption/key_material.hpp"
#include "lib/startup.hpp"

namespace oak::testing {
namespace {

class KeySettingsTest : public StoreTest {
 protected:
  fs::path secrets() const { return root_ / "secrets"; }
  fs::perms mode_of(const fs::path& path) const { return fs::status(path).permissions() & fs::perms::all; }
};

TEST_F(KeySettingsTest, FirstStartCreatesTheFileWithTheDefaultAtMode0600) {
  auto settings = load_key_settings(secrets(), std::nullopt);
  ASSERT_TRUE(settings) << settings.error();
  EXPECT_EQ(settings->fallback_key_material, default_fallback_key_material());
  EXPECT_EQ(mode_of(secrets() / "key-settings.json"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(mode_of(secrets()), fs::perms::owner_all);

  auto warning = default_key_warning(*settings, false);
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->find(default_fallback_key_material()), std::string::npos);
  EXPECT_EQ(warning->find('\n'), std::string::npos);
  EXPECT_FALSE(default_key_warning(*settings, true));  // LOCAL_DB_ENCRYPTION_KEY in force
}

TEST_F(KeySettingsTest, AChangedFileOrTheEnvironmentReplacesTheDefault) {
  write_file(secrets() / "key-settings.json", R"({"fallback_key_material": "our own phrase"})");
  auto from_file = load_key_settings(secrets(), std::nullopt);
  ASSERT_TRUE(from_file);
  EXPECT_EQ(from_file->fallback_key_material, "our own phrase");
  EXPECT_FALSE(default_key_warning(*from_file, false));

  auto from_env = load_key_settings(secrets(), std::string("env phrase"));
  EXPECT_EQ(from_env->fallback_key_material, "env phrase");
  EXPECT_EQ(load_key_settings(secrets(), std::string("  "))->fallback_key_material, "our own phrase");
}

TEST_F(KeySettingsTest, AnUnreadableFileStopsStartUpRatherThanGuessAKey) {
  ScopedKeyMaterial no_key(nullptr);
  write_file(secrets() / "key-settings.json", "{broken");
  auto settings = load_key_settings(secrets(), std::nullopt);
  ASSERT_FALSE(settings);
  EXPECT_EQ(settings.error().rfind("read " + (secrets() / "key-settings.json").string() + ": ", 0), 0u);
}

TEST_F(KeySettingsTest, AnUnreadableFileOnlyWarnsWhileTheEnvironmentKeyIsInForce) {
  write_file(secrets() / "key-settings.json", "{broken");
  auto settings = load_key_settings(secrets(), std::nullopt);  // the fixture sets LOCAL_DB_ENCRYPTION_KEY
  ASSERT_TRUE(settings) << settings.error();
  ASSERT_TRUE(settings->warning);
  EXPECT_EQ(settings->warning->rfind("warning: read " + (secrets() / "key-settings.json").string() + ": ", 0), 0u);
  EXPECT_EQ(settings->warning->find('\n'), std::string::npos);

  const std::string root = root_.string();
  auto runtime = setup_app(BackgroundSync::skip, [&](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "OAK_DATA_DIR") return root;
    return std::nullopt;
  });
  EXPECT_TRUE(runtime) << runtime.error();
}

TEST_F(KeySettingsTest, SetupInstallsTheSetting) {
  ScopedKeyMaterial no_key(nullptr);
  const std::string root = root_.string();
  auto runtime = setup_app(BackgroundSync::skip, [&](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "OAK_DATA_DIR") return root;
    if (std::string_view(name) == kFallbackKeyMaterialVariable) return "installed phrase";
    return std::nullopt;
  });
  ASSERT_TRUE(runtime) << runtime.error();
  EXPECT_EQ(load_key_material(), "installed phrase");
  EXPECT_TRUE(fs::exists(secrets() / "key-settings.json"));
  set_fallback_key_material(std::string(default_fallback_key_material()));
}

}  // namespace
}  // namespace oak::testing
