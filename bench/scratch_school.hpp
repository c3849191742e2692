// Setting up a benchmark's school on disk: a fresh data folder of its own
// and collections stored as given. A failed write ends the run, as figures
// over a half-written school would mean nothing.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/app_state.hpp"
#include "store/collection_store.hpp"

namespace oak::bench {

// An empty folder under the system's temporary one, named after `label` and
// this process, so runs side by side never share files.
inline std::filesystem::path fresh_data_root(std::string_view label) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("oak-" + std::string(label) + "-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  return root;
}

inline void store_or_abort(const AppState& app, std::string_view collection, const json::array& documents) {
  if (!store_collection(app.db_dir(), collection, documents)) std::abort();
}

}  // namespace oak::bench
