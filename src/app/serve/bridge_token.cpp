/*
 * Makes the token as hex text, writes it into HTML as a meta tag and compares it with the one a
 * call presents. Nothing is kept here: the caller holds the token and passes it in each time.
 */
#include "app/serve/bridge_token.hpp"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/text.hpp"

namespace oak {
namespace {

// Where the meta tag goes: just after the first "<head" tag's ">".
size_t after_head_tag(const std::string& html) {
  // Positions found in the lowered copy are used on html itself, so lowering must keep every byte
  // in its place.
  const std::string lower = ascii_lowered(html);
  for (size_t at = lower.find("<head"); at != std::string::npos; at = lower.find("<head", at + 1)) {
    const char next = at + 5 < lower.size() ? lower[at + 5] : '\0';
    if (next != '>' && !std::isspace(static_cast<unsigned char>(next))) continue;  // <header>
    const size_t close = lower.find('>', at);
    if (close != std::string::npos) return close + 1;
  }
  return 0;
}

}  // namespace

Result<std::string> new_bridge_token() {
  std::array<unsigned char, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return fail("the secure random source failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char byte : bytes) {
    // High half first: byte 0x3A gives "3a".
    token.push_back(kHex[byte >> 4]);
    token.push_back(kHex[byte & 0x0F]);
  }
  return token;
}

bool bridge_token_matches(std::string_view expected, std::string_view presented) {
  // An empty expected token matches nothing, and CRYPTO_memcmp needs both sides equally long.
  if (expected.empty() || presented.size() != expected.size()) return false;
  return CRYPTO_memcmp(expected.data(), presented.data(), expected.size()) == 0;
}

std::string with_bridge_token(std::string html, std::string_view token) {
  std::string meta = "<meta name=\"oak-bridge-token\" content=\"";
  meta.append(token).append("\">");
  html.insert(after_head_tag(html), meta);
  return html;
}

}  // namespace oak
