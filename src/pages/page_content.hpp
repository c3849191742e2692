// Reading an embedded file: decompressed in full for every request, nothing
// cached. Thread-safe.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "pages/page_table.hpp"

namespace oak {

// The Brotli stream `compressed` decoded, or "corrupt embedded page" when it
// does not decode.
Result<std::string> brotli_decompress(std::span<const unsigned char> compressed);

// What answers one page request: the file found, its content type and its bytes.
struct ServedPage {
  std::string_view path;
  std::string_view content_type;
  std::string body;
};

// The file that answers `request_path` (see resolve_page), decompressed.
// Fails with "no start page embedded" when the table lacks "/index.html".
Result<ServedPage> read_page_for_request(const PageTable& pages, std::string_view request_path);

}  // namespace oak
