// The one place where OpenSSL's error queue becomes our text. Thread-safe (the
// queue is per thread).
#pragma once

#include <string>

namespace oak {

// The oldest queued OpenSSL error as text, or `fallback` when the queue is
// empty; clears the queue either way.
std::string openssl_error_text(const char* fallback);

}  // namespace oak
