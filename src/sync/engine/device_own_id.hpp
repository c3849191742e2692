// The id a device goes by in its schools' database settings (`deviceId`).
// Settings that come in from another device (a restore, an import) keep this
// device's id, never the other's, so two devices in use never share one.
// Thread-safe: one read of the settings collection.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// The first non-empty `deviceId` text among the device's settings documents;
// a new id when none has one. Fails with the store's text.
Result<std::string> device_own_id(const std::filesystem::path& db_dir);

// Sets the `deviceId` of a settings document to `device_id` (a document that
// is no object is left as it is).
void keep_device_id(json::value& settings, std::string_view device_id);

}  // namespace oak
