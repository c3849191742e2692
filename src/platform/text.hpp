// The one home of the text rules every area shares: valid UTF-8 at the
// border with the operating system, trimming and blank text, and letter case
// (Unicode lower case for names, ASCII case for stored words and codes).
// Thread-safe: pure functions.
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

// `text` without Unicode white space at either end, as a new string.
std::string trimmed(std::string_view text);
// Nothing but Unicode white space (or nothing at all).
inline bool is_blank(std::string_view text) { return trimmed(text).empty(); }

// Full Unicode lower-case mapping of UTF-8 text (the default rules, no
// language's own).
std::string lower_unicode(std::string_view text);

// The number of characters (code points) of valid UTF-8 text.
std::size_t code_point_count(std::string_view text);

// Letter case of stored words and codes as the system compares them: ASCII
// letters only, every other byte as it is (a word like "Completed", a code
// like "usd" or a file ending like ".JSON", never natural-language text).
inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string ascii_lowered(std::string_view text);
std::string ascii_upper(std::string_view text);
// The first byte upper-cased when it is an ASCII letter: "exam" gives "Exam".
std::string ascii_capitalized(std::string_view word);
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace oak
