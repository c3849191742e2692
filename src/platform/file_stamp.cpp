/*
 * Builds a small fingerprint of a file from its attributes and first bytes, and turns it into one
 * line of text and back. A stamp comes either from a path, opened here, or from a file the caller
 * has already open; both ways end in stamp_of_open_file. The text form leaves out the entry's
 * change time, so what is read back compares equal to content_stamp() of the original, not to the
 * full stamp.
 */
#include "platform/file_stamp.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace oak {
namespace {

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The next number of a text of words apart by single spaces.
template <class Number>
bool take_number(std::string_view& text, Number& number) {
  // The space after the number is required, even after the last one: a line for an empty head ends
  // in a space, and trimming it would make the line unreadable.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (text.empty() || text.front() != ' ') return false;
  text.remove_prefix(1);
  return true;
}

constexpr char kHexDigits[] = "0123456789abcdef";

// Only lower-case digits are accepted, as the writer produces them; -1 marks anything else.
int hex_value(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<FileStamp> stamp_of_file(const std::filesystem::path& path) {
  // Attributes and head come through one descriptor, so both describe the same file even if
  // another is renamed onto the path in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::string head;
  bool read = ::fstat(fd, &info) == 0;
  if (read) {
    head.resize(kFileHeadSize);
    ssize_t got = 0;
    do {
      got = ::pread(fd, head.data(), head.size(), 0);
    } while (got < 0 && errno == EINTR);
    read = got >= 0;
    // A file shorter than the head size gives a shorter head: 40 bytes in the file, 40 in the
    // stamp.
    if (read) head.resize(static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!read) return std::nullopt;
  return stamp_of_open_file(info, head);
}

FileStamp stamp_of_open_file(const struct stat& info, std::string_view first_bytes) {
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.changed_ns = nanoseconds(info.st_mtim);
  stamp.entry_changed_ns = nanoseconds(info.st_ctim);
  stamp.head = first_bytes.substr(0, kFileHeadSize);
  return stamp;
}

// Compare the result only with another content stamp, since a full stamp carries a real entry time
// where this one has 0.
FileStamp content_stamp(FileStamp stamp) {
  stamp.entry_changed_ns = 0;
  return stamp;
}

// Device 1, inode 2, size 2, change time 5 and the bytes "A" and line feed give "1 2 2 5 410a".
std::string content_stamp_text(const FileStamp& stamp) {
  std::string text = std::to_string(stamp.device) + ' ' + std::to_string(stamp.inode) + ' ' +
                     std::to_string(stamp.size) + ' ' + std::to_string(stamp.changed_ns) + ' ';
  for (const char byte : stamp.head) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    text += kHexDigits[static_cast<unsigned char>(byte) >> 4];
    text += kHexDigits[static_cast<unsigned char>(byte) & 0xf];
  }
  return text;
}

std::optional<FileStamp> content_stamp_of_text(std::string_view text) {
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  FileStamp stamp;
  // The fields are read in the order they were written; what remains is the head, two digits to a
  // byte, so an odd length is refused.
  if (!take_number(text, stamp.device) || !take_number(text, stamp.inode) || !take_number(text, stamp.size) ||
      !take_number(text, stamp.changed_ns) || text.size() % 2 != 0) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = hex_value(text[i]);
    const int low = hex_value(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    stamp.head += static_cast<char>(high << 4 | low);
  }
  return stamp;
}

}  // namespace oak
