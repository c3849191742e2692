// A page table built in memory from plain files, compressed here the same way
// the build compresses the real pages.
#pragma once

#include <brotli/encode.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "pages/page_table.hpp"

namespace oak::testing {

class FakePageTable {
 public:
  // Each file: its path ("/index.html") and its plain content.
  explicit FakePageTable(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<EmbeddedPage> pages;
    for (const auto& [path, content] : files) {
      paths_.push_back(path);
      blobs_.push_back(compress(content));
      const std::string& blob = blobs_.back();
      pages.push_back({paths_.back(), {reinterpret_cast<const unsigned char*>(blob.data()), blob.size()}});
    }
    table_ = std::make_unique<PageTable>(std::move(pages));
  }

  const PageTable& table() const { return *table_; }

  static std::string compress(const std::string& content) {
    size_t size = BrotliEncoderMaxCompressedSize(content.size()) + 16;
    std::string out(size, '\0');
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                          reinterpret_cast<const uint8_t*>(content.data()), &size,
                          reinterpret_cast<uint8_t*>(out.data()));
    out.resize(size);
    return out;
  }

 private:
  std::deque<std::string> paths_;  // deques keep the views stable
  std::deque<std::string> blobs_;
  std::unique_ptr<PageTable> table_;
};

}  // namespace oak::testing
