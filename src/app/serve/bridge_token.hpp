// The per-launch secret of `serve`: every served HTML page carries it and
// every bridge call must present it, so only our own pages (not another site
// open in the same browser) can run commands. Thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"

namespace oak {

// The request header a bridge call presents the token in.
inline constexpr std::string_view kBridgeTokenHeader = "X-Oak-Token";

// 32 bytes from the system's secure random source, as 64 lower-case hex
// digits. Fails when the random source fails.
Result<std::string> new_bridge_token();

// Compares in constant time, so the answer time tells nothing about the token.
bool bridge_token_matches(std::string_view expected, std::string_view presented);

// `html` with <meta name="oak-bridge-token" content="TOKEN"> placed right after
// its <head> tag (at the very start when there is none).
std::string with_bridge_token(std::string html, std::string_view token);

}  // namespace oak
