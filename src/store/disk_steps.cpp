/*
 * Carries out the flushes, renames and links that put a file on disk, each open to a failure
 * injected by a test. Every step asks the injected fault first and, given an errno, fails before
 * touching the disk. Steps on raw descriptors and paths return 0 or an errno; the others return a
 * Status.
 */
#include "store/disk_steps.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace oak {
namespace {

// One hook for the whole process, null when no fault is set. The relaxed load orders nothing else,
// so data the hook reads needs its own synchronisation.
std::atomic<DiskStepFault> step_fault{nullptr};

// The errno a test injects into this step, or 0.
int injected_fault(DiskStep step, const std::filesystem::path& path) {
  const DiskStepFault fault = step_fault.load(std::memory_order_relaxed);
  return fault == nullptr ? 0 : fault(step, path);
}

}  // namespace

void set_disk_step_fault_for_test(DiskStepFault fault) { step_fault = fault; }

std::string disk_error_text(int error) { return std::generic_category().message(error); }

Status flush_temporary_file(FileReplacement& replacement, const std::filesystem::path& temporary) {
  // Left open and flushed, the replacement removes its temporary when it goes.
  if (const int error = injected_fault(DiskStep::flush_file, temporary)) return fail(disk_error_text(error));
  return replacement.flush_to_disk();
}

int flush_open_file(int fd, const std::filesystem::path& path) {
  if (const int error = injected_fault(DiskStep::flush_file, path)) return error;
  // A signal can interrupt fsync, so EINTR tries again; any other errno, such as EIO, ends the
  // loop and is returned.
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

Status flush_folder(const std::filesystem::path& folder) {
  if (const int error = injected_fault(DiskStep::flush_folder, folder)) return fail(disk_error_text(error));
  return sync_folder(folder);
}

int rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The fault sees the source path, not the target.
  if (const int error = injected_fault(DiskStep::rename, from)) return error;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int link_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Shares the rename step, so a fault set for renames stops links too. Unlike a rename, link
  // fails with EEXIST when `to` exists.
  if (const int error = injected_fault(DiskStep::rename, from)) return error;
  return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

Status rename_temporary_file(FileReplacement& replacement, const std::filesystem::path& temporary) {
  // Not renamed, the flushed replacement removes its temporary when it goes.
  if (const int error = injected_fault(DiskStep::rename, temporary)) return fail(disk_error_text(error));
  return replacement.rename_over_target();
}

}  // namespace oak
