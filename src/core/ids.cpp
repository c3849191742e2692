/*
 * Makes ids of 24 hex characters, either cut from random bytes or taken from the hash of a seed,
 * so an equal seed gives an equal id.
 */
#include "core/ids.hpp"

#include <openssl/evp.h>

#include "encryption/random_bytes.hpp"

namespace oak {

std::string new_random_id() { return random_hex_bytes_or_abort(12); }

std::vector<std::string> new_random_ids(std::size_t count) {
  constexpr std::size_t kIdHexSize = 24;
  // Two hex characters per byte: 3 ids need 36 bytes, whose 72 characters are cut at 0, 24 and 48.
  const std::string hex = random_hex_bytes_or_abort(count * kIdHexSize / 2);
  std::vector<std::string> ids;
  ids.reserve(count);
  for (std::size_t i = 0; i < count; ++i) ids.push_back(hex.substr(i * kIdHexSize, kIdHexSize));
  return ids;
}

std::string derived_id(std::string_view seed) {
  constexpr std::size_t kIdBytes = 12;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(seed.data(), seed.size(), digest, &length, EVP_sha256(), nullptr);
  return hex_digits(digest, kIdBytes);
}

}  // namespace oak
