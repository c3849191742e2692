// The text rules identity relies on for sign-in identifiers and names, built
// on the shared text rules (platform/text.hpp). Thread-safe: pure functions.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.hpp"

namespace oak {

// Trimmed and lower-cased: how e-mail addresses and usernames are stored and
// compared.
inline std::string fold_identifier(std::string_view text) { return lower_unicode(trimmed(text)); }
// The first characters of the first two words, upper-cased.
std::string word_initials(std::string_view name);
// The part of an e-mail before its first "@" (the whole text without one).
std::string email_local_part(std::string_view email);

}  // namespace oak
