// AES-256-GCM with a 96-bit nonce and a 128-bit tag, over OpenSSL's EVP
// interface. Thread-safe: every call builds its own cipher context.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.hpp"

struct evp_cipher_ctx_st;  // OpenSSL's EVP_CIPHER_CTX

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
// The same over `size` bytes at `bytes`.
Status aes_gcm_open_in_place(const Key256& key, std::string_view nonce, std::string_view associated_data,
                             unsigned char* bytes, std::size_t size, std::string_view tag);

struct CipherContextDeleter {
  void operator()(evp_cipher_ctx_st* context) const;
};

// Encryption of a text handed over in pieces, each encrypted in place, for a
// writer that streams a collection instead of holding it whole. Move-only;
// one sealer per text.
class GcmSealer {
 public:
  // Fails with the cipher's text.
  static Result<GcmSealer> start(const Key256& key, std::string_view nonce, std::string_view associated_data);
  // Encrypts the next `size` bytes of the text at `bytes` in place.
  Status seal_in_place(char* bytes, std::size_t size);
  // The 16-byte tag, after the last piece.
  Result<std::string> finish();

 private:
  explicit GcmSealer(std::unique_ptr<evp_cipher_ctx_st, CipherContextDeleter> context)
      : context_(std::move(context)) {}
  std::unique_ptr<evp_cipher_ctx_st, CipherContextDeleter> context_;
};

// Decryption of a text handed over in pieces, each decrypted in place, for a
// reader that streams a collection; nothing it gives may be used before
// finish() has checked the tag. Move-only; one opener per text.
class GcmOpener {
 public:
  // Fails with the cipher's text.
  static Result<GcmOpener> start(const Key256& key, std::string_view nonce, std::string_view associated_data);
  // Decrypts the next `size` bytes of the text at `bytes` in place.
  Status open_in_place(char* bytes, std::size_t size);
  // Checks the 16-byte tag after the last piece; fails with "authentication failed".
  Status finish(std::string_view tag);

 private:
  explicit GcmOpener(std::unique_ptr<evp_cipher_ctx_st, CipherContextDeleter> context)
      : context_(std::move(context)) {}
  std::unique_ptr<evp_cipher_ctx_st, CipherContextDeleter> context_;
};

}  // namespace oak
