// Case folding for the comparisons of names and labels: the full Unicode
// lower-case mapping. Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace oak {

// `text` (UTF-8) in lower case; ASCII-only text takes a fast path.
std::string to_lower_unicode(std::string_view text);

}  // namespace oak
