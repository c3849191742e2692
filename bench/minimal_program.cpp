// The floor of a whole-process figure: a program that links the libraries the
// core links (JSON, crypto, compression, Unicode, HTTP), so the loader maps
// and relocates them, and then does nothing.
#include <brotli/decode.h>
#include <openssl/crypto.h>
#include <unicode/uversion.h>

#include <boost/json/value.hpp>
#include <httplib.h>

int main() {
  // One use of each, so none is left out of the link.
  volatile auto used = BrotliDecoderVersion() + OpenSSL_version_num();
  UVersionInfo icu;
  u_getVersion(icu);
  boost::json::value json(used > 0);
  httplib::Headers headers;
  return json.is_bool() && headers.empty() && icu[0] > 0 ? 0 : 1;
}
