/*
 * Takes initials from names and the local part from e-mail addresses, going through ICU where
 * whole Unicode characters matter.
 */
#include "auth/identifier_text.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/text.hpp"

namespace oak {
namespace {

icu::UnicodeString to_icu(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string from_icu(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::string word_initials(std::string_view name) {
  icu::UnicodeString text = to_icu(name);
  icu::UnicodeString initials;
  int words = 0;
  bool in_word = false;
  // Steps by code point, so a character outside the basic plane is not cut in half. The loop ends
  // once a second word has begun: "mary jane watson" gives "MJ".
  for (int32_t i = 0; i < text.length() && words < 2; i = text.moveIndex32(i, 1)) {
    UChar32 c = text.char32At(i);
    if (u_isUWhiteSpace(c)) {
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      ++words;
      initials.append(c);
    }
  }
  // The root locale keeps the result independent of the device's language; Turkish rules would
  // turn "i" into a dotted capital.
  initials.toUpper(icu::Locale::getRoot());
  return from_icu(initials);
}

std::string email_local_part(std::string_view email) {
  auto at = email.find('@');
  return std::string(at == std::string_view::npos ? email : email.substr(0, at));
}

}  // namespace oak
