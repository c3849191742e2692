/*
 * Picks a MIME type by looking a path's extension up in one constant table. Both public functions
 * take the extension from lower_extension, so they agree on where it starts and treat "A.HTML"
 * like "a.html". No state changes between calls.
 */
#include "pages/content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "platform/text.hpp"

namespace oak {
namespace {

// Keys are lower case and without the dot, because they are compared with an already lowered
// extension. The values are literals, so the views handed out never dangle.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTypes{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"txt", "text/plain; charset=utf-8"},
    {"csv", "text/csv; charset=utf-8"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"wasm", "application/wasm"},
    {"webmanifest", "application/manifest+json"},
}};

std::string lower_extension(std::string_view path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: in "/v1.2/app" the dot is at 3 and the slash
  // at 5, so the extension is empty.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return ascii_lowered(path.substr(dot + 1));
}

}  // namespace

std::string_view content_type_for(std::string_view path) {
  const std::string extension = lower_extension(path);
  for (const auto& [known, type] : kTypes) {
    if (extension == known) return type;
  }
  return "application/octet-stream";
}

bool is_html_path(std::string_view path) {
  const std::string extension = lower_extension(path);
  return extension == "html" || extension == "htm";
}

}  // namespace oak
