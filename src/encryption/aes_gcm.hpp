// AES-256-GCM with a 96-bit nonce and a 128-bit tag, over OpenSSL's EVP
// interface. Thread-safe: every call builds its own cipher context.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace oak {

using Key256 = std::array<unsigned char, 32>;
inline constexpr std::size_t kGcmNonceSize = 12;
inline constexpr std::size_t kGcmTagSize = 16;

// Encrypts `plaintext` and appends the ciphertext followed by the 16-byte tag
// to `out`. Fails with the cipher's text; `out` is then unchanged.
Status aes_gcm_seal(const Key256& key, std::string_view nonce, std::string_view associated_data,
                    std::string_view plaintext, std::string& out);

// Encrypts `text` in place and appends the tag to it. Fails with the cipher's
// text; `text` is then unspecified.
Status aes_gcm_seal_in_place(const Key256& key, std::string_view nonce, std::string_view associated_data,
                             std::string& text);

// Opens ciphertext + tag. Fails with "invalid nonce length" for a nonce that is
// not 12 bytes and "authentication failed" for a wrong key, associated data,
// tag or altered bytes.
Result<std::string> aes_gcm_open(const Key256& key, std::string_view nonce, std::string_view associated_data,
                                 std::string_view ciphertext, std::string_view tag);

// The same, decrypting `ciphertext` in place (it becomes the plaintext); on
// failure its content is unspecified. Saves a copy of a large collection.
Status aes_gcm_open_in_place(const Key256& key, std::string_view nonce, std::string_view associated_data,
                             std::string& ciphertext, std::string_view tag);

}  // namespace oak
