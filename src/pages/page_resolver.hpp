// Which embedded file answers a request path. Every path that names no file is
// answered with the start page, so client-side routes load from any address.
// Pure functions; thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "pages/page_table.hpp"

namespace oak {

// The request path (without query or fragment) turned into the name it is
// looked up by: one trailing "/" removed, percent-decoded (invalid UTF-8
// becomes U+FFFD), the leading "/" removed; empty becomes "index.html".
std::string page_name_for_request(std::string_view request_path);

// True for the paths kept free for a server's own calls, "/api/..." (also when
// written with percent-escapes, "/%61pi/x"): they answer 404, never a page.
bool is_api_path(std::string_view request_path);

// The file that answers `request_path`: the name itself, then name + ".html",
// then name + "/index.html", then "index.html". Null only when the table has
// no start page.
const EmbeddedPage* resolve_page(const PageTable& pages, std::string_view request_path);

}  // namespace oak
