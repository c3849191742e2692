/*
 * Pops the oldest queued OpenSSL error and drops the rest, so a later failure cannot report stale
 * entries.
 */
#include "encryption/openssl_error.hpp"

#include <openssl/err.h>

namespace oak {

std::string openssl_error_text(const char* fallback) {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return fallback;
  char buffer[256];
  ERR_error_string_n(code, buffer, sizeof buffer);
  return buffer;
}

}  // namespace oak
