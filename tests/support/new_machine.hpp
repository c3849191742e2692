// An empty data folder beside a test's own, as on a new machine: the test
// signs out and goes on there; the folder goes with the test.
#pragma once

#include <filesystem>

#include "core/app_state.hpp"

namespace oak::testing {

class NewMachine {
 public:
  NewMachine() = default;
  NewMachine(const NewMachine&) = delete;
  NewMachine& operator=(const NewMachine&) = delete;
  ~NewMachine() {
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  // Points `app` at an empty data folder named after `beside` (the test's own).
  void move(AppState& app, const std::filesystem::path& beside) {
    root_ = beside.string() + "-new-machine";
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "db" / "starlingoak");
    std::filesystem::create_directories(root_ / "secrets");
    app.data_root = root_;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace oak::testing
