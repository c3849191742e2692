/*
 * Decodes a request path into a name and tries a fixed series of candidates against the page
 * table. The API test decodes in the same way, so an escaped path cannot be judged differently by
 * the two.
 */
#include "pages/page_resolver.hpp"

#include <algorithm>
#include <optional>

#include "platform/text.hpp"

namespace oak {
namespace {

std::optional<int> hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// A "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape cut off by the end, as in "/a%4", is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      auto high = hex_value(text[i + 1]);
      auto low = hex_value(text[i + 2]);
      if (high && low) {
        bytes.push_back(static_cast<char>(*high * 16 + *low));
        // Skips both digits, so decoding happens once: "%2541" gives "%41", not "A".
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  // Validated only when whole, since one character may span several escapes, such as "%C3%A9".
  return to_valid_utf8(bytes);
}

const EmbeddedPage* find_named(const PageTable& pages, std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return pages.find("/" + name);
}

}  // namespace

std::string page_name_for_request(std::string_view request_path) {
  if (!request_path.empty() && request_path.back() == '/') request_path.remove_suffix(1);
  std::string name = percent_decode(request_path);
  if (name.empty()) return "index.html";
  // Drops the first character unseen, so a path must begin with "/".
  return name.substr(1);
}

bool is_api_path(std::string_view request_path) { return percent_decode(request_path).starts_with("/api/"); }

const EmbeddedPage* resolve_page(const PageTable& pages, std::string_view request_path) {
  const std::string name = page_name_for_request(request_path);
  // "/docs/" tries "/docs", "/docs.html", "/docs/index.html", then "/index.html".
  for (const std::string& candidate : {name, name + ".html", name + "/index.html", std::string("index.html")}) {
    if (const EmbeddedPage* page = find_named(pages, candidate)) return page;
  }
  return nullptr;
}

}  // namespace oak
