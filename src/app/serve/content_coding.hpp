// Reading a request's Accept-Encoding header. Pure function; thread-safe.
#pragma once

#include <string_view>

namespace oak {

// True when the header lets the answer come Brotli-compressed: it names "br"
// (or "*" without naming "br") with a weight above zero.
bool accepts_brotli(std::string_view accept_encoding);

}  // namespace oak
