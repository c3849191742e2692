// Reading the embedded files: their stored Brotli bytes as they are (for a
// client that accepts Brotli), or decompressed, once per file and kept for the
// life of the cache (for everyone else, and for the window).
#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/result.hpp"
#include "pages/page_table.hpp"

namespace oak {

// The Brotli stream `compressed` decoded, or "corrupt embedded page" when it
// does not decode.
Result<std::string> brotli_decompress(std::span<const unsigned char> compressed);

// The files of one table, each decompressed at its first request and then
// shared. Thread-safe; a first request of a file waits for another thread's
// decompression of it. The table must outlive the cache.
class DecodedPages {
 public:
  explicit DecodedPages(const PageTable& pages) : pages_(pages) {}
  DecodedPages(const DecodedPages&) = delete;
  DecodedPages& operator=(const DecodedPages&) = delete;

  const PageTable& table() const { return pages_; }

  // The plain bytes of `page`, one of the table's files. Fails with "corrupt
  // embedded page" (and tries again at the next request).
  Result<std::shared_ptr<const std::string>> bytes_of(const EmbeddedPage& page);

 private:
  const PageTable& pages_;
  std::mutex mutex_;
  std::unordered_map<const EmbeddedPage*, std::shared_ptr<const std::string>> decoded_;  // guarded by mutex_
};

// What answers one page request: the file found, its content type and its
// plain bytes.
struct ServedPage {
  const EmbeddedPage* page = nullptr;
  std::string_view content_type;
  std::shared_ptr<const std::string> body;
};

// The file that answers `request_path` (see resolve_page), decompressed through
// `pages`. Fails with "no start page embedded" when the table lacks
// "/index.html".
Result<ServedPage> read_page_for_request(DecodedPages& pages, std::string_view request_path);

}  // namespace oak
