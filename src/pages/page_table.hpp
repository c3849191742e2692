// The table of embedded web files: each file's path ("/index.html",
// "/dashboard/index.txt") and its Brotli-compressed bytes. Looked up by exact,
// case-sensitive path. Immutable after construction, so thread-safe to read;
// the bytes are borrowed (from the executable's read-only data, or from the
// caller in tests) and must outlive the table.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace oak {

struct EmbeddedPage {
  std::string_view path;
  std::span<const unsigned char> compressed;
};

class PageTable {
 public:
  explicit PageTable(std::vector<EmbeddedPage> pages);

  // The file stored under exactly `path`, or null.
  const EmbeddedPage* find(std::string_view path) const;
  std::size_t size() const { return pages_.size(); }

 private:
  std::vector<EmbeddedPage> pages_;  // sorted by path
};

// The pages compiled into this executable (generated at build time; only the
// executable links it).
const PageTable& embedded_pages();

}  // namespace oak
