// Bytes from the operating system's secure random source (through OpenSSL's
// generator, which is seeded from it). Thread-safe.
#pragma once

#include <cstddef>
#include <string>

#include "base/result.hpp"

namespace oak {

// Fills `size` bytes at `out`; fails with the random source's text.
Status fill_random_bytes(unsigned char* out, std::size_t size);

// `count` random bytes written as 2*count lower-case hex digits. For values
// that must never repeat (ids): a broken random source ends the process rather
// than hand out a predictable value.
std::string random_hex_bytes_or_abort(std::size_t count);

// Lower-case hex digits of `size` bytes, high nibble first.
std::string hex_digits(const unsigned char* bytes, std::size_t size);

}  // namespace oak
