/*
 * Lower-cases UTF-8 text: byte by byte when it is pure ASCII, otherwise through ICU.
 */
#include "school/service/text_case.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace oak {

std::string to_lower_unicode(std::string_view text) {
  bool ascii = true;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  std::string out;
  if (ascii) {
    out.reserve(text.size());
    for (char c : text) out.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    return out;
  }
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // The root locale keeps the result independent of the host's language: "I" becomes "i" even on a
  // Turkish system.
  unicode.toLower(icu::Locale::getRoot());
  unicode.toUTF8String(out);
  return out;
}

}  // namespace oak
