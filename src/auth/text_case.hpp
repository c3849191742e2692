// The text rules identity relies on for names and sign-in identifiers:
// Unicode case mapping and trimming. Thread-safe: pure functions.
#pragma once

#include <string>
#include <string_view>

namespace oak {

// Full Unicode lower-case mapping of UTF-8 text.
std::string lower_unicode(std::string_view text);
// `text` without Unicode white space at either end, as a new string.
std::string trimmed(std::string_view text);
inline bool is_blank(std::string_view text) { return trimmed(text).empty(); }
// Trimmed and lower-cased: how e-mail addresses and usernames are stored and
// compared.
inline std::string fold_identifier(std::string_view text) { return lower_unicode(trimmed(text)); }
// The first characters of the first two words, upper-cased.
std::string word_initials(std::string_view name);
// The part of an e-mail before its first "@" (the whole text without one).
std::string email_local_part(std::string_view email);

}  // namespace oak
