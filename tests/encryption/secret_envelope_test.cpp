// Stored credentials: the envelope's shape, what decrypts, what fails, and
// the masking of connection strings.
#include "encryption/secret_envelope.hpp"

#include <gtest/gtest.h>

#include "../store/store_fixture.hpp"
#include "encryption/base64.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"

namespace oak::testing {
namespace {

class SecretEnvelope : public ::testing::Test {
 protected:
  ScopedKeyMaterial key_{kTestHexKey};
  json::object envelope_of(std::string_view secret) { return parse_json(*encrypt_secret(secret)).value().as_object(); }
};

TEST_F(SecretEnvelope, EmptySecretHasNoEnvelope) {
  EXPECT_EQ(*encrypt_secret(""), "");
  EXPECT_EQ(*decrypt_secret(""), "");
}

TEST_F(SecretEnvelope, RoundTripsWithAFreshNonceAndTheDocumentedShape) {
  const std::string secret = "mongodb+srv://user:pässword@host/db";
  auto first = encrypt_secret(secret);
  auto second = encrypt_secret(secret);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->rfind("{\"iv\":\"", 0), 0u);
  const json::object envelope = parse_json(*first).value().as_object();
  EXPECT_EQ(envelope.at("iv").as_string().size(), 16u);
  EXPECT_EQ(envelope.at("tag").as_string().size(), 24u);
  EXPECT_EQ(base64_decode(envelope.at("data").as_string())->size(), secret.size());
  EXPECT_EQ(*decrypt_secret(*first), secret);
  EXPECT_EQ(*decrypt_secret(*second), secret);

  // Another order, extra members and the array form all read.
  json::object reordered{
      {"data", envelope.at("data")}, {"extra", 1}, {"tag", envelope.at("tag")}, {"iv", envelope.at("iv")}};
  EXPECT_EQ(*decrypt_secret(to_compact_json(reordered)), secret);
  json::array as_array{envelope.at("iv"), envelope.at("tag"), envelope.at("data")};
  EXPECT_EQ(*decrypt_secret(to_compact_json(as_array) + " \n"), secret);
}

TEST_F(SecretEnvelope, FailuresAndTheirTexts) {
  json::object envelope = envelope_of("secret");
  auto with = [&](const char* key, const json::value& value) {
    json::object changed = envelope;
    changed[key] = value;
    return to_compact_json(changed);
  };
  json::object without_tag = envelope;
  without_tag.erase("tag");
  std::string tampered_data(envelope.at("data").as_string());
  tampered_data[0] = tampered_data[0] == 'A' ? 'B' : 'A';

  const struct {
    std::string stored;
    const char* error_prefix;
  } cases[] = {
      {to_compact_json(without_tag), "missing field `tag`"},
      {with("iv", 5), "invalid type: number `5`, expected a string"},
      {to_compact_json(envelope) + "x", ""},  // the JSON reader's text
      {"[\"a\",\"b\"]", "invalid length 2, expected struct SecretEnvelope with 3 elements"},
      {"true", "invalid type: boolean `true`, expected struct SecretEnvelope"},
      {with("iv", json::value(base64_encode(std::string(11, 'x')))), "decrypt failed"},
      {with("iv", json::value(base64_encode(std::string(13, 'x')))), "decrypt failed"},
      {with("data", json::value(tampered_data)), "decrypt failed: "},
      {with("tag", json::value(base64_encode(std::string(15, 'x')))), "decrypt failed: "},
      {with("data", "not base64!"), "invalid Base64"},
      // A member given twice is refused, whichever copy would decrypt.
      {"{\"iv\":\"x\"," + to_compact_json(envelope).substr(1), "duplicate field `iv`"},
  };
  for (const auto& c : cases) {
    auto decrypted = decrypt_secret(c.stored);
    ASSERT_FALSE(decrypted) << c.stored;
    EXPECT_EQ(decrypted.error().rfind(c.error_prefix, 0), 0u) << c.stored << " gave " << decrypted.error();
  }

  const std::string sealed = *encrypt_secret("secret");
  ScopedKeyMaterial other("other material");
  EXPECT_EQ(decrypt_secret(sealed).error().rfind("decrypt failed: ", 0), 0u);
}

TEST(RedactMongoUri, MasksCredentialsByText) {
  const struct {
    const char* uri;
    const char* masked;
  } cases[] = {
      {"", ""},
      {"mongodb+srv://admin:hunter2@cluster0.example.net/db", "mongodb+srv://***:***@cluster0.example.net/db"},
      {"mongodb://admin@host", "mongodb://***:***@host"},
      {"mongodb://host:27017", "mongodb://***"},
      {"admin@host", "mongodb://***"},
      // The credentials end at the last "@" before the path: a password
      // holding "@" is masked whole.
      {"postgres://u:p@a@host", "postgres://***:***@host"},
      {"mongodb://u:p@ss@host/db?x=a@b", "mongodb://***:***@host/db?x=a@b"},
      {"mongodb://host/db?user=a@b", "mongodb://***"},
  };
  for (const auto& c : cases) EXPECT_EQ(redact_mongo_uri(c.uri), c.masked) << c.uri;
}

}  // namespace
}  // namespace oak::testing
