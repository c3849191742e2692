// Replacing a file so that a crash or a power cut leaves the whole old or the
// whole new content, never an empty or partial file: the new content goes to
// a temporary file beside the target, is flushed to disk, is renamed over the
// target, and the folder is flushed so that the rename itself is on disk.
// Not thread-safe per object; different objects are independent.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/result.hpp"

namespace oak {

// Flushes a folder's entries (a rename or a removal in it) to disk. Fails
// with the system's error text.
Status sync_folder(const std::filesystem::path& folder);

// One replacement in progress. The temporary file is removed again unless
// commit() succeeds. Move-only.
class FileReplacement {
 public:
  // Creates `temporary` (which must not exist, in the target's folder) with
  // `mode`. Fails with the system's error text.
  static Result<FileReplacement> begin(std::filesystem::path target, std::filesystem::path temporary, mode_t mode);

  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&&) = delete;
  ~FileReplacement();

  // Appends `bytes`; fails with the system's error text.
  Status write(std::string_view bytes);
  // Overwrites bytes already written, at `offset`.
  Status write_at(std::uint64_t offset, std::string_view bytes);
  // Flushes, closes and renames over the target, then flushes the folder.
  // Fails with the system's error text; the target is then unchanged. Once
  // the rename is done it succeeds: the new content is what every reader
  // sees, so a refused folder flush after it (which the next flush of the
  // folder carries) is no failure of the change.
  Status commit();
  // commit() in two steps, for a caller that renames under a lock of its own
  // and flushes the folder after it: flush and close, then rename.
  Status flush_to_disk();
  Status rename_over_target();
  // After flush_to_disk: the temporary file is no longer removed by this
  // object (a caller that renames it itself, or leaves it for a recovery).
  void keep_temporary() { flushed_ = false; }

 private:
  FileReplacement(std::filesystem::path target, std::filesystem::path temporary, int fd);
  void abandon();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool flushed_ = false;
};

// The whole replacement for a small text, at `mode`.
Status replace_file_durably(const std::filesystem::path& target, const std::filesystem::path& temporary,
                            std::string_view text, mode_t mode);

}  // namespace oak
