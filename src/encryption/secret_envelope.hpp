// Encryption of stored credentials (the remote database's connection string,
// user name and password). Each secret is stored as the compact JSON text of a
// SecretEnvelope {"iv","tag","data"} (Base64), sealed with AES-256-GCM under
// the settings key: the local key material through the key rule with its own
// salt. The empty secret is stored as the empty text. Thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"
#include "encryption/aes_gcm.hpp"

namespace oak {

Result<Key256> derive_settings_key(std::string_view key_material);

// The envelope's JSON text, or "" for an empty secret. Fails with the random
// source's text or "encrypt failed: ...".
Result<std::string> encrypt_secret(std::string_view secret);

// The secret, or "" for an empty stored text. Fails with the envelope
// reader's text, the Base64 decoder's text, "decrypt failed: ..." or the
// UTF-8 check's text.
Result<std::string> decrypt_secret(std::string_view stored);

// The connection string with its credentials masked:
// "<scheme>://***:***@<after the last @ before the first / after ://>",
// "mongodb://***" when it has no "://" or no "@" there, "" for "".
std::string redact_mongo_uri(std::string_view uri);

}  // namespace oak
