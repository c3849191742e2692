/*
 * Checks, repairs, trims and re-cases UTF-8 text. Validation, repair and trimming all walk the
 * text through one strict decoder, whose length of 0 marks a malformed sequence, so they agree on
 * what valid means. Unicode lower-casing goes through ICU, while the ASCII functions work byte by
 * byte and leave bytes from 0x80 up alone, so they cannot break a multi-byte character.
 */
#include "platform/text.hpp"

#include <cstdint>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace oak {
namespace {

// Decodes the UTF-8 sequence at `pos`; gives its length, or 0 when it is not
// well formed (overlong forms, surrogates and values past U+10FFFF included).
size_t decode_one(std::string_view s, size_t pos, char32_t& code) {
  // `code` may hold a partial value when the result is 0, so callers must test the length first.
  // `pos` must lie inside the text.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  size_t length;
  char32_t min;
  // `min` is the smallest value that needs this many bytes; the final check uses it to refuse
  // overlong forms. C0 80 decodes to 0, below 0x80, and is rejected.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (pos + length > s.size()) return 0;
  // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
  for (size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(pos + i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The zero-width space U+200B is not in the set, so trimming keeps it.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  char32_t code;
  for (size_t pos = 0; pos < bytes.size();) {
    size_t length = decode_one(bytes, pos, code);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  char32_t code;
  for (size_t pos = 0; pos < bytes.size();) {
    size_t length = decode_one(bytes, pos, code);
    // Only one byte is skipped, so a valid character right after a bad byte survives. A cut-off
    // sequence such as E2 82 becomes two replacement characters, and the output can grow to three
    // times the input.
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++pos;
    } else {
      out.append(bytes.data() + pos, length);
      pos += length;
    }
  }
  return out;
}

// The result is a view into `text` and lives only as long as its bytes. Blank text gives an empty
// view, because the second loop never steps back past `start`.
std::string_view trim_unicode_whitespace(std::string_view text) {
  char32_t code;
  size_t start = 0;
  while (start < text.size()) {
    size_t length = decode_one(text, start, code);
    if (length == 0 || !is_white_space(code)) break;
    start += length;
  }
  size_t end = text.size();
  while (end > start) {
    // Step back to the lead byte of the last character.
    size_t lead = end - 1;
    while (lead > start && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
    size_t length = decode_one(text, lead, code);
    // The character must end exactly at `end`; in "A" followed by a stray 0x80 the step back lands
    // on "A", whose length of 1 falls short, and trimming stops.
    if (length == 0 || lead + length != end || !is_white_space(code)) break;
    end = lead;
  }
  return text.substr(start, end - start);
}

std::string trim_if_valid_utf8(std::string_view text) {
  return is_valid_utf8(text) ? std::string(trim_unicode_whitespace(text)) : std::string(text);
}

std::string trimmed(std::string_view text) { return std::string(trim_unicode_whitespace(text)); }

std::size_t code_point_count(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // continuation bytes add none
  return count;
}

// The root locale keeps the result the same on every machine's language setting: "I" becomes "i",
// not the Turkish dotless letter. The byte length can change, so offsets into the input do not
// carry over.
std::string lower_unicode(std::string_view text) {
  icu::UnicodeString value =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  value.toLower(icu::Locale::getRoot());
  std::string lowered;
  value.toUTF8String(lowered);
  return lowered;
}

std::string ascii_lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

// The remaining letters keep their case: "eXAM" gives "EXAM".
std::string ascii_capitalized(std::string_view word) {
  std::string out(word);
  if (!out.empty()) out[0] = ascii_upper(out[0]);
  return out;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  // Equal sizes also keep the index into `b` within range in the loop below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

}  // namespace oak
