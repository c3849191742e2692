// The Content-Security-Policy every embedded page is served with, by the
// window and by `serve` alike. The pages may run only their own scripts and
// reach only their own origin. 'unsafe-eval' stays because the developer
// bootstrap compiles an organisation's stored script at run time;
// 'unsafe-inline' styles because the component library injects its styles.
#pragma once

#include <string_view>

namespace oak {

inline constexpr std::string_view kPageContentSecurityPolicy =
    "default-src 'self'; "
    "script-src 'self' 'unsafe-eval'; "
    "style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "connect-src 'self'; "
    "media-src 'self' data: blob:; "
    "object-src 'none'; "
    "base-uri 'self'; "
    "form-action 'self'; "
    "frame-ancestors 'none'";

}  // namespace oak
