/*
 * Chooses the secret text that keys come from and turns it into 32-byte keys. The environment is
 * asked first on each load, then a process-wide fallback guarded by a mutex. Material of 64 hex
 * digits becomes the key directly; other material goes through scrypt, whose results are kept in a
 * shared cache. Passphrase keys take the same scrypt step but bypass both the hex rule and the
 * cache.
 */
#include "encryption/key_material.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "encryption/key_settings.hpp"
#include "encryption/openssl_error.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::uint64_t kScryptN = 1u << 14;
constexpr std::uint64_t kScryptR = 8;
constexpr std::uint64_t kScryptP = 1;
// scrypt needs 128 * r * N = 16 MiB; OpenSSL's default ceiling is 32 MiB.
constexpr std::uint64_t kScryptMaxMemory = 64ull << 20;

std::mutex& fallback_mutex() {
  static std::mutex mutex;
  return mutex;
}
// Built on first use, so it does not depend on static initialisation order; touch it only while
// holding fallback_mutex().
std::string& fallback_value() {
  static std::string value(default_fallback_key_material());
  return value;
}

// Text that is not valid UTF-8 counts as unset, just like blank text, and the fallback then
// applies.
std::optional<std::string> material_from_environment() {
  const char* raw = std::getenv("LOCAL_DB_ENCRYPTION_KEY");
  if (raw == nullptr) return std::nullopt;
  std::string_view value(raw);
  if (!is_valid_utf8(value)) return std::nullopt;
  value = trim_unicode_whitespace(value);
  if (value.empty()) return std::nullopt;
  return std::string(value);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A wrong length or a single non-hex character gives no key, which sends the material to scrypt.
// The digits "4f" become 4 << 4 | 15 = 79.
std::optional<Key256> raw_hex_key(std::string_view material) {
  if (material.size() != 64) return std::nullopt;
  Key256 key{};
  for (std::size_t i = 0; i < key.size(); ++i) {
    const int high = hex_value(material[2 * i]);
    const int low = hex_value(material[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key[i] = static_cast<unsigned char>(high << 4 | low);
  }
  return key;
}

Result<Key256> scrypt_key(std::string_view material, std::string_view salt, std::uint64_t n = kScryptN) {
  Key256 key{};
  // The 64 MiB floor covers N = 2^14, but N = 2^16 needs slightly more than 64 MiB with its
  // working blocks. The formula then raises the ceiling to about 65 MiB, without which OpenSSL
  // would refuse that cost.
  const std::uint64_t max_memory = std::max(kScryptMaxMemory, 128 * kScryptR * (n + kScryptP + 2) + (1u << 20));
  if (EVP_PBE_scrypt(material.data(), material.size(), reinterpret_cast<const unsigned char*>(salt.data()), salt.size(),
                     n, kScryptR, kScryptP, max_memory, key.data(), key.size()) != 1) {
    return fail(openssl_error_text("scrypt failed"));
  }
  return key;
}

class DerivedKeyCache {
 public:
  std::optional<Key256> find(const std::string& id) {
    std::lock_guard lock(mutex_);
    auto found = keys_.find(id);
    if (found == keys_.end()) return std::nullopt;
    return found->second;
  }
  void remember(std::string id, const Key256& key) {
    std::lock_guard lock(mutex_);
    // emplace keeps an entry that is already there, so a second thread that derived the same key
    // changes nothing.
    keys_.emplace(std::move(id), key);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, Key256> keys_;
};

DerivedKeyCache& derived_keys() {
  static DerivedKeyCache cache;
  return cache;
}

}  // namespace

std::string load_key_material() {
  if (auto from_env = material_from_environment()) return *std::move(from_env);
  return fallback_key_material();
}

bool key_material_from_environment() { return material_from_environment().has_value(); }

void set_fallback_key_material(std::string material) {
  std::lock_guard lock(fallback_mutex());
  fallback_value() = std::move(material);
}

std::string fallback_key_material() {
  std::lock_guard lock(fallback_mutex());
  return fallback_value();
}

Result<Key256> derive_key_from_material(std::string_view material, std::string_view salt) {
  if (auto raw = raw_hex_key(material)) return *raw;
  // The salt length goes first so that no material/salt pair can alias another.
  std::string id = std::to_string(salt.size());
  // Salt "ab" with material "c" gives "2:abc", and salt "a" with "bc" gives "1:abc".
  id.append(":").append(salt).append(material);
  if (auto cached = derived_keys().find(id)) return *cached;
  // The cache lock is not held during scrypt, so a slow derivation does not block look-ups of
  // other keys; two threads may at worst do the same work twice.
  OAK_ASSIGN_OR_RETURN(Key256 key, scrypt_key(material, salt));
  derived_keys().remember(std::move(id), key);
  return key;
}

Result<Key256> derive_passphrase_key(std::string_view passphrase, std::string_view salt, int log_n) {
  // Checked before the shift below, which needs a small, non-negative count.
  if (log_n < kMinPassphraseLogN || log_n > kMaxPassphraseLogN) return fail("scrypt failed: unsupported cost");
  return scrypt_key(passphrase, salt, std::uint64_t{1} << log_n);
}

Result<Key256> derive_local_db_key() { return derive_key_from_material(load_key_material(), kLocalDbKeySalt); }

}  // namespace oak
