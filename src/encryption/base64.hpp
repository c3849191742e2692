// Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding). The
// decoder accepts only canonical text: correct padding, zero spare bits in the
// last symbol, no white space and no URL-safe symbols, so one byte string has
// exactly one stored form. Thread-safe: pure functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace oak {

// Appends the Base64 text of `size` bytes at `bytes` to `out`.
void append_base64(std::string& out, const unsigned char* bytes, std::size_t size);
std::string base64_encode(std::string_view bytes);

// The decoded bytes, or a text naming the invalid symbol, length or padding.
Result<std::string> base64_decode(std::string_view text);

// The same over the `size` symbols at `text`, writing the bytes over them
// from the start (a collection's data needs no second buffer); gives the
// decoded size. On failure the symbols are partly overwritten.
Result<std::size_t> base64_decode_in_place(char* text, std::size_t size);
// The same; on failure `stopped_at` is the symbol outside the alphabet the
// decoder stopped at ('\0' for a wrong length or padding), which the
// overwriting never reaches.
Result<std::size_t> base64_decode_in_place(char* text, std::size_t size, char& stopped_at);
// The same into `out`, which has room for `text.size() / 4 * 3` bytes.
Result<std::size_t> base64_decode_to(std::string_view text, char* out);

}  // namespace oak
