/*
 * Settles the fallback key material at start-up and reports when the built-in default is in use.
 * Loading first makes sure the settings file exists, then takes the value passed in from the
 * environment if it is usable, and otherwise reads the file. Problems with the file are failures
 * or mere warnings, depending on whether LOCAL_DB_ENCRYPTION_KEY already supplies the key.
 */
#include "encryption/key_settings.hpp"

#include <fstream>
#include <sstream>

#include "encryption/key_material.hpp"
#include "encryption/secret_files.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr const char* kSettingKey = "fallback_key_material";

Result<std::string> read_settings_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  OAK_ASSIGN_OR_RETURN(json::value value, parse_json(text.str()));
  // A null pointer stands for both a document that is not an object and a missing member, so the
  // type test below must come before get_string().
  const json::value* material = value.is_object() ? value.get_object().if_contains(kSettingKey) : nullptr;
  if (material == nullptr || !material->is_string() || !is_valid_utf8(material->get_string()) ||
      trim_unicode_whitespace(material->get_string()).empty()) {
    return fail(std::string("no text under \"") + kSettingKey + "\"");
  }
  // Trimming serves only the blank test; the text is returned with its surrounding spaces, which
  // therefore count towards the key.
  return std::string(material->get_string());
}

}  // namespace

std::string_view default_fallback_key_material() { return "orchard-pebble-harbor-vault-r07"; }

Result<KeySettings> load_key_settings(const std::filesystem::path& secrets_dir,
                                      const std::optional<std::string>& from_environment) {
  KeySettings settings{.fallback_key_material = std::string(default_fallback_key_material()),
                       .file = secrets_dir / kKeySettingsFileName,
                       .warning = std::nullopt};
  // While LOCAL_DB_ENCRYPTION_KEY is in force the fallback is not used: a
  // file that cannot be made or read is worth a warning, not a failed start.
  const bool fallback_needed = !key_material_from_environment();
  // When the fallback is not needed, this returns the settings as filled so far, still holding the
  // default material, with the problem as a warning.
  const auto problem = [&](std::string text) -> Result<KeySettings> {
    if (fallback_needed) return fail(std::move(text));
    settings.warning = "warning: " + text + " (not needed while LOCAL_DB_ENCRYPTION_KEY is set)";
    return settings;
  };
  std::error_code error;
  // Runs before the environment value is looked at, so the file is created even when its content
  // will not be used. With the error code, exists() reports failure as false instead of throwing,
  // and the write then gives the error text.
  if (!std::filesystem::exists(settings.file, error)) {
    json::object fresh{{kSettingKey, default_fallback_key_material()}};
    auto written = write_secret_file(settings.file, to_pretty_json(fresh) + "\n");
    if (!written) return problem("create " + path_text(settings.file) + ": " + written.error());
  }
  // An unusable value, blank or not UTF-8, is passed over without an error and the file decides.
  if (from_environment && is_valid_utf8(*from_environment) && !trim_unicode_whitespace(*from_environment).empty()) {
    settings.fallback_key_material = *from_environment;
    return settings;
  }
  // On a first start this reads back the file just written, so both cases go through the same
  // checks.
  auto material = read_settings_file(settings.file);
  if (!material) return problem("read " + path_text(settings.file) + ": " + material.error());
  settings.fallback_key_material = *std::move(material);
  return settings;
}

std::optional<std::string> default_key_warning(const KeySettings& settings, bool key_from_environment) {
  // Compares the text, not where it came from: a file that still holds the default draws the
  // warning too.
  if (key_from_environment || settings.fallback_key_material != default_fallback_key_material()) return std::nullopt;
  return "warning: local data is encrypted with the built-in default key material; set LOCAL_DB_ENCRYPTION_KEY "
         "or change \"fallback_key_material\" in " +
         path_text(settings.file);
}

}  // namespace oak
