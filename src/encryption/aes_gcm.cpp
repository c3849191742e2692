#include "encryption/aes_gcm.hpp"

#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "encryption/openssl_error.hpp"

namespace oak {
namespace {

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

const unsigned char* bytes_of(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// EVP takes int lengths; collection files stay far below 2 GiB.
bool fits_int(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

}  // namespace

Status aes_gcm_seal(const Key256& key, std::string_view nonce, std::string_view associated_data,
                    std::string_view plaintext, std::string& out) {
  if (nonce.size() != kGcmNonceSize) return fail("invalid nonce length");
  if (!fits_int(plaintext.size()) || !fits_int(associated_data.size())) return fail("plaintext too long");
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return fail(openssl_error_text("cipher context unavailable"));
  int length = 0;
  const std::size_t start = out.size();
  out.resize(start + plaintext.size() + kGcmTagSize);
  auto* write = reinterpret_cast<unsigned char*>(out.data() + start);
  const bool sealed =
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes_of(nonce)) == 1 &&
      EVP_EncryptUpdate(context.get(), nullptr, &length, bytes_of(associated_data),
                        static_cast<int>(associated_data.size())) == 1 &&
      EVP_EncryptUpdate(context.get(), write, &length, bytes_of(plaintext), static_cast<int>(plaintext.size())) == 1 &&
      EVP_EncryptFinal_ex(context.get(), write + length, &length) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kGcmTagSize, write + plaintext.size()) == 1;
  if (!sealed) {
    out.resize(start);
    return fail(openssl_error_text("encryption refused"));
  }
  return {};
}

Result<std::string> aes_gcm_open(const Key256& key, std::string_view nonce, std::string_view associated_data,
                                 std::string_view ciphertext, std::string_view tag) {
  if (nonce.size() != kGcmNonceSize) return fail("invalid nonce length");
  // GCM could verify a truncated tag; a stored tag must be the whole 16 bytes.
  if (tag.size() != kGcmTagSize) return fail("authentication failed");
  if (!fits_int(ciphertext.size()) || !fits_int(associated_data.size())) return fail("ciphertext too long");
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return fail(openssl_error_text("cipher context unavailable"));
  std::string plaintext(ciphertext.size(), '\0');
  auto* write = reinterpret_cast<unsigned char*>(plaintext.data());
  int length = 0;
  const bool ready =
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes_of(nonce)) == 1 &&
      EVP_DecryptUpdate(context.get(), nullptr, &length, bytes_of(associated_data),
                        static_cast<int>(associated_data.size())) == 1 &&
      EVP_DecryptUpdate(context.get(), write, &length, bytes_of(ciphertext), static_cast<int>(ciphertext.size())) ==
          1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kGcmTagSize,
                          const_cast<unsigned char*>(bytes_of(tag))) == 1;
  if (!ready) return fail(openssl_error_text("authentication failed"));
  if (EVP_DecryptFinal_ex(context.get(), write + length, &length) != 1) {
    openssl_error_text("");  // drop whatever the failed check queued
    return fail("authentication failed");
  }
  return plaintext;
}

}  // namespace oak
