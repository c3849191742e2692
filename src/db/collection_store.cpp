#include "db/collection_store.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "db/collection_lock.hpp"
#include "db/store_lock.hpp"
#include "encryption/local_envelope.hpp"
#include "encryption/random_bytes.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

std::string errno_text(int error) { return std::generic_category().message(error); }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(); }
  int get() const { return fd_; }
  // The error of close(), which can report a failed delayed write.
  int close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// A file's bytes in pages of their own rather than on the heap: freeing tens of
// megabytes from the heap next to a collection's many small documents makes
// the allocator walk them all.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes() {
    if (pages_ != nullptr) ::munmap(pages_, capacity_);
  }
  bool reserve(std::size_t capacity) {
    if (capacity == 0) return true;
    void* pages = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return false;
    pages_ = static_cast<char*>(pages);
    capacity_ = capacity;
    return true;
  }
  char* room() { return pages_ + size_; }
  std::size_t room_size() const { return capacity_ - size_; }
  void grow(std::size_t by) { size_ += by; }
  std::string_view view() const { return pages_ != nullptr ? std::string_view(pages_, size_) : spill_; }
  std::string& spill() { return spill_; }
  // For a file that grew while read: continue on the heap.
  void move_to_spill() {
    spill_.assign(view());
    ::munmap(pages_, capacity_);
    pages_ = nullptr;
    capacity_ = size_ = 0;
  }

 private:
  char* pages_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  std::string spill_;  // files whose size is unknown or that grew while read
};

enum class ReadOutcome { read, missing };

ssize_t read_some(int fd, char* into, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, into, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// Reads the whole file; gives the errno text of a failure other than a
// missing file.
Result<ReadOutcome> read_whole_file(const std::filesystem::path& path, FileBytes& bytes) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::missing;
    return fail(errno_text(errno));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    // One spare byte shows whether the file grew since fstat.
    if (bytes.reserve(static_cast<std::size_t>(info.st_size) + 1)) {
      while (bytes.room_size() > 0) {
        const ssize_t n = read_some(fd.get(), bytes.room(), bytes.room_size());
        if (n < 0) return fail(errno_text(errno));
        if (n == 0) return ReadOutcome::read;
        bytes.grow(static_cast<std::size_t>(n));
      }
      bytes.move_to_spill();
    }
  }
  std::string& spill = bytes.spill();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read_some(fd.get(), buffer, sizeof buffer);
    if (n < 0) return fail(errno_text(errno));
    if (n == 0) return ReadOutcome::read;
    spill.append(buffer, static_cast<std::size_t>(n));
  }
}

// The collection path with its final ".json" replaced by
// "tmp.<pid>.<16 hex digits>", in the same folder so the rename is atomic.
std::filesystem::path temporary_path_for(const std::filesystem::path& path) {
  unsigned char random[8] = {};
  (void)fill_random_bytes(random, sizeof random);  // zeros if it fails; the pid still separates processes
  std::filesystem::path temporary = path;
  temporary.replace_extension(".tmp." + std::to_string(::getpid()) + "." + hex_digits(random, sizeof random));
  return temporary;
}

int write_all(int fd, std::string_view text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

// Temporary file, then rename over the collection file. No fsync: the rename
// already guarantees a whole old or whole new file to every reader and after
// a killed process; a flush per write would dominate every command's cost.
Status replace_file(const std::filesystem::path& path, const SealedCollection& collection) {
  OAK_ASSIGN_OR_RETURN(auto guard, take_store_lock());
  const std::filesystem::path temporary = temporary_path_for(path);
  int error = 0;
  {
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return fail(errno_text(errno));
    // The text is streamed: no second copy of a large collection in memory.
    // A failed write is in `error`.
    (void)write_envelope_text(collection, [&](std::string_view piece) -> Status {
      error = write_all(fd.get(), piece);
      if (error != 0) return fail(errno_text(error));
      return {};
    });
    const int close_error = fd.close();
    if (error == 0) error = close_error;
  }
  if (error != 0) {
    ::unlink(temporary.c_str());
    return fail(errno_text(error));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return fail(errno_text(error));
  }
  return {};
}

Status write_collection_file(const std::filesystem::path& db_dir, std::string_view collection,
                             const json::array& documents) {
  const std::string file_name = local_collection_file_name(collection);
  std::error_code error;
  std::filesystem::create_directories(db_dir, error);
  if (error) return fail(error.message());
  // Encryption runs outside the store lock: it is the expensive part.
  OAK_ASSIGN_OR_RETURN(SealedCollection sealed, seal_local_collection(documents, collection_label(file_name)));
  return replace_file(db_dir / file_name, sealed);
}

}  // namespace

Result<json::array> load_collection(const std::filesystem::path& db_dir, std::string_view collection) {
  const std::string file_name = local_collection_file_name(collection);
  const std::filesystem::path path = db_dir / file_name;
  FileBytes file;
  {
    OAK_ASSIGN_OR_RETURN(auto guard, take_store_lock());
    auto outcome = read_whole_file(path, file);
    if (!outcome) return fail("read " + path_text(path) + ": " + outcome.error());
    if (*outcome == ReadOutcome::missing) return json::array{};
  }
  // The bytes are ours now; decoding needs no lock.
  const std::string label = collection_label(file_name);
  const std::string_view bytes = file.view();
  if (auto canonical = decode_canonical_envelope(bytes, label)) return *std::move(canonical);
  if (!is_utf8_text(bytes)) return fail("read " + path_text(path) + ": stream did not contain valid UTF-8");
  return decode_local_collection(bytes, label);
}

Status store_collection(const std::filesystem::path& db_dir, std::string_view collection,
                        const json::array& documents) {
  // Inside modify_collection of the same collection the lock is already ours.
  if (CollectionLock::held_by_this_thread(db_dir, collection)) {
    return write_collection_file(db_dir, collection, documents);
  }
  OAK_ASSIGN_OR_RETURN(auto lock, CollectionLock::acquire(db_dir, collection));
  return write_collection_file(db_dir, collection, documents);
}

Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         const CollectionChange& change) {
  OAK_ASSIGN_OR_RETURN(auto lock, CollectionLock::acquire(db_dir, collection));
  // A file that cannot be read is an error here, never an empty collection to
  // be written over.
  OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(db_dir, collection));
  OAK_ASSIGN_OR_RETURN(WriteBack write_back, change(documents));
  if (write_back == WriteBack::no) return {};
  return write_collection_file(db_dir, collection, documents);
}

}  // namespace oak
