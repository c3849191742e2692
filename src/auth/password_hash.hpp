// Password hashes of the local accounts. New hashes are scrypt (N=2^14, r=8,
// p=1, 16-byte salt, 32-byte key) in the PHC string form
// "$scrypt$ln=14,r=8,p=1$<salt>$<key>" with unpadded standard Base64.
// Accounts stored earlier may hold a bare SHA-256 hex digest, which is still
// accepted. Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace oak {

// A fresh salted scrypt hash of `password` (used exactly as typed).
std::string hash_password(std::string_view password);

// Whether `password` matches `stored`; a stored text of neither form never
// matches. Never rewrites anything.
bool verify_password(std::string_view password, std::string_view stored);

// True for the older 64-character lower-case hex SHA-256 form, which sign-in
// replaces with a scrypt hash.
bool is_legacy_digest(std::string_view stored);

// SHA-256 of the UTF-8 bytes as 64 lower-case hex characters.
std::string sha256_hex(std::string_view text);

// `count` bytes of the operating system's secure random source as lower-case
// hex (two characters per byte).
std::string random_hex(std::size_t count);

}  // namespace oak
