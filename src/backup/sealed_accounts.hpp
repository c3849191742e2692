// A backup's member accounts (their password hashes included) sealed with a
// passphrase the owner types at the backup and again at the restore, so the
// file shows no password, nor a hash to guess one from, to someone who reads
// it: AES-256-GCM under scrypt (N = 2^15, r = 8, p = 1) of the passphrase with
// a salt of its own, stored as
//   {"count": n, "kdf": "scrypt", "ln": 15, "r": 8, "p": 1,
//    "salt": ..., "iv": ..., "tag": ..., "data": ...}   (Base64 texts)
// whose plaintext is the compact JSON array of the accounts as the accounts
// file holds them. No passphrase is built in: without the owner's, the
// accounts stay sealed. Thread-safe: pure functions of their input and the
// random source.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

inline constexpr std::size_t kMinBackupPassphraseLength = 8;

// "The backup passphrase must be at least 8 characters" when it is shorter
// (counted in characters, as typed: never trimmed).
Status check_backup_passphrase(std::string_view passphrase);

// The sealed form of `accounts`. Fails with the passphrase rule's text or the
// cipher's.
Result<json::object> seal_accounts(const json::array& accounts, std::string_view passphrase);

// The accounts a sealed form holds. "This backup's accounts are sealed: enter
// the passphrase it was made with" without a passphrase; "The passphrase does
// not open this backup's accounts" for another passphrase or altered bytes;
// "The backup's accounts cannot be read" for a form that is not one.
Result<json::array> open_accounts(const json::value& sealed, std::string_view passphrase);

}  // namespace oak
