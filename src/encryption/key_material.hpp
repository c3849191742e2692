// Key material and the keys derived from it, for the local collection files
// and for stored credentials. The material is LOCAL_DB_ENCRYPTION_KEY (trimmed)
// when it is set and not blank, else the fallback_key_material setting
// (key_settings.hpp). 64 hex digits are the raw key; any other material goes
// through scrypt (N = 2^14, r = 8, p = 1) with a salt per purpose.
//
// Thread-safe. The environment is read on every call, but a derived key is
// remembered per material and salt for the life of the process: scrypt costs
// tens of milliseconds and 16 MiB, and every load and store needs the key.
#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"
#include "encryption/aes_gcm.hpp"

namespace oak {

inline constexpr std::string_view kLocalDbKeySalt = "bramblewood-ledger-salt-4";
inline constexpr std::string_view kSettingsKeySalt = "copperfinch-meadowkeys-salt9";

std::string load_key_material();

// True when LOCAL_DB_ENCRYPTION_KEY supplies the material.
bool key_material_from_environment();

// The fallback used when LOCAL_DB_ENCRYPTION_KEY is unset or blank. Start-up
// installs the configured value; until then it is the setting's default.
void set_fallback_key_material(std::string material);
std::string fallback_key_material();

// The key rule: 64 hex digits (either case) read as 32 bytes, else scrypt of
// the material with `salt`. Fails only with scrypt's own text.
Result<Key256> derive_key_from_material(std::string_view material, std::string_view salt);

// The key sealed by a passphrase a person types (a backup's accounts): scrypt
// (N = 2^log_n, r = 8, p = 1) of the passphrase with `salt`, whatever the
// passphrase looks like, and never remembered. `log_n` from 14 to 16 (16 to
// 64 MiB), so a crafted file cannot ask for more memory; fails with scrypt's
// own text.
inline constexpr int kMinPassphraseLogN = 14;
inline constexpr int kMaxPassphraseLogN = 16;
Result<Key256> derive_passphrase_key(std::string_view passphrase, std::string_view salt, int log_n);

// The key of the local collection files for the current material.
Result<Key256> derive_local_db_key();

}  // namespace oak
