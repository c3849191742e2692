// Each organisation's DatabaseSettings document in the local collection
// `database_settings`: whether its data also lives in a remote database (mode
// "local", "hybrid" or "mongodb"), how that database is reached, and how
// synchronisation behaves. The connection string, user name and password are
// stored only encrypted (secret_envelope.hpp); the public view that leaves the
// native side carries none of them, only `hasMongoUri` and a masked string.
// Thread-safe; a save is one modify_collection of the settings collection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "lists/record_reader.hpp"

namespace oak {

// The owner's changes, as database_save_settings_cmd receives them under
// `input`; every field is optional.
struct DatabaseSettingsInput {
  std::optional<std::string> mode;
  std::optional<std::string> mongo_uri;
  std::optional<std::string> mongo_username;
  std::optional<std::string> mongo_password;
  std::optional<std::string> database_name;
  std::optional<std::string> collection_prefix;
  std::optional<bool> ssl_enabled;
  std::optional<std::uint64_t> connection_timeout_ms;
  std::optional<bool> auto_connect;
  std::optional<bool> auto_sync;
  std::optional<std::uint64_t> sync_interval_seconds;
  std::optional<std::uint64_t> retry_attempts;
  std::optional<bool> sync_on_startup;
  std::optional<bool> sync_on_shutdown;
  std::optional<bool> sync_after_save;
  std::optional<bool> background_sync;
};
extern const RecordShape<DatabaseSettingsInput, 16> kDatabaseSettingsInputShape;

// The defaults, with a new device id and the current time; nothing stored.
json::object default_database_settings(std::string_view org_id);
// "dev_" and 16 random hex digits.
std::string new_device_id();
// `count` lower-case hex digits, each the top four bits of a fresh random
// 32-bit value.
std::string random_hex_digits(std::size_t count);

// The organisation's stored document (the first that belongs to it), else the
// defaults. Never fails: an unreadable collection gives the defaults.
json::object load_database_settings(const std::filesystem::path& data_root, std::string_view org_id);

// The document without its encrypted members, with `hasMongoUri` and, when a
// connection string decrypts, `mongoUriMasked`.
json::object public_database_settings(const json::object& document);

// Bodies of database_get_settings_cmd and database_save_settings_cmd.
json::object get_database_settings(const AppState& app, std::string_view org_id);
// Stores the changes and answers the public view. Fails with the read's,
// the encryption's or the write's text; nothing is written then.
Result<json::object> save_database_settings(const AppState& app, std::string_view org_id,
                                            const DatabaseSettingsInput& input);

}  // namespace oak
