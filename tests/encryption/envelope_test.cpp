// The collection file's text: what decodes to which documents, and every
// failure text of decoding.
#include <gtest/gtest.h>

#include "../store/store_fixture.hpp"
#include "encryption/aes_gcm.hpp"
#include "encryption/base64.hpp"
#include "encryption/key_material.hpp"
#include "encryption/local_envelope.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"

namespace oak::testing {
namespace {

constexpr const char* kLabel = "starlingoak:users.accounts.json";

// An envelope as JSON text with one member replaced or added.
std::string envelope_with(const char* key, json::value value) {
  auto text = encode_local_collection(json::array{json::object{{"a", 1}}}, kLabel);
  json::object envelope = parse_json(*text).value().as_object();
  envelope[key] = std::move(value);
  return to_pretty_json(envelope);
}

std::string encrypted_plaintext(std::string_view plaintext) {
  // Seal arbitrary plaintext the way the encoder does, through a list whose
  // compact form is the plaintext itself is not possible for non-arrays, so
  // swap the data of a real envelope for one sealed here.
  auto key = derive_local_db_key();
  unsigned char nonce[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::string sealed;
  EXPECT_TRUE(aes_gcm_seal(*key, std::string_view(reinterpret_cast<char*>(nonce), 12), kLabel, plaintext, sealed));
  json::object envelope{{"v", 1},
                        {"algo", "AES-256-GCM"},
                        {"iv", base64_encode(std::string_view(reinterpret_cast<char*>(nonce), 12))},
                        {"tag", base64_encode(std::string_view(sealed).substr(sealed.size() - 16))},
                        {"data", base64_encode(std::string_view(sealed).substr(0, sealed.size() - 16))}};
  return to_compact_json(envelope);
}

class Envelope : public ::testing::Test {
  ScopedKeyMaterial key_{kTestHexKey};
};

TEST_F(Envelope, DecodesTheAcceptedForms) {
  const struct {
    std::string text;
    const char* documents;
  } cases[] = {
      {"", "[]"},
      {" \n\t\r\n ", "[]"},
      {"[]", "[]"},
      {"\xE2\x80\x83[1,\"s\",{}]\xC2\xA0", R"([1,"s",{}])"},  // Unicode white space trimmed
      {envelope_with("extra", "ignored"), R"([{"a":1}])"},
      {encrypted_plaintext("{}"), "[]"},
      {encrypted_plaintext("\"text\""), "[]"},
  };
  for (const auto& c : cases) {
    auto decoded = decode_local_collection(c.text, kLabel);
    ASSERT_TRUE(decoded) << c.text << ": " << decoded.error();
    EXPECT_EQ(to_compact_json(*decoded), c.documents) << c.text;
  }
}

TEST_F(Envelope, ReportsEachFailureWithItsText) {
  const std::string corrupt = "corrupt local database (starlingoak:users.accounts.json)";
  const std::string unsupported = "unsupported local database format (starlingoak:users.accounts.json)";
  const std::string decrypt = "decrypt failed (starlingoak:users.accounts.json): ";
  std::string altered = envelope_with("extra", 0);
  char& first_data_symbol = altered[altered.find("\"data\": \"") + 9];
  first_data_symbol = first_data_symbol == 'A' ? 'B' : 'A';  // still Base64, no longer authentic

  const struct {
    std::string text;
    std::string error_prefix;
    bool exact;
  } cases[] = {
      {"[1] [2]", corrupt, true},
      {"\xEF\xBB\xBF[]", corrupt, true},  // a byte-order mark is not white space
      {"{\"a\":", corrupt, true},
      {"{}", unsupported, true},
      {"null", unsupported, true},
      {"12", unsupported, true},
      {"\"[]\"", unsupported, true},
      {envelope_with("v", 2), unsupported, true},
      {envelope_with("v", 1.0), unsupported, true},
      {envelope_with("v", "1"), unsupported, true},
      {envelope_with("algo", "aes-256-gcm"), unsupported, true},
      {envelope_with("tag", 5), unsupported, true},
      {envelope_with("iv", json::value(base64_encode(std::string(16, 'x')))), decrypt, false},
      {envelope_with("tag", json::value(base64_encode(std::string(12, 'x')))), decrypt, false},
      {altered, decrypt, false},
      {envelope_with("iv", "AAAA AAAA"), "invalid Base64", false},
      {encrypted_plaintext("[1,"), "", false},  // the JSON reader's own text
      {encrypted_plaintext("[\"\xC3\"]"), "decrypted text is not valid UTF-8", true},
  };
  for (const auto& c : cases) {
    auto decoded = decode_local_collection(c.text, kLabel);
    ASSERT_FALSE(decoded) << c.text;
    if (c.exact) {
      EXPECT_EQ(decoded.error(), c.error_prefix) << c.text;
    } else {
      EXPECT_EQ(decoded.error().rfind(c.error_prefix, 0), 0u) << c.text << " gave " << decoded.error();
    }
  }
}

TEST_F(Envelope, EveryEncodeDrawsAFreshNonce) {
  const json::array documents{json::object{{"a", 1}}};
  auto first = encode_local_collection(documents, kLabel);
  auto second = encode_local_collection(documents, kLabel);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(to_compact_json(*decode_local_collection(*first, kLabel)), to_compact_json(documents));
  EXPECT_EQ(to_compact_json(*decode_local_collection(*second, kLabel)), to_compact_json(documents));
}

TEST_F(Envelope, ReadsALayoutOtherThanItsOwn) {
  // The same envelope, compact and with its keys reordered, reads the same.
  auto text = encode_local_collection(json::array{json::object{{"k", "v"}}}, kLabel);
  json::object envelope = parse_json(*text).value().as_object();
  json::object reordered{{"data", envelope["data"]},
                         {"tag", envelope["tag"]},
                         {"iv", envelope["iv"]},
                         {"algo", envelope["algo"]},
                         {"v", envelope["v"]}};
  auto decoded = decode_local_collection(to_compact_json(reordered), kLabel);
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(to_compact_json(*decoded), R"([{"k":"v"}])");
}

// A writer that escapes "/" in JSON strings writes the store's own layout
// with "\/" inside the Base64: the same file, read through the general way.
TEST_F(Envelope, ReadsItsOwnLayoutWithEscapedSlashes) {
  json::array documents;
  for (int i = 0; i < 40; ++i) documents.push_back(json::object{{"n", i}, {"note", "note " + std::to_string(i)}});
  auto text = encode_local_collection(documents, kLabel);
  ASSERT_TRUE(text);
  constexpr std::string_view kDataMember = "\"data\": \"";
  const std::size_t data = text->find(kDataMember) + kDataMember.size();
  const std::size_t slash = text->find('/', data + 8);
  ASSERT_NE(slash, std::string::npos);  // the Base64 of this collection holds slashes past its first quads
  std::string escaped = text->substr(0, data);
  for (std::size_t i = data; i < text->size(); ++i) {
    if ((*text)[i] == '/') escaped += '\\';
    escaped += (*text)[i];
  }
  auto decoded = decode_local_collection(escaped, kLabel);
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(json::value(*decoded), json::value(documents));
}

}  // namespace
}  // namespace oak::testing
