// The content type a served file gets, from its file name's extension.
// Thread-safe.
#pragma once

#include <string_view>

namespace oak {

// A MIME type; text types carry "; charset=utf-8". Unknown extensions give
// "application/octet-stream".
std::string_view content_type_for(std::string_view path);

// True for the HTML pages (the ones that get the bridge token).
bool is_html_path(std::string_view path);

}  // namespace oak
