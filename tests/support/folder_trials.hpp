// Copies of one data folder, each a fresh start for one more trial of a
// change (a fault or a kill at another step), and what the program does
// first when it starts over a folder.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "core/app_state.hpp"
#include "store/collection_store.hpp"
#include "upgrade/upgrade_data_folder.hpp"

namespace oak::testing {

class FolderTrials {
 public:
  FolderTrials() = default;
  FolderTrials(const FolderTrials&) = delete;
  FolderTrials& operator=(const FolderTrials&) = delete;
  ~FolderTrials() {
    if (snapshot_.empty()) return;
    std::filesystem::remove_all(snapshot_);
    std::filesystem::remove_all(trial_);
  }

  // Keeps `root` as it is now: every trial starts from it.
  void keep(const std::filesystem::path& root) {
    snapshot_ = root.string() + "-snapshot";
    trial_ = root.string() + "-trial";
    std::filesystem::remove_all(snapshot_);
    std::filesystem::copy(root, snapshot_, std::filesystem::copy_options::recursive);
  }
  // A fresh copy of what was kept: the data root of the next trial.
  const std::filesystem::path& fresh() {
    std::filesystem::remove_all(trial_);
    std::filesystem::copy(snapshot_, trial_, std::filesystem::copy_options::recursive);
    return trial_;
  }

 private:
  std::filesystem::path snapshot_;
  std::filesystem::path trial_;
};

// Start-up's work on the store: a change a killed writer left is finished,
// then the upgrade and what a way in left to follow.
inline void start_over(const AppState& app) {
  ASSERT_TRUE(tidy_after_killed_writers(app.db_dir()));
  upgrade_data_folder(app);
}

}  // namespace oak::testing
