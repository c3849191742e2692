// What a file says of its content without reading it whole: the file its
// name leads to (device and inode), its size, when its content and its entry
// last changed, and its first bytes. For a collection file those bytes hold
// the envelope's nonce and tag, which every sealed write makes anew and which
// vouch for the whole content: so two equal stamps name the same content,
// even of a file written over in place within one tick of the file system's
// clock. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace oak {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t changed_ns = 0;        // the content's last change (mtime)
  std::int64_t entry_changed_ns = 0;  // the inode's last change (ctime), a rename's too
  std::string head;                   // the first kFileHeadSize bytes (fewer in a smaller file)

  bool operator==(const FileStamp&) const = default;
};

inline constexpr std::size_t kFileHeadSize = 160;

// The stamp of the file at `path`, its attributes and its head read through
// one open; none when it cannot be had (missing, or the system refuses).
std::optional<FileStamp> stamp_of_file(const std::filesystem::path& path);

// The stamp of a file open for reading: `info` its fstat, `first_bytes` what
// it holds from its start (its first kFileHeadSize bytes are its head).
FileStamp stamp_of_open_file(const struct stat& info, std::string_view first_bytes);

// The stamp without its entry's change time, which a rename moves: the same
// before and after the file is renamed into place.
FileStamp content_stamp(FileStamp stamp);
// A content stamp as one line of text, and read back from it (none when the
// text is not one).
std::string content_stamp_text(const FileStamp& stamp);
std::optional<FileStamp> content_stamp_of_text(std::string_view text);

}  // namespace oak
