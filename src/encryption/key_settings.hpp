// The fallback_key_material setting: the key material used when
// LOCAL_DB_ENCRYPTION_KEY is unset or blank. It is read from the environment
// variable OAK_FALLBACK_KEY_MATERIAL, else from "key-settings.json" in the
// `secrets` folder, which start-up creates (mode 0600) holding the default on
// the first start. The default keeps installations that never configured a
// key decrypting their files; start-up warns while it is in force.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace oak {

inline constexpr const char* kFallbackKeyMaterialVariable = "OAK_FALLBACK_KEY_MATERIAL";
inline constexpr const char* kKeySettingsFileName = "key-settings.json";

// The value the setting has until an installation changes it.
std::string_view default_fallback_key_material();

struct KeySettings {
  std::string fallback_key_material;
  std::filesystem::path file;
  // A start-up warning line: the file could not be made or read, which does
  // not matter while LOCAL_DB_ENCRYPTION_KEY is in force.
  std::optional<std::string> warning;
};

// Reads the setting: `from_environment` (the variable's value, when set and
// not blank) wins; else the settings file, which is created with the default
// when missing. When the fallback is needed (LOCAL_DB_ENCRYPTION_KEY unset or
// blank), fails when the file cannot be made or read or holds no usable
// value: guessing another key would make the data unreadable. Otherwise such
// a file gives the built-in default and `warning`.
Result<KeySettings> load_key_settings(const std::filesystem::path& secrets_dir,
                                      const std::optional<std::string>& from_environment);

// The one-line start-up warning when the built-in default is the key material
// in force, or nothing. Never contains the material.
std::optional<std::string> default_key_warning(const KeySettings& settings, bool key_from_environment);

}  // namespace oak
