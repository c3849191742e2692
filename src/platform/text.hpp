// Text helpers at the border with the operating system. Thread-safe.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace oak {

// `bytes` as valid UTF-8: every byte sequence that is not UTF-8 becomes U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

// A path as UTF-8 text; never fails.
inline std::string path_text(const std::filesystem::path& path) { return to_valid_utf8(path.native()); }

// `text` without the Unicode White_Space characters at either end. `text` must
// be valid UTF-8.
std::string_view trim_unicode_whitespace(std::string_view text);

// A copy of `text` trimmed as above when it is valid UTF-8; any other bytes
// are kept as given.
std::string trim_if_valid_utf8(std::string_view text);

}  // namespace oak
