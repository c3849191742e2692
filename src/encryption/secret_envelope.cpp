/*
 * Seals single credentials into small JSON envelopes, opens them again, and masks connection
 * strings for display. Sealing and opening derive the same key from the current key material on
 * each call, so a secret opens only while that material is unchanged. Opening first parses the
 * envelope into three Base64 texts, then derives the key, decodes, authenticates and checks for
 * UTF-8. Empty text passes through both directions without needing a key.
 */
#include "encryption/secret_envelope.hpp"

#include <array>

#include "encryption/base64.hpp"
#include "encryption/key_material.hpp"
#include "encryption/local_envelope.hpp"
#include "encryption/random_bytes.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"

namespace oak {
namespace {

// Binds a sealed secret to its purpose: nothing else is sealed with this text.
constexpr std::string_view kSecretAssociatedData = "oak-db-credentials";
// The text is authenticated with every secret, so changing even one character would make the
// secrets already stored fail to open.
static_assert(kSecretAssociatedData.size() == 18);

// This order fixes the indexes of the texts read_envelope returns: 0 is the nonce, 1 the tag, 2
// the data. decrypt_secret relies on it, and so does the array form of an envelope.
constexpr std::array<const char*, 3> kMembers{"iv", "tag", "data"};

// Words a value of the wrong type for an error: 5 becomes "number `5`", while arrays and objects
// are named by kind without their contents.
std::string describe(const json::value& value) {
  switch (value.kind()) {
    case json::kind::null:
      return "null";
    case json::kind::bool_:
      return value.get_bool() ? "boolean `true`" : "boolean `false`";
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_:
      return "number `" + to_compact_json(value) + "`";
    case json::kind::string:
      return "string " + to_compact_json(value);
    case json::kind::array:
      return "sequence";
    case json::kind::object:
      return "map";
  }
  return "value";
}

// The three Base64 texts of a stored envelope: an object with the members in
// any order (others ignored, none given twice), or an array of exactly three
// texts.
Result<std::array<std::string, 3>> read_envelope(std::string_view stored) {
  // Refusing duplicate keys means an envelope with two "iv" members is an error instead of one of
  // them being picked silently.
  OAK_ASSIGN_OR_RETURN(json::value value, parse_json(stored, {.duplicate_keys = DuplicateKeys::refused}));
  std::array<std::string, 3> texts;
  if (const json::array* array = value.if_array()) {
    if (array->size() != 3) {
      return fail("invalid length " + std::to_string(array->size()) +
                  ", expected struct SecretEnvelope with 3 elements");
    }
    for (std::size_t i = 0; i < 3; ++i) {
      if (!(*array)[i].is_string()) return fail("invalid type: " + describe((*array)[i]) + ", expected a string");
      texts[i] = (*array)[i].get_string();
    }
    return texts;
  }
  const json::object* object = value.if_object();
  if (object == nullptr) return fail("invalid type: " + describe(value) + ", expected struct SecretEnvelope");
  // Members are checked in kMembers order, so when several are missing the error names the first
  // of them.
  for (std::size_t i = 0; i < 3; ++i) {
    const json::value* member = object->if_contains(kMembers[i]);
    if (member == nullptr) return fail(std::string("missing field `") + kMembers[i] + "`");
    if (!member->is_string()) return fail("invalid type: " + describe(*member) + ", expected a string");
    texts[i] = member->get_string();
  }
  return texts;
}

}  // namespace

Result<Key256> derive_settings_key(std::string_view key_material) {
  return derive_key_from_material(key_material, kSettingsKeySalt);
}

Result<std::string> encrypt_secret(std::string_view secret) {
  if (secret.empty()) return std::string();
  OAK_ASSIGN_OR_RETURN(Key256 key, derive_settings_key(load_key_material()));
  unsigned char nonce[kGcmNonceSize];
  // GCM loses both secrecy and authenticity if a nonce repeats under one key, so each call draws a
  // new one and gives up when it cannot.
  OAK_TRY(fill_random_bytes(nonce, sizeof nonce));
  const std::string_view nonce_text(reinterpret_cast<const char*>(nonce), sizeof nonce);
  std::string sealed;
  auto status = aes_gcm_seal(key, nonce_text, kSecretAssociatedData, secret, sealed);
  if (!status) return fail("encrypt failed: " + status.error());
  // Guards the subtractions below: sizes are unsigned, so a shorter text would wrap around to a
  // huge offset.
  if (sealed.size() < kGcmTagSize) return fail("ciphertext too short");
  const std::string_view sealed_view(sealed);
  // The sealed text is the ciphertext followed by the tag. A 5-byte secret with a 16-byte tag
  // gives 21 bytes: the first 5 go to "data", the last 16 to "tag".
  json::object envelope{{"iv", base64_encode(nonce_text)},
                        {"tag", base64_encode(sealed_view.substr(sealed.size() - kGcmTagSize))},
                        {"data", base64_encode(sealed_view.substr(0, sealed.size() - kGcmTagSize))}};
  return to_compact_json(envelope);
}

Result<std::string> decrypt_secret(std::string_view stored) {
  if (stored.empty()) return std::string();
  OAK_ASSIGN_OR_RETURN(auto texts, read_envelope(stored));
  OAK_ASSIGN_OR_RETURN(Key256 key, derive_settings_key(load_key_material()));
  OAK_ASSIGN_OR_RETURN(std::string iv, base64_decode(texts[0]));
  OAK_ASSIGN_OR_RETURN(std::string tag, base64_decode(texts[1]));
  OAK_ASSIGN_OR_RETURN(std::string data, base64_decode(texts[2]));
  if (iv.size() != kGcmNonceSize) return fail("decrypt failed: invalid nonce length");
  // Join data and tag as one sealed text, so a tag of the wrong length fails
  // authentication like any other tampering.
  std::string sealed = data + tag;
  // Fewer bytes than one tag cannot be split below, so they get the wording of a failed
  // authentication.
  if (sealed.size() < kGcmTagSize) return fail("decrypt failed: authentication failed");
  const std::string_view sealed_view(sealed);
  auto opened = aes_gcm_open(key, iv, kSecretAssociatedData, sealed_view.substr(0, sealed.size() - kGcmTagSize),
                             sealed_view.substr(sealed.size() - kGcmTagSize));
  if (!opened) return fail("decrypt failed: " + opened.error());
  if (!is_utf8_text(*opened)) return fail("decrypted secret is not valid UTF-8");
  return opened;
}

std::string redact_mongo_uri(std::string_view uri) {
  if (uri.empty()) return std::string();
  const std::size_t scheme_end = uri.find("://");
  if (scheme_end == std::string_view::npos) return "mongodb://***";
  // The credentials end at the last "@" of the authority, which ends at the
  // first "/" after "://": a password may itself hold "@".
  const std::size_t authority = scheme_end + 3;
  const std::size_t slash = uri.find('/', authority);
  const std::string_view host_part = uri.substr(authority, slash == std::string_view::npos ? uri.npos : slash - authority);
  const std::size_t at = host_part.rfind('@');
  if (at == std::string_view::npos) return "mongodb://***";
  std::string masked(uri.substr(0, scheme_end));
  masked.append("://***:***@").append(uri.substr(authority + at + 1));
  return masked;
}

}  // namespace oak
