// Process-wide application state: the data root chosen at start-up. Created once
// by the setup step and never changed, so it is read without a lock.
#pragma once

#include <filesystem>

namespace oak {

struct AppState {
  // Kept exactly as resolved: not made absolute, not normalised.
  std::filesystem::path data_root;

  std::filesystem::path db_dir() const { return data_root / "db" / "starlingoak"; }
  std::filesystem::path secrets_dir() const { return data_root / "secrets"; }
};

}  // namespace oak
