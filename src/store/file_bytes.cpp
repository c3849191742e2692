#include "store/file_bytes.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "json/array_index.hpp"

#include "store/store_lock.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::size_t kLargePieceBytes = 2 << 20;

std::string errno_text(int error) { return std::generic_category().message(error); }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

ssize_t read_some(int fd, char* into, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, into, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

class FileReader {
 public:
  static Result<ReadOutcome> read(const std::filesystem::path& path, FileBytes& bytes, std::optional<FileStamp>* stamp) {
    if (stamp != nullptr) stamp->reset();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::missing;
      return fail(errno_text(errno));
    }
    struct stat info {};
    const bool stated = ::fstat(fd.get(), &info) == 0;
    OAK_TRY(read_open(fd.get(), stated ? &info : nullptr, bytes));
    if (stamp != nullptr && stated) *stamp = stamp_of_open_file(info, bytes.view());
    return ReadOutcome::read;
  }

 private:
  static Status read_open(int fd, const struct stat* info, FileBytes& bytes) {
    if (info != nullptr && S_ISREG(info->st_mode) && info->st_size > 0) {
      // A spare byte shows whether the file grew since fstat; an indexer
      // may read the padding past a bare array's end.
      if (bytes.reserve(static_cast<std::size_t>(info->st_size) + 1 + kArrayIndexPadding)) {
        while (bytes.room_size() > 0) {
          const ssize_t n = read_some(fd, bytes.room(), bytes.room_size());
          if (n < 0) return fail(errno_text(errno));
          if (n == 0) return {};
          bytes.grow(static_cast<std::size_t>(n));
        }
        bytes.move_to_spill();
      }
    }
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = read_some(fd, buffer, sizeof buffer);
      if (n < 0) return fail(errno_text(errno));
      if (n == 0) return {};
      bytes.spill_.append(buffer, static_cast<std::size_t>(n));
    }
  }
};

FileBytes::~FileBytes() {
  if (pages_ != nullptr) ::munmap(pages_, capacity_);
}

bool FileBytes::reserve(std::size_t capacity) {
  if (capacity == 0) return true;
  void* pages = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return false;
  // A large collection's pages are taken in 2 MiB pieces where the system
  // allows it: one fault instead of 512.
  if (capacity >= kLargePieceBytes) ::madvise(pages, capacity, MADV_HUGEPAGE);
  pages_ = static_cast<char*>(pages);
  capacity_ = capacity;
  return true;
}

void FileBytes::release_after(std::size_t keep) {
  if (pages_ == nullptr || keep >= size_) return;
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t from = (keep + page - 1) / page * page;
  if (from < capacity_) ::madvise(pages_ + from, capacity_ - from, MADV_DONTNEED);
  size_ = keep;
}

void FileBytes::move_to_spill() {
  spill_.assign(view());
  ::munmap(pages_, capacity_);
  pages_ = nullptr;
  capacity_ = size_ = 0;
}

Result<ReadOutcome> read_whole_file(const std::filesystem::path& path, FileBytes& bytes) {
  return FileReader::read(path, bytes, nullptr);
}

Result<ReadOutcome> read_collection_file(const std::filesystem::path& path, FileBytes& bytes,
                                         std::optional<FileStamp>* stamp) {
  OAK_ASSIGN_OR_RETURN(auto guard, take_store_lock());
  auto outcome = FileReader::read(path, bytes, stamp);
  if (!outcome) return fail("read " + path_text(path) + ": " + outcome.error());
  return outcome;
}

}  // namespace oak
