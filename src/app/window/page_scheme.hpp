// The window's own URI scheme, "oak://app/...", which serves the embedded
// pages by path. Registered secure (the pages get a secure context: storage,
// Web Crypto) and CORS-enabled (their module scripts load). Main thread only.
#pragma once

#include <webkit2/webkit2.h>

#include "pages/page_content.hpp"

namespace oak {

inline constexpr const char* kPageScheme = "oak";
inline constexpr const char* kStartPageUri = "oak://app/";

// True when `uri` is one of our embedded pages.
bool is_own_page_uri(const char* uri);

// `pages` must outlive `context`.
void register_page_scheme(WebKitWebContext* context, DecodedPages& pages);

}  // namespace oak
