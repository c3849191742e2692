/*
 * Runs AES-256-GCM through OpenSSL's EVP calls in two forms: one-shot functions that seal or open
 * a whole text, and a sealer and an opener that carry one cipher context from piece to piece. Both
 * keep the order GCM needs: key and nonce, associated data, text, then the tag, which is read
 * after sealing and handed in before the final check when opening. The copying functions wrap the
 * in-place ones, so a failure leaves the caller's own buffers alone. As GCM requires, the caller
 * must bring a fresh nonce for each text sealed under one key.
 */
#include "encryption/aes_gcm.hpp"

#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "encryption/openssl_error.hpp"

namespace oak {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char* bytes_of(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// EVP takes int lengths; collection files stay far below 2 GiB.
bool fits_int(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

// A context started to encrypt (`encrypt` 1) or decrypt (0) a text in pieces;
// `refused` words the cipher's failure.
Result<CipherContext> start_pieces(int encrypt, const Key256& key, std::string_view nonce,
                                   std::string_view associated_data, const char* refused) {
  // EVP gets the nonce as a bare pointer and reads its default 12 bytes from it, so a shorter view
  // would be read past its end.
  if (nonce.size() != kGcmNonceSize) return fail("invalid nonce length");
  if (!fits_int(associated_data.size())) return fail("associated data too long");
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return fail(openssl_error_text("cipher context unavailable"));
  int length = 0;
  // The null output pointer marks the input as associated data: it enters the tag but yields no
  // bytes. It has to go in before the first piece of text, and the && chain stops at the first
  // refused call.
  const bool started =
      EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes_of(nonce), encrypt) == 1 &&
      EVP_CipherUpdate(context.get(), nullptr, &length, bytes_of(associated_data),
                       static_cast<int>(associated_data.size())) == 1;
  if (!started) return fail(openssl_error_text(refused));
  return context;
}

// The next `size` bytes at `bytes`, encrypted or decrypted in place. GCM is a
// stream mode: every byte comes out at once, whatever the piece size.
Status cipher_piece_in_place(EVP_CIPHER_CTX* context, char* bytes, std::size_t size, const char* too_long,
                             const char* refused) {
  // The limit holds for one piece, not for the whole text, because each piece is a separate EVP
  // call with its own int length.
  if (!fits_int(size)) return fail(too_long);
  auto* data = reinterpret_cast<unsigned char*>(bytes);
  int length = 0;
  // EVP accepts the same pointer for input and output. A count other than `size` would mean that
  // part of the piece was left unprocessed, so it fails like a refusal.
  if (EVP_CipherUpdate(context, data, &length, data, static_cast<int>(size)) != 1 ||
      length != static_cast<int>(size)) {
    return fail(openssl_error_text(refused));
  }
  return {};
}

}  // namespace

// Runs on each way out of a function that holds a CipherContext, early failures included, and
// releases the key schedule with the context.
void CipherContextDeleter::operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }

Status aes_gcm_seal_in_place(const Key256& key, std::string_view nonce, std::string_view associated_data,
                             std::string& text) {
  if (nonce.size() != kGcmNonceSize) return fail("invalid nonce length");
  // Checked before the text grows, so a refusal here leaves it as it was.
  if (!fits_int(text.size()) || !fits_int(associated_data.size())) return fail("plaintext too long");
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return fail(openssl_error_text("cipher context unavailable"));
  // Kept from before the resize because it is also the tag's offset: a 100-byte text grows to 116,
  // with ciphertext in bytes 0 to 99 and the tag in 100 to 115.
  const std::size_t plaintext_size = text.size();
  text.resize(plaintext_size + kGcmTagSize);
  // Taken after the resize, which may move the buffer.
  auto* bytes = reinterpret_cast<unsigned char*>(text.data());
  int length = 0;
  // The final call adds no bytes in GCM but completes the tag, so the tag can be fetched only
  // after it.
  const bool sealed =
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes_of(nonce)) == 1 &&
      EVP_EncryptUpdate(context.get(), nullptr, &length, bytes_of(associated_data),
                        static_cast<int>(associated_data.size())) == 1 &&
      EVP_EncryptUpdate(context.get(), bytes, &length, bytes, static_cast<int>(plaintext_size)) == 1 &&
      EVP_EncryptFinal_ex(context.get(), bytes + length, &length) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kGcmTagSize, bytes + plaintext_size) == 1;
  if (!sealed) return fail(openssl_error_text("encryption refused"));
  return {};
}

Status aes_gcm_seal(const Key256& key, std::string_view nonce, std::string_view associated_data,
                    std::string_view plaintext, std::string& out) {
  // Sealing a copy means `out` is touched only once the tag exists, and `plaintext` may even be a
  // view into `out`.
  std::string text(plaintext);
  OAK_TRY(aes_gcm_seal_in_place(key, nonce, associated_data, text));
  out.append(text);
  return {};
}

Status aes_gcm_open_in_place(const Key256& key, std::string_view nonce, std::string_view associated_data,
                             unsigned char* bytes, std::size_t size, std::string_view tag) {
  if (nonce.size() != kGcmNonceSize) return fail("invalid nonce length");
  // GCM could verify a truncated tag; a stored tag must be the whole 16 bytes.
  if (tag.size() != kGcmTagSize) return fail("authentication failed");
  if (!fits_int(size) || !fits_int(associated_data.size())) return fail("ciphertext too long");
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return fail(openssl_error_text("cipher context unavailable"));
  int length = 0;
  // The expected tag must be set before the final call that compares it. The ciphertext is already
  // overwritten by then, so after a failure the buffer may hold unverified plaintext that the
  // caller must discard. The const_cast is there because the control call takes a mutable pointer
  // for reading and writing alike.
  const bool ready =
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes_of(nonce)) == 1 &&
      EVP_DecryptUpdate(context.get(), nullptr, &length, bytes_of(associated_data),
                        static_cast<int>(associated_data.size())) == 1 &&
      EVP_DecryptUpdate(context.get(), bytes, &length, bytes, static_cast<int>(size)) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kGcmTagSize,
                          const_cast<unsigned char*>(bytes_of(tag))) == 1;
  if (!ready) return fail(openssl_error_text("authentication failed"));
  // This is where the tag is compared. A mismatch is an ordinary outcome, so it gets a fixed text
  // instead of whatever OpenSSL queued.
  if (EVP_DecryptFinal_ex(context.get(), bytes + length, &length) != 1) {
    openssl_error_text("");  // drop whatever the failed check queued
    return fail("authentication failed");
  }
  return {};
}

Status aes_gcm_open_in_place(const Key256& key, std::string_view nonce, std::string_view associated_data,
                             std::string& ciphertext, std::string_view tag) {
  // The string keeps its size, since GCM plaintext is as long as its ciphertext and the tag is
  // passed separately.
  return aes_gcm_open_in_place(key, nonce, associated_data, reinterpret_cast<unsigned char*>(ciphertext.data()),
                               ciphertext.size(), tag);
}

Result<GcmSealer> GcmSealer::start(const Key256& key, std::string_view nonce, std::string_view associated_data) {
  // The context leaves start_pieces with nonce and associated data already absorbed, so the object
  // is ready for its first piece. Pieces must follow in text order, with finish() once at the end.
  OAK_ASSIGN_OR_RETURN(CipherContext context, start_pieces(1, key, nonce, associated_data, "encryption refused"));
  return GcmSealer(std::move(context));
}

Status GcmSealer::seal_in_place(char* bytes, std::size_t size) {
  return cipher_piece_in_place(context_.get(), bytes, size, "plaintext too long", "encryption refused");
}

Result<std::string> GcmSealer::finish() {
  // Room for a final block that GCM does not produce; any length but zero is treated as a failure.
  unsigned char rest[16];
  int length = 0;
  std::string tag(kGcmTagSize, '\0');
  if (EVP_EncryptFinal_ex(context_.get(), rest, &length) != 1 || length != 0 ||
      EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_GCM_GET_TAG, kGcmTagSize, tag.data()) != 1) {
    return fail(openssl_error_text("encryption refused"));
  }
  return tag;
}

Result<GcmOpener> GcmOpener::start(const Key256& key, std::string_view nonce, std::string_view associated_data) {
  OAK_ASSIGN_OR_RETURN(CipherContext context, start_pieces(0, key, nonce, associated_data, "authentication failed"));
  return GcmOpener(std::move(context));
}

Status GcmOpener::open_in_place(char* bytes, std::size_t size) {
  return cipher_piece_in_place(context_.get(), bytes, size, "ciphertext too long", "authentication failed");
}

Status GcmOpener::finish(std::string_view tag) {
  // GCM could verify a truncated tag; a stored tag must be the whole 16 bytes.
  if (tag.size() != kGcmTagSize) return fail("authentication failed");
  unsigned char rest[16];
  int length = 0;
  // Set only now because a streaming reader may meet the tag after the ciphertext; GCM needs it no
  // earlier than the final call.
  if (EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_GCM_SET_TAG, kGcmTagSize, const_cast<char*>(tag.data())) != 1) {
    return fail(openssl_error_text("authentication failed"));
  }
  if (EVP_DecryptFinal_ex(context_.get(), rest, &length) != 1 || length != 0) {
    openssl_error_text("");  // drop whatever the failed check queued
    return fail("authentication failed");
  }
  return {};
}

Result<std::string> aes_gcm_open(const Key256& key, std::string_view nonce, std::string_view associated_data,
                                 std::string_view ciphertext, std::string_view tag) {
  // Decrypts a copy, so the caller's ciphertext survives and the plaintext is returned only after
  // its tag has matched.
  std::string plaintext(ciphertext);
  OAK_TRY(aes_gcm_open_in_place(key, nonce, associated_data, plaintext, tag));
  return plaintext;
}

}  // namespace oak
