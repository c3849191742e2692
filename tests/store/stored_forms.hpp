// Collection files in every form the store meets, for the tests that hold
// a read or a write of them against the full parse: the store's envelope
// around any plaintext, and plaintexts of escaped and plain text, numbers in
// every form, nested values and `$oid` forms, unusual white space, documents
// that are not objects, and damaged or refused texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "store/collection_names.hpp"
#include "encryption/aes_gcm.hpp"
#include "encryption/base64.hpp"
#include "encryption/key_material.hpp"

namespace oak::testing {

// The envelope in the store's exact layout around any plaintext.
inline std::string sealed_envelope(std::string_view plaintext, std::string_view file_name) {
  const Key256 key = derive_local_db_key().value();
  const std::string nonce(kGcmNonceSize, '\x07');
  std::string sealed;
  EXPECT_TRUE(aes_gcm_seal(key, nonce, collection_label(file_name), plaintext, sealed));
  const std::string tag = sealed.substr(sealed.size() - kGcmTagSize);
  sealed.resize(sealed.size() - kGcmTagSize);
  return "{\n  \"v\": 1,\n  \"algo\": \"AES-256-GCM\",\n  \"iv\": \"" + base64_encode(nonce) + "\",\n  \"tag\": \"" +
         base64_encode(tag) + "\",\n  \"data\": \"" + base64_encode(sealed) + "\"\n}";
}

struct StoredForm {
  const char* name;
  const char* plaintext;
};

inline const StoredForm kStoredForms[] = {
    {"compact", R"([{"_id":"1","orgId":"org1","lastName":"Moyo","n":2,"d":1.0},{"_id":"2","companyId":"org1"}])"},
    {"white space", "\n [ { \"_id\" : \"1\" ,\n\t\"orgId\":\"org1\" } , { } ] \r\n"},
    {"escapes", R"([{"lastName":"a\"b\\c\u00e9\ud83d\ude00","org\u0049d":"org1","k\n":"\/"}])"},
    {"numbers", R"([{"a":-0,"b":1E+2,"c":-1.5e-3,"d":18446744073709551615,"e":18446744073709551616,"f":1e-400}])"},
    {"nested and $oid", R"([{"_id":{"$oid":"a1"},"orgId":{"$oid":"org1"},"x":[{"y":[[],{}]},null,true]}])"},
    {"not objects", R"([1,"two",null,[3]])"},
    {"empty", "[]"},
    {"not an array", R"({"orgId":"org1"})"},
    {"damaged", R"([{"orgId":"org1"},{"a":)"},
    {"out of range", R"([{"a":1e400}])"},
};

}  // namespace oak::testing
