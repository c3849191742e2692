/*
 * Sorts the entries by path once at construction, which the binary search in find depends on.
 */
#include "pages/page_table.hpp"

#include <algorithm>

namespace oak {

PageTable::PageTable(std::vector<EmbeddedPage> pages) : pages_(std::move(pages)) {
  std::sort(pages_.begin(), pages_.end(), [](const EmbeddedPage& a, const EmbeddedPage& b) { return a.path < b.path; });
}

const EmbeddedPage* PageTable::find(std::string_view path) const {
  auto found = std::lower_bound(pages_.begin(), pages_.end(), path,
                                [](const EmbeddedPage& page, std::string_view wanted) { return page.path < wanted; });
  // The search gives the first path not below the wanted one, which may be a different path.
  if (found == pages_.end() || found->path != path) return nullptr;
  return &*found;
}

}  // namespace oak
