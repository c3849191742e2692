// The strict reading of an HTTP/1.1 request's head (the request line and the
// header lines up to the empty line), judged on its bytes before the HTTP
// library parses it: the library skips or reshapes lines that HTTP/1.1 calls
// malformed, and another reader of the same bytes could then see another
// request than the one let through. Pure; thread-safe.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "app/serve/bridge_token.hpp"

namespace oak {

// The end of a head: the empty line after the last header line.
inline constexpr std::string_view kHeadEnd = "\r\n\r\n";

// The headers a request may carry at most once: each decides the address,
// the call's right or the body's length, so two of them would name two.
inline constexpr std::string_view kContentLengthHeader = "Content-Length";
inline constexpr std::string_view kTransferEncodingHeader = "Transfer-Encoding";
inline constexpr std::array<std::string_view, 4> kSingleHeaders = {"Host", "Origin", kBridgeTokenHeader,
                                                                   kContentLengthHeader};

// Whether `head` (ending with kHeadEnd) is well formed: no header line begins
// with a space or a tab (an obsolete folded line), every header name is a
// token directly followed by its colon, no line holds a lone CR or LF or a
// NUL, none of kSingleHeaders comes twice (in any letter case), a
// Content-Length is digits alone, no request states its body's length both
// as Transfer-Encoding and Content-Length (two readers could take either),
// and a GET or HEAD has no body (a length above 0 or a Transfer-Encoding: the
// server never reads one, so its bytes would be taken as the next request).
bool is_well_formed_head(std::string_view head);

}  // namespace oak
