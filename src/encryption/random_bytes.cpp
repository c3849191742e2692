/*
 * Fills buffers from OpenSSL's generator and spells bytes as hex. Failure comes back as a Status,
 * except in the id helper, which prints the reason and aborts.
 */
#include "encryption/random_bytes.hpp"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "encryption/openssl_error.hpp"

namespace oak {

Status fill_random_bytes(unsigned char* out, std::size_t size) {
  while (size > 0) {
    // RAND_bytes takes an int length, so a larger request is split into chunks of at most INT_MAX
    // bytes.
    const int chunk = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    if (RAND_bytes(out, chunk) != 1) return fail(openssl_error_text("random source unavailable"));
    out += chunk;
    size -= static_cast<std::size_t>(chunk);
  }
  return {};
}

std::string hex_digits(const unsigned char* bytes, std::size_t size) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High nibble first: 0x3A gives '3', then 'a'.
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
  return out;
}

std::string random_hex_bytes_or_abort(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  auto filled = fill_random_bytes(bytes.data(), bytes.size());
  if (!filled) {
    std::fprintf(stderr, "[store] secure random source failed: %s\n", filled.error().c_str());
    std::abort();
  }
  return hex_digits(bytes.data(), bytes.size());
}

}  // namespace oak
