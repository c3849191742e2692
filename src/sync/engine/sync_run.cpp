#include "sync/engine/sync_run.hpp"

namespace oak {

Result<SyncRunResult> run_sync(const std::filesystem::path&, std::string_view, SyncDirection) {
  return fail("not available yet");
}

Result<json::object> test_database_connection(const std::filesystem::path&, std::string_view,
                                              std::optional<std::string_view>) {
  return fail("not available yet");
}

}  // namespace oak
