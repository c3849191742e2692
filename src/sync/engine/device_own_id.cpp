#include "sync/engine/device_own_id.hpp"

#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "sync/settings/database_settings.hpp"

namespace oak {

Result<std::string> device_own_id(const std::filesystem::path& db_dir) {
  OAK_ASSIGN_OR_RETURN(json::array settings, load_collection(db_dir, kDatabaseSettings));
  for (const json::value& document : settings) {
    if (auto id = text_member(document, "deviceId"); id && !id->empty()) return std::string(*id);
  }
  return new_device_id();
}

void keep_device_id(json::value& settings, std::string_view device_id) {
  if (json::object* object = settings.if_object()) (*object)["deviceId"] = device_id;
}

}  // namespace oak
