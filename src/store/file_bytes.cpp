/*
 * Reads a file whole into mapped pages of its own, or into a heap string when its size is unknown,
 * the mapping is refused or the file outgrows its room. A sealed collection file is instead
 * decoded and decrypted piece by piece straight into the pages. When its layout, key or tag does
 * not fit, the same descriptor is rewound and the raw bytes are read for the caller to handle. The
 * collection reads take the store lock first and put the path before a failure's text; the plain
 * whole-file read does neither.
 */
#include "store/file_bytes.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "encryption/base64.hpp"
#include "encryption/local_envelope.hpp"
#include "json/array_index.hpp"

#include "store/store_lock.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::size_t kLargePieceBytes = 2 << 20;

std::string errno_text(int error) { return std::generic_category().message(error); }

// Owns a descriptor and closes it once, so an early return through OAK_TRY leaks none. It may hold
// -1, the missing file of open_to_read.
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

// A signal can interrupt a read before any byte arrives; that is tried again. Any other failure
// returns -1 with errno still set for the caller.
ssize_t read_some(int fd, char* into, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, into, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// The file opened to read; -1 when it is missing.
Result<int> open_to_read(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) return fd;
  // ENOTDIR means that a part of the path is no folder, so the file cannot exist either.
  if (errno == ENOENT || errno == ENOTDIR) return -1;
  return fail(errno_text(errno));
}

std::atomic<FileRereadHook> reread_hook{nullptr};

// The hook is loaded once, so the pointer tested is the one called even if another thread changes
// it in between.
void run_file_reread_hook(const std::filesystem::path& path) {
  if (FileRereadHook hook = reread_hook.load()) hook(path);
}

}  // namespace

class FileReader {
 public:
  // Reads from the open file's start: a fallback reads the file it found, and
  // so never finds it missing.
  static Status read_from_start(int fd, FileBytes& bytes, std::optional<FileStamp>* stamp) {
    // The sealed attempt may have set a stamp already; it is cleared so that a refused fstat
    // leaves none.
    if (stamp != nullptr) stamp->reset();
    if (::lseek(fd, 0, SEEK_SET) < 0) return fail(errno_text(errno));
    return read_stated(fd, bytes, stamp);
  }

  static Result<ReadOutcome> read(const std::filesystem::path& path, FileBytes& bytes, std::optional<FileStamp>* stamp) {
    if (stamp != nullptr) stamp->reset();
    OAK_ASSIGN_OR_RETURN(const int opened, open_to_read(path));
    FileDescriptor fd(opened);
    if (fd.get() < 0) return ReadOutcome::missing;
    OAK_TRY(read_stated(fd.get(), bytes, stamp));
    return ReadOutcome::read;
  }

 private:
  // When fstat is refused the bytes are still read, through the heap path, and only the stamp
  // stays empty.
  static Status read_stated(int fd, FileBytes& bytes, std::optional<FileStamp>* stamp) {
    struct stat info {};
    const bool stated = ::fstat(fd, &info) == 0;
    OAK_TRY(read_open(fd, stated ? &info : nullptr, bytes));
    if (stamp != nullptr && stated) *stamp = stamp_of_open_file(info, bytes.view());
    return {};
  }

  // Pages are used only for a regular file with a stated size. A pipe, or a file that states size
  // 0, goes straight to the heap loop below, which needs no size.
  static Status read_open(int fd, const struct stat* info, FileBytes& bytes) {
    if (info != nullptr && S_ISREG(info->st_mode) && info->st_size > 0) {
      // A spare byte shows whether the file grew since fstat; an indexer
      // may read the padding past a bare array's end.
      if (bytes.reserve(static_cast<std::size_t>(info->st_size) + 1 + kArrayIndexPadding)) {
        // A file of its stated size meets its end with room left and returns from inside the loop.
        // Leaving by the condition means that the file grew until it filled the spare byte and the
        // padding too; the bytes then move to the heap and reading goes on from the same offset.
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

// Reads a sealed collection file by the layout's positions; see
// read_sealed_collection_file.
class SealedFileReader {
 public:
  static Result<SealedRead> read(const std::filesystem::path& path, std::string_view label, FileBytes& plaintext,
                                 FileBytes& whole, std::optional<FileStamp>* stamp) {
    OAK_ASSIGN_OR_RETURN(const int opened, open_to_read(path));
    FileDescriptor fd(opened);
    if (fd.get() < 0) return SealedRead::missing;
    OAK_ASSIGN_OR_RETURN(const SealedRead sealed, read_open(fd.get(), label, plaintext, stamp));
    if (sealed == SealedRead::opened) return sealed;
    // These bytes have not passed the tag check, so they are dropped before the whole file takes
    // memory of its own.
    plaintext.release_after(0);
    run_file_reread_hook(path);
    OAK_TRY(FileReader::read_from_start(fd.get(), whole, stamp));
    return SealedRead::other;
  }

 private:
  // Answers `other` where the content or layout does not fit, which sends the caller to the whole
  // read; a failing read of the file is an error instead and is not tried again.
  static Result<SealedRead> read_open(int fd, std::string_view label, FileBytes& plaintext,
                                      std::optional<FileStamp>* stamp) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return SealedRead::other;
    const auto file_size = static_cast<std::size_t>(info.st_size);
    // One piece of the file at a time: the head first, then the data's symbols.
    std::unique_ptr<char[]> piece(new char[kPieceBytes]);
    OAK_ASSIGN_OR_RETURN(std::size_t held, read_full(fd, piece.get(), std::min(file_size, kHeadBytes)));
    const std::optional<CanonicalHead> head = read_canonical_head(std::string_view(piece.get(), held));
    // The size check also keeps the subtraction for symbols_left below from wrapping round.
    if (!head || file_size < head->data_offset + kCanonicalTail.size()) return SealedRead::other;
    if (stamp != nullptr) *stamp = stamp_of_open_file(info, std::string_view(piece.get(), held));

    std::size_t begin = head->data_offset;  // the piece's first byte not yet used
    std::size_t symbols_left = file_size - head->data_offset - kCanonicalTail.size();
    // Four symbols decode to at most three bytes: 4,000 symbols need 3,000 bytes, and the padding
    // follows them.
    if (!plaintext.reserve(symbols_left / 4 * 3 + kArrayIndexPadding)) return SealedRead::other;
    Result<GcmOpener> opener = open_canonical_data(*head, label);
    if (!opener) return SealedRead::other;
    // Moves the unused bytes to the piece's front and reads more after them, up to `size` in all.
    auto refill = [&](std::size_t size) -> Status {
      // The two ranges may overlap, hence memmove. The first call also pushes the head out of the
      // piece.
      std::memmove(piece.get(), piece.get() + begin, held - begin);
      held -= begin;
      begin = 0;
      if (held >= size) return {};
      OAK_ASSIGN_OR_RETURN(const std::size_t got, read_full(fd, piece.get() + held, size - held));
      held += got;
      return {};
    };
    while (symbols_left > 0) {
      OAK_TRY(refill(kPieceBytes));
      const bool last = held >= symbols_left;
      // Whole quads before the last piece: only the last may hold padding.
      const std::size_t take = last ? symbols_left : held / 4 * 4;
      // With more symbols due, a file cut short may leave 10 in the piece: 8 are taken, the next
      // round holds 2, and 2 / 4 * 4 is 0. Without this return the loop would not end.
      if (take == 0) return SealedRead::other;  // the file ends early
      auto decoded = base64_decode_to(std::string_view(piece.get(), take), plaintext.room());
      // A full piece of 1,048,576 symbols must give 786,432 bytes; fewer before the last piece
      // means padding in the middle of the data.
      if (!decoded || (!last && *decoded != take / 4 * 3)) return SealedRead::other;
      // Decrypted where it was decoded; grow() comes after, so the size counts only decrypted
      // bytes.
      if (!opener->open_in_place(plaintext.room(), *decoded)) return SealedRead::other;
      plaintext.grow(*decoded);
      begin = take;
      symbols_left -= take;
    }
    // The tail, and nothing after it (a file grown since it was opened is read again whole).
    if (held - begin > kCanonicalTail.size()) return SealedRead::other;
    // Asks for one byte more than the tail, so that a single byte after it makes the comparison
    // below fail.
    OAK_TRY(refill(kCanonicalTail.size() + 1));
    if (std::string_view(piece.get(), held) != kCanonicalTail) return SealedRead::other;
    // The tag covers the whole data, so nothing in `plaintext` may be used before this succeeds.
    if (!opener->finish(head->tag)) return SealedRead::other;
    return SealedRead::opened;
  }

  static constexpr std::size_t kHeadBytes = 4096;
  static constexpr std::size_t kPieceBytes = 1 << 20;
  static_assert(kPieceBytes >= kHeadBytes);

  // Reads up to `size` bytes, fewer only at the file's end.
  static Result<std::size_t> read_full(int fd, char* into, std::size_t size) {
    // One read may return fewer bytes than asked without being at the end, so it repeats until
    // `size` or a read of 0.
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = read_some(fd, into + got, size - got);
      if (n < 0) return fail(errno_text(errno));
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    return got;
  }
};

FileBytes::~FileBytes() {
  if (pages_ != nullptr) ::munmap(pages_, capacity_);
}

// Call it on an empty object: it sets pages_ without unmapping earlier ones. A refused mapping is
// answered with false, so that the caller can take its fallback.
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
  // Rounded up to a page, since the page with the last kept byte must stay: with pages of 4,096
  // bytes, a keep of 5,000 releases from 8,192 on. The range stays mapped, so capacity_ is
  // unchanged.
  const std::size_t from = (keep + page - 1) / page * page;
  if (from < capacity_) ::madvise(pages_ + from, capacity_ - from, MADV_DONTNEED);
  size_ = keep;
}

// Copies before unmapping, as view() still points into the pages. With pages_ null, data(), size()
// and view() then answer from spill_.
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

Result<ReadOutcome> read_found_collection_file(const std::filesystem::path& path, FileBytes& bytes) {
  // Runs before the lock is taken, unlike the hook call in SealedFileReader::read, which runs
  // under it.
  run_file_reread_hook(path);
  OAK_ASSIGN_OR_RETURN(const ReadOutcome outcome, read_collection_file(path, bytes));
  if (outcome == ReadOutcome::missing) return fail("read " + path_text(path) + ": " + errno_text(ENOENT));
  return outcome;
}

Result<SealedRead> read_sealed_collection_file(const std::filesystem::path& path, std::string_view label,
                                               FileBytes& plaintext, FileBytes& whole,
                                               std::optional<FileStamp>* stamp) {
  OAK_ASSIGN_OR_RETURN(auto guard, take_store_lock());
  auto outcome = SealedFileReader::read(path, label, plaintext, whole, stamp);
  // The sealed reader stamps from the head, before the data is read, so a later failure would
  // leave a stamp without bytes; a missing file would leave the caller's old one.
  if (stamp != nullptr && (!outcome || *outcome == SealedRead::missing)) stamp->reset();
  if (!outcome) return fail("read " + path_text(path) + ": " + outcome.error());
  return outcome;
}

void set_file_reread_hook_for_test(FileRereadHook hook) { reread_hook = hook; }

}  // namespace oak
