// A collection file's bytes, read whole into memory the store may decode in
// place. Internal to the store. Not thread-safe; move-less.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/file_stamp.hpp"

namespace oak {

// The bytes live in pages of their own rather than on the heap: freeing tens
// of megabytes from the heap next to a collection's many small documents
// makes the allocator walk them all. The pages are not filled before the read.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();

  char* data() { return pages_ != nullptr ? pages_ : spill_.data(); }
  std::size_t size() const { return pages_ != nullptr ? size_ : spill_.size(); }
  std::string_view view() const { return pages_ != nullptr ? std::string_view(pages_, size_) : spill_; }

  // Gives the memory past the first `keep` bytes back to the system (their
  // content is lost); a decoded text that kept only its front so stops
  // holding the rest.
  void release_after(std::size_t keep);
  // Whether `count` bytes past the end may be read (of any value).
  bool readable_past_end(std::size_t count) const { return pages_ != nullptr && capacity_ - size_ >= count; }

 private:
  friend class FileReader;
  friend class SealedFileReader;
  bool reserve(std::size_t capacity);
  char* room() { return pages_ + size_; }
  std::size_t room_size() const { return capacity_ - size_; }
  void grow(std::size_t by) { size_ += by; }
  // For a file that grew while read: continue on the heap.
  void move_to_spill();

  char* pages_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  std::string spill_;  // files whose size is unknown or that grew while read
};

enum class ReadOutcome { read, missing };

// Reads the whole file at `path` into `bytes` (which must be empty). A
// missing file is ReadOutcome::missing; fails with the system's error text.
Result<ReadOutcome> read_whole_file(const std::filesystem::path& path, FileBytes& bytes);

// The same for a collection file, under the store lock (so a read in this
// process sees the old or the new file of a write); fails with
// "read <path>: <reason>" or the lock's text. `stamp`, when given, gets the
// stamp of the file the bytes came from, taken through the same open (none
// when the file was missing or the system refused its attributes).
Result<ReadOutcome> read_collection_file(const std::filesystem::path& path, FileBytes& bytes,
                                         std::optional<FileStamp>* stamp = nullptr);

// A collection file in the layout the store writes, read in pieces: the
// data's Base64 is decoded and decrypted as it is read, into `plaintext`
// (which must be empty), so the encoded text is never held whole beside it;
// it is opened only once the tag is checked. `plaintext` then holds the plaintext followed
// by kArrayIndexPadding readable bytes. A file of any other layout, or one
// whose data does not decode and open (a torn, tampered or growing file, a
// refused key), is `other`: `whole` (which must be empty) then holds the
// file's bytes, read again from the start of the same open, so a file found
// is never answered as missing; `stamp` is of that read. Under the store
// lock; `stamp` as above.
enum class SealedRead { opened, missing, other };
Result<SealedRead> read_sealed_collection_file(const std::filesystem::path& path, std::string_view label,
                                               FileBytes& plaintext, FileBytes& whole,
                                               std::optional<FileStamp>* stamp);

// read_collection_file for a file this read found before and must open
// again: missing now, it was lost during the read and fails with
// "read <path>: No such file or directory", never reads as empty.
Result<ReadOutcome> read_found_collection_file(const std::filesystem::path& path, FileBytes& bytes);

// For the tests: called with the file's path when a read that found the file
// reads it again, before it does. Never set in the program.
using FileRereadHook = void (*)(const std::filesystem::path& path);
void set_file_reread_hook_for_test(FileRereadHook hook);

}  // namespace oak
