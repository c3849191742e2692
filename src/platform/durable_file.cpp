/*
 * Writes new content to a temporary file and swaps it in for the target by a rename. A replacement
 * moves through three states held in `fd_` and `flushed_`: open for writing, flushed and closed,
 * then finished, with neither set. The calls must follow that order: begin, the writes, the flush,
 * the rename. The destructor reads the same two fields to decide whether a temporary file is still
 * there to remove.
 */
#include "platform/durable_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace oak {
namespace {

// Takes the error number as a value, so a caller can save errno before cleanup calls overwrite it.
Failure errno_failure(int error) { return fail(std::generic_category().message(error)); }

int fsync_retrying(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

Status sync_folder(const std::filesystem::path& folder) {
  // The parent path of a bare file name is empty, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno_failure(errno);
  // The error is kept in a local because the close below may set errno itself.
  const int error = fsync_retrying(fd);
  ::close(fd);
  if (error != 0) return errno_failure(error);
  return {};
}

Result<FileReplacement> FileReplacement::begin(std::filesystem::path target, std::filesystem::path temporary,
                                               mode_t mode) {
  // O_EXCL makes an existing temporary file an error. No object exists yet at that point, so that
  // file is left in place and not unlinked.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return errno_failure(errno);
  return FileReplacement(std::move(target), std::move(temporary), fd);
}

FileReplacement::FileReplacement(std::filesystem::path target, std::filesystem::path temporary, int fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), fd_(other.fd_),
      flushed_(other.flushed_) {
  // The moved-from object must end up in the finished state, or its destructor would close the
  // descriptor and unlink the file the new object now owns.
  other.fd_ = -1;
  other.flushed_ = false;
}

FileReplacement::~FileReplacement() { abandon(); }

// Can be called repeatedly: it leaves the object finished, so a second call, such as the
// destructor's after a failed flush, does nothing.
void FileReplacement::abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
  } else if (flushed_) {
    ::unlink(temporary_.c_str());  // flushed but never renamed
  }
  flushed_ = false;
}

// One write may take only part of the bytes, so the loop goes on with the rest: if 4 of 10 are
// taken, the next call offers the last 6.
Status FileReplacement::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno_failure(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// pwrite does not move the file position, so a later write() still continues where the last one
// ended.
Status FileReplacement::write_at(std::uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno_failure(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  return {};
}

Status FileReplacement::flush_to_disk() {
  // Without the flush a power cut after the rename can leave the new name
  // pointing at a file whose blocks never reached the disk: an empty file.
  if (const int error = fsync_retrying(fd_); error != 0) {
    abandon();
    return errno_failure(error);
  }
  const int closed = ::close(fd_);
  const int close_error = errno;
  // Cleared even when close failed, so that abandon() cannot close a descriptor number that may
  // since belong to another file.
  fd_ = -1;
  if (closed != 0) {
    ::unlink(temporary_.c_str());
    return errno_failure(close_error);
  }
  flushed_ = true;
  return {};
}

Status FileReplacement::rename_over_target() {
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    flushed_ = false;
    return errno_failure(error);
  }
  // The temporary name no longer belongs to this object, so the destructor must not unlink it.
  flushed_ = false;
  return {};
}

Status FileReplacement::commit() {
  OAK_TRY(flush_to_disk());
  OAK_TRY(rename_over_target());
  (void)sync_folder(target_.parent_path());
  return {};
}

Status replace_file_durably(const std::filesystem::path& target, const std::filesystem::path& temporary,
                            std::string_view text, mode_t mode) {
  // When a later step fails, this local object's destructor takes care of the temporary file.
  OAK_ASSIGN_OR_RETURN(FileReplacement replacement, FileReplacement::begin(target, temporary, mode));
  OAK_TRY(replacement.write(text));
  return replacement.commit();
}

}  // namespace oak
