// A disk that refuses one chosen step of the store's writes: each step (a
// file's flush, a folder's flush, a rename) is counted from when the faults
// are armed, and the chosen one fails with EIO, as does every later one while
// the fault persists. Watching alone records the steps of a clean run.
#pragma once

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/disk_steps.hpp"

namespace oak::testing {

struct TakenStep {
  DiskStep step;
  std::string file_name;  // of the file flushed or renamed, or the folder flushed
};

enum class Fault { once, until_cleared };

class DiskStepFaults {
 public:
  DiskStepFaults() { set_disk_step_fault_for_test(&refuse_chosen); }
  DiskStepFaults(const DiskStepFaults&) = delete;
  DiskStepFaults& operator=(const DiskStepFaults&) = delete;
  ~DiskStepFaults() { set_disk_step_fault_for_test(nullptr); }

  // Counts and records from the next step; none fails.
  void watch() { arm(0, Fault::once); }
  // The `nth` step from now (counted from 1) fails.
  void arm(std::size_t nth, Fault fault) {
    state().taken.clear();
    state().fail_at = nth;
    state().fault = fault;
  }
  void clear() { state().fail_at = 0; }
  const std::vector<TakenStep>& taken() const { return state().taken; }

  // The position (from 1) of the first taken `step` (on `file_name`, when
  // given), or 0.
  std::size_t position_of(DiskStep step, std::string_view file_name = {}) const {
    for (std::size_t i = 0; i < taken().size(); ++i) {
      if (taken()[i].step == step && (file_name.empty() || taken()[i].file_name == file_name)) return i + 1;
    }
    return 0;
  }

 private:
  struct State {
    std::vector<TakenStep> taken;
    std::size_t fail_at = 0;
    Fault fault = Fault::once;
  };
  static State& state() {
    static State shared;
    return shared;
  }
  static int refuse_chosen(DiskStep step, const std::filesystem::path& path) {
    State& now = state();
    now.taken.push_back({step, path.filename().string()});
    const std::size_t position = now.taken.size();
    if (now.fail_at == 0 || position < now.fail_at) return 0;
    return position == now.fail_at || now.fault == Fault::until_cleared ? EIO : 0;
  }
};

inline const char* step_name(DiskStep step) {
  switch (step) {
    case DiskStep::flush_file: return "flush of";
    case DiskStep::flush_folder: return "folder flush of";
    case DiskStep::rename: return "rename of";
  }
  return "?";
}

}  // namespace oak::testing
