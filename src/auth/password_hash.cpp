/*
 * Turns passwords into self-describing scrypt texts and checks passwords against stored ones.
 * Hashing draws a random salt, derives a key and writes cost, salt and key into one text, so a
 * later check needs only that text: it is parsed, held to the cost bounds, and the key is derived
 * again with the parameters found in it. Stored texts that do not start with "$scrypt" can match
 * only as a bare SHA-256 hex digest. The random source and the hex writer also serve callers that
 * need random identifiers. No state is kept between calls.
 */
#include "auth/password_hash.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <cstdlib>
#include <optional>
#include <vector>

namespace oak {
namespace {

using Bytes = std::vector<unsigned char>;

// The exponent of N: 14 means N = 16384. These five values shape new hashes only; a stored hash
// carries its own cost and lengths, so it still verifies after a change here.
constexpr int kLogN = 14;
constexpr std::uint64_t kR = 8;
constexpr std::uint64_t kP = 1;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;
// A stored hash is read from a file; bound its cost so a crafted one cannot
// exhaust memory or time.
constexpr int kMaxLogN = 20;
constexpr std::uint64_t kMaxRTimesP = 64;
constexpr std::size_t kMaxKeyBytes = 128;

Bytes secure_random(std::size_t count) {
  Bytes bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
    // Without a working random source no safe hash or id can be made.
    std::abort();
  }
  return bytes;
}

std::optional<Bytes> scrypt(std::string_view password, const Bytes& salt, int log_n, std::uint64_t r, std::uint64_t p,
                            std::size_t key_bytes) {
  Bytes key(key_bytes);
  const std::uint64_t n = std::uint64_t{1} << log_n;
  // OpenSSL refuses to run when its working memory would pass this limit, so the limit follows the
  // parameters, with 1 MiB to spare. For n = 16384, r = 8, p = 1 it is 1024 * 16387 + 1048576 =
  // 17828864 bytes. The bounds on stored parameters keep the product far below 64-bit overflow.
  const std::uint64_t max_memory = 128 * r * (n + p + 2) + (std::uint64_t{1} << 20);
  int ok = EVP_PBE_scrypt(password.data(), password.size(), salt.data(), salt.size(), n, r, p, max_memory, key.data(),
                          key.size());
  if (ok != 1) return std::nullopt;
  return key;
}

std::string base64_unpadded(const Bytes& bytes) {
  // EVP_EncodeBlock writes four characters for each started group of three bytes and then a NUL,
  // hence the extra one. A 16-byte salt gives 24 characters, of which the two trailing '=' are
  // dropped, leaving 22.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(length));
  while (!out.empty() && out.back() == '=') out.pop_back();
  return out;
}

std::optional<Bytes> base64_decode_unpadded(std::string_view text) {
  // One character carries six bits, less than a byte, so a length of 4k + 1 cannot be valid.
  if (text.empty() || text.size() % 4 == 1) return std::nullopt;
  // '=' is outside this alphabet, so text that is already padded is refused and the padding
  // counted below is all there is.
  for (char c : text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (!ok) return std::nullopt;
  }
  std::string padded(text);
  std::size_t padding = (4 - padded.size() % 4) % 4;
  padded.append(padding, '=');
  Bytes out(padded.size() / 4 * 3);
  int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(padded.data()),
                               static_cast<int>(padded.size()));
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes. 22 characters get two '=', decode to 18 bytes
  // and are cut back to 16.
  out.resize(static_cast<std::size_t>(length) - padding);
  return out;
}

// The parts are views into `text`, which must outlive them. Empty parts are kept, so a leading
// separator yields an empty first part.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<std::uint64_t> parse_decimal(std::string_view text) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is not a digit, so the end check is what refuses
  // "14x"; a number beyond 64 bits comes back as an error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

struct ScryptHash {
  int log_n = 0;
  std::uint64_t r = 0;
  std::uint64_t p = 0;
  Bytes salt;
  Bytes key;
};

// "$scrypt$ln=..,r=..,p=..$salt$key", within the cost bounds.
std::optional<ScryptHash> read_scrypt_hash(std::string_view stored) {
  auto parts = split(stored, '$');
  if (parts.size() != 5 || !parts[0].empty() || parts[1] != "scrypt") return std::nullopt;
  ScryptHash hash;
  bool seen_n = false, seen_r = false, seen_p = false;
  // The parameters may come in any order, but a repeated or unknown name fails the whole hash.
  for (std::string_view param : split(parts[2], ',')) {
    auto eq = param.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    auto number = parse_decimal(param.substr(eq + 1));
    if (!number) return std::nullopt;
    std::string_view name = param.substr(0, eq);
    if (name == "ln" && !seen_n && *number >= 1 && *number <= kMaxLogN) {
      hash.log_n = static_cast<int>(*number), seen_n = true;
    } else if (name == "r" && !seen_r && *number >= 1) {
      hash.r = *number, seen_r = true;
    } else if (name == "p" && !seen_p && *number >= 1) {
      hash.p = *number, seen_p = true;
    } else {
      return std::nullopt;
    }
  }
  // r and p are capped one by one before they are multiplied, so the product cannot wrap round to
  // a small number and pass.
  if (!seen_n || !seen_r || !seen_p || hash.r > kMaxRTimesP || hash.p > kMaxRTimesP || hash.r * hash.p > kMaxRTimesP) {
    return std::nullopt;
  }
  auto salt = base64_decode_unpadded(parts[3]);
  auto key = base64_decode_unpadded(parts[4]);
  if (!salt || !key || key->empty() || key->size() > kMaxKeyBytes) return std::nullopt;
  hash.salt = std::move(*salt);
  hash.key = std::move(*key);
  return hash;
}

std::string to_hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return out;
}

}  // namespace

std::string hash_password(std::string_view password) {
  Bytes salt = secure_random(kSaltBytes);
  auto key = scrypt(password, salt, kLogN, kR, kP, kKeyBytes);
  if (!key) std::abort();  // fixed, valid parameters: only an allocation failure gets here
  return "$scrypt$ln=" + std::to_string(kLogN) + ",r=" + std::to_string(kR) + ",p=" + std::to_string(kP) + "$" +
         base64_unpadded(salt) + "$" + base64_unpadded(*key);
}

bool is_legacy_digest(std::string_view stored) {
  if (stored.size() != 64) return false;
  for (char c : stored) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool verify_password(std::string_view password, std::string_view stored) {
  if (stored.starts_with("$scrypt")) {
    auto hash = read_scrypt_hash(stored);
    if (!hash) return false;
    // Deriving exactly as many bytes as the stored key holds keeps both buffers equal in length
    // for CRYPTO_memcmp, whose running time does not depend on where they differ.
    auto derived = scrypt(password, hash->salt, hash->log_n, hash->r, hash->p, hash->key.size());
    return derived && CRYPTO_memcmp(derived->data(), hash->key.data(), hash->key.size()) == 0;
  }
  if (is_legacy_digest(stored)) {
    // is_legacy_digest has already fixed the stored length at 64, the length of this digest, so
    // the comparison stays inside both texts.
    std::string digest = sha256_hex(password);
    return CRYPTO_memcmp(digest.data(), stored.data(), digest.size()) == 0;
  }
  return false;
}

std::string sha256_hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  return to_hex(digest, length);
}

std::string random_hex(std::size_t count) {
  Bytes bytes = secure_random(count);
  return to_hex(bytes.data(), bytes.size());
}

}  // namespace oak
