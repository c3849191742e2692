/*
 * Converts between bytes and canonical Base64 with tables built at compile time. The encoder turns
 * three bytes into four symbols by two 12-bit look-ups and pads what is left over. The public
 * decoders are thin wrappers round decode_into, which checks the length, decodes the full quads
 * and then treats a padded last quad on its own. Its output never overtakes its input, and that is
 * what lets a text be decoded over itself.
 */
#include "encryption/base64.hpp"

#include <array>

namespace oak {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned char kInvalid = 0xFF;

// Entries outside the alphabet stay kInvalid, "=" among them, so padding in the middle of a text
// is refused as a bad symbol.
constexpr std::array<unsigned char, 256> make_decode_table() {
  std::array<unsigned char, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  for (unsigned char i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}
constexpr auto kDecode = make_decode_table();

// Two output symbols per 12 input bits: one table look-up instead of two on
// the encoder's hot loop (collection files are tens of megabytes).
struct SymbolPairs {
  char pairs[4096][2];
};
// Index 77 is 1 * 64 + 13, so its pair is "BN".
constexpr SymbolPairs make_symbol_pairs() {
  SymbolPairs table{};
  for (int i = 0; i < 4096; ++i) {
    table.pairs[i][0] = kAlphabet[i >> 6];
    table.pairs[i][1] = kAlphabet[i & 0x3F];
  }
  return table;
}
constexpr SymbolPairs kPairs = make_symbol_pairs();

// Control and non-ASCII bytes are shown in hex, a line feed as 0x0a, to keep the error text
// printable.
std::string symbol_text(char symbol) {
  const auto byte = static_cast<unsigned char>(symbol);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + symbol + "'";
  constexpr char kHex[] = "0123456789abcdef";
  return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

Failure invalid_symbol(std::string_view text, std::size_t offset) {
  return fail("invalid Base64 symbol " + symbol_text(text[offset]) + " at offset " + std::to_string(offset));
}

}  // namespace

void append_base64(std::string& out, const unsigned char* bytes, std::size_t size) {
  const std::size_t start = out.size();
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 symbols.
  out.resize(start + (size + 2) / 3 * 4);
  char* write = out.data() + start;
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    // "Man" is 0x4D616E: the high half 0x4D6 looks up "TW" and the low half 0x16E "Fu".
    const unsigned triple = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    const char* high = kPairs.pairs[triple >> 12];
    const char* low = kPairs.pairs[triple & 0xFFF];
    write[0] = high[0];
    write[1] = high[1];
    write[2] = low[0];
    write[3] = low[1];
    write += 4;
  }
  // One byte left fills two symbols, "M" giving "TQ=="; two bytes fill three. With nothing left
  // neither branch runs.
  if (size - i == 1) {
    const unsigned triple = bytes[i] << 16;
    write[0] = kAlphabet[(triple >> 18) & 0x3F];
    write[1] = kAlphabet[(triple >> 12) & 0x3F];
    write[2] = '=';
    write[3] = '=';
  } else if (size - i == 2) {
    const unsigned triple = (bytes[i] << 16) | (bytes[i + 1] << 8);
    write[0] = kAlphabet[(triple >> 18) & 0x3F];
    write[1] = kAlphabet[(triple >> 12) & 0x3F];
    write[2] = kAlphabet[(triple >> 6) & 0x3F];
    write[3] = '=';
  }
}

std::string base64_encode(std::string_view bytes) {
  std::string out;
  append_base64(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return out;
}

namespace {

// Decodes `text` into `out`, which may be the first bytes of `text` itself:
// each quad is read whole before its three bytes are written, and the writes
// stay behind the reads. Gives the decoded size; on a symbol outside the
// alphabet, `stopped_at` (when given) is that symbol, still in place.
Result<std::size_t> decode_into(std::string_view text, unsigned char* out, char* stopped_at = nullptr) {
  // Reading the symbol from `text` is sound even when decoding in place, because the writes have
  // not reached this offset.
  auto invalid_at = [&](std::size_t offset) {
    if (stopped_at != nullptr) *stopped_at = text[offset];
    return invalid_symbol(text, offset);
  };
  if (text.size() % 4 != 0) {
    // Name a bad symbol before a bad length: it is the more useful message.
    for (std::size_t i = 0; i < text.size(); ++i) {
      // "=" is passed over here so that misplaced or missing padding is reported as a wrong
      // length.
      if (kDecode[static_cast<unsigned char>(text[i])] == kInvalid && text[i] != '=') return invalid_at(i);
    }
    return fail("invalid Base64 length " + std::to_string(text.size()));
  }
  std::size_t padding = 0;
  // The length is a multiple of 4 and not zero here, so there are at least four symbols and size -
  // 2 stays in range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t body = text.size() - padding;

  const std::size_t decoded_size = text.size() / 4 * 3 - padding;
  unsigned char* write = out;
  const auto* read = reinterpret_cast<const unsigned char*>(text.data());
  // With padding, `body` is 2 or 3 over a multiple of 4, so the division leaves the last quad to
  // the code after the loop.
  const std::size_t full_quads = body / 4;
  std::size_t i = 0;
  for (std::size_t quad = 0; quad < full_quads; ++quad, i += 4) {
    const unsigned a = kDecode[read[i]], b = kDecode[read[i + 1]], c = kDecode[read[i + 2]], d = kDecode[read[i + 3]];
    // Valid values are at most 63 and kInvalid sets the top two bits, so one test of the OR covers
    // four symbols. The inner loop then finds the first bad one for the message.
    if ((a | b | c | d) == kInvalid || ((a | b | c | d) & 0xC0)) {
      for (std::size_t k = i; k < i + 4; ++k) {
        if (kDecode[read[k]] == kInvalid) return invalid_at(k);
      }
    }
    const unsigned triple = (a << 18) | (b << 12) | (c << 6) | d;
    // After quad q the output ends at 3q + 3 while the next read starts at 4q + 4.
    write[0] = static_cast<unsigned char>(triple >> 16);
    write[1] = static_cast<unsigned char>(triple >> 8);
    write[2] = static_cast<unsigned char>(triple);
    write += 3;
  }
  if (padding == 0) return decoded_size;

  // The last quad holds 2 or 3 symbols and its padding.
  const std::size_t symbols = 4 - padding;
  unsigned values[3] = {0, 0, 0};
  for (std::size_t k = 0; k < symbols; ++k) {
    values[k] = kDecode[read[i + k]];
    if (values[k] == kInvalid) return invalid_at(i + k);
  }
  if (padding == 2) {
    // Two symbols carry 12 bits for one byte, so the last four must be zero: "TQ==" is "M", while
    // "TR==" is refused.
    if (values[1] & 0x0F)
      return fail("invalid Base64 last symbol " + symbol_text(text[i + 1]) + " at offset " + std::to_string(i + 1) +
                  ": its unused bits are not zero");
    write[0] = static_cast<unsigned char>((values[0] << 2) | (values[1] >> 4));
  } else {
    // Three symbols carry 18 bits for two bytes, so the last two must be zero: "TWE=" is "Ma",
    // while "TWF=" is refused.
    if (values[2] & 0x03)
      return fail("invalid Base64 last symbol " + symbol_text(text[i + 2]) + " at offset " + std::to_string(i + 2) +
                  ": its unused bits are not zero");
    write[0] = static_cast<unsigned char>((values[0] << 2) | (values[1] >> 4));
    write[1] = static_cast<unsigned char>((values[1] << 4) | (values[2] >> 2));
  }
  return decoded_size;
}

}  // namespace

Result<std::string> base64_decode(std::string_view text) {
  // Sized for a text without padding, then cut to the decoded size.
  std::string out(text.size() / 4 * 3, '\0');
  OAK_ASSIGN_OR_RETURN(std::size_t size, decode_into(text, reinterpret_cast<unsigned char*>(out.data())));
  out.resize(size);
  return out;
}

Result<std::size_t> base64_decode_to(std::string_view text, char* out) {
  return decode_into(text, reinterpret_cast<unsigned char*>(out));
}

Result<std::size_t> base64_decode_in_place(char* text, std::size_t size) {
  return decode_into(std::string_view(text, size), reinterpret_cast<unsigned char*>(text));
}

Result<std::size_t> base64_decode_in_place(char* text, std::size_t size, char& stopped_at) {
  // Cleared first because decode_into sets it only for a symbol outside the alphabet.
  stopped_at = '\0';
  return decode_into(std::string_view(text, size), reinterpret_cast<unsigned char*>(text), &stopped_at);
}

}  // namespace oak
