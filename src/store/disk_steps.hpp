// The disk steps of a store write that a disk can refuse: the flush of a
// file, the flush of a folder and a rename. The store's writes of collection
// files, of the secrets files beside it, of its key-check file and of its
// commit records take each of these steps here, so that a test can make any
// one of them fail as a disk reporting an error would.
// Thread-safe.
#pragma once

#include <filesystem>
#include <string>

#include "base/result.hpp"
#include "platform/durable_file.hpp"

namespace oak {

enum class DiskStep { flush_file, flush_folder, rename };

// For the tests of disk faults: asked before each step with what it acts on
// (the file flushed, the folder flushed, the file renamed); a non-zero errno
// makes the step fail with that error, not taken. Never set in the program,
// where each step costs one load of an empty pointer more.
using DiskStepFault = int (*)(DiskStep step, const std::filesystem::path& path);
void set_disk_step_fault_for_test(DiskStepFault fault);

// The system's text for an errno.
std::string disk_error_text(int error);

// FileReplacement::flush_to_disk of `replacement`, whose temporary file is
// `temporary`. Fails with the system's text; the temporary then goes.
Status flush_temporary_file(FileReplacement& replacement, const std::filesystem::path& temporary);

// Flushes the open file `fd` of `path` to disk; 0 or the errno.
int flush_open_file(int fd, const std::filesystem::path& path);

// Flushes a folder's entries (sync_folder). Fails with the system's text.
Status flush_folder(const std::filesystem::path& folder);

// Renames `from` over `to`; 0 or the errno.
int rename_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Gives `from` the further name `to` (a hard link), never over a file named
// `to`; 0 or the errno (EEXIST when one is there). Counted as a rename step:
// it puts the new file in place as a rename would.
int link_file(const std::filesystem::path& from, const std::filesystem::path& to);

// FileReplacement::rename_over_target of `replacement`, whose temporary file
// is `temporary`. Fails with the system's text; the target is then unchanged
// and the temporary goes.
Status rename_temporary_file(FileReplacement& replacement, const std::filesystem::path& temporary);

}  // namespace oak
