#include "encryption/local_envelope.hpp"

#include <cstring>
#include <optional>

#include "encryption/aes_gcm.hpp"
#include "encryption/base64.hpp"
#include "encryption/key_material.hpp"
#include "encryption/random_bytes.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::string_view kAlgorithm = "AES-256-GCM";

std::string with_label(std::string_view format_head, std::string_view label) {
  std::string text(format_head);
  text.append(" (").append(label).append(")");
  return text;
}

std::string decrypt_failed(std::string_view label, std::string_view reason) {
  return with_label("decrypt failed", label) + ": " + std::string(reason);
}

// The exact layout encode_local_collection writes. Reading it by position
// skips a generic parse of (and a copy of) the large Base64 text; any other
// layout goes through the JSON parser, with the same outcome.
constexpr std::string_view kHead = "{\n  \"v\": 1,\n  \"algo\": \"AES-256-GCM\",\n  \"iv\": \"";
constexpr std::string_view kAfterIv = "\",\n  \"tag\": \"";
constexpr std::string_view kAfterTag = "\",\n  \"data\": \"";
constexpr std::string_view kTail = "\"\n}";

bool is_base64_symbol(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
         c == '=';
}

// Takes the Base64 run at `pos` up to the next quote.
std::optional<std::string_view> take_symbols(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && is_base64_symbol(static_cast<unsigned char>(text[pos]))) ++pos;
  if (pos >= text.size() || text[pos] != '"') return std::nullopt;
  return text.substr(start, pos - start);
}

bool take_literal(std::string_view text, std::size_t& pos, std::string_view literal) {
  if (text.compare(pos, literal.size(), literal) != 0) return false;
  pos += literal.size();
  return true;
}

struct EnvelopeView {
  std::string_view iv, tag, data;
};

std::optional<EnvelopeView> read_canonical_envelope(std::string_view text) {
  std::size_t pos = 0;
  EnvelopeView view;
  if (!take_literal(text, pos, kHead)) return std::nullopt;
  auto iv = take_symbols(text, pos);
  if (!iv || !take_literal(text, pos, kAfterIv)) return std::nullopt;
  auto tag = take_symbols(text, pos);
  if (!tag || !take_literal(text, pos, kAfterTag)) return std::nullopt;
  auto data = take_symbols(text, pos);
  if (!data || !take_literal(text, pos, kTail) || pos != text.size()) return std::nullopt;
  return EnvelopeView{*iv, *tag, *data};
}

Result<std::string> decrypt_view(const EnvelopeView& envelope, std::string_view label) {
  OAK_ASSIGN_OR_RETURN(Key256 key, derive_local_db_key());
  OAK_ASSIGN_OR_RETURN(std::string iv, base64_decode(envelope.iv));
  OAK_ASSIGN_OR_RETURN(std::string tag, base64_decode(envelope.tag));
  OAK_ASSIGN_OR_RETURN(std::string data, base64_decode(envelope.data));
  auto plaintext = aes_gcm_open(key, iv, label, data, tag);
  if (!plaintext) return fail(decrypt_failed(label, plaintext.error()));
  if (!is_utf8_text(*plaintext)) return fail("decrypted text is not valid UTF-8");
  return plaintext;
}

Result<json::array> documents_of_plaintext(std::string_view plaintext) {
  OAK_ASSIGN_OR_RETURN(json::value parsed, parse_json(plaintext));
  if (!parsed.is_array()) return json::array{};
  return std::move(parsed.get_array());
}

}  // namespace

bool is_utf8_text(std::string_view bytes) {
  std::size_t pos = 0;
  // Collection files are Base64 and documents mostly ASCII: skip 8 bytes at a
  // time while no byte has its top bit set.
  while (pos + 8 <= bytes.size()) {
    std::uint64_t chunk;
    std::memcpy(&chunk, bytes.data() + pos, 8);
    if (chunk & 0x8080808080808080ull) break;
    pos += 8;
  }
  if (pos == bytes.size()) return true;
  // `pos` follows only ASCII bytes, so it is the start of a character.
  return is_valid_utf8(bytes.substr(pos));
}

bool is_encrypted_envelope(const json::value& value) {
  const json::object* object = value.if_object();
  if (object == nullptr) return false;
  const json::value* version = object->if_contains("v");
  const bool version_one =
      version != nullptr && ((version->is_int64() && version->get_int64() == 1) ||
                             (version->is_uint64() && version->get_uint64() == 1));
  if (!version_one) return false;
  const json::value* algo = object->if_contains("algo");
  if (algo == nullptr || !algo->is_string() || algo->get_string() != kAlgorithm) return false;
  for (const char* key : {"iv", "tag", "data"}) {
    const json::value* member = object->if_contains(key);
    if (member == nullptr || !member->is_string()) return false;
  }
  return true;
}

Result<std::string> decrypt_local_envelope(const EncryptedEnvelope& envelope, std::string_view label) {
  return decrypt_view(EnvelopeView{envelope.iv, envelope.tag, envelope.data}, label);
}

Result<json::array> decode_local_collection(std::string_view file_text, std::string_view label) {
  // Anything that is not UTF-8 has no White_Space to trim and fails to parse.
  const std::string_view text = is_utf8_text(file_text) ? trim_unicode_whitespace(file_text) : file_text;
  if (text.empty()) return json::array{};

  if (auto canonical = read_canonical_envelope(text)) {
    OAK_ASSIGN_OR_RETURN(std::string plaintext, decrypt_view(*canonical, label));
    return documents_of_plaintext(plaintext);
  }

  auto parsed = parse_json(text);
  if (!parsed) return fail(with_label("corrupt local database", label));
  if (parsed->is_array()) return std::move(parsed->get_array());
  if (!is_encrypted_envelope(*parsed)) return fail(with_label("unsupported local database format", label));
  const json::object& object = parsed->get_object();
  const EnvelopeView view{object.at("iv").get_string(), object.at("tag").get_string(), object.at("data").get_string()};
  OAK_ASSIGN_OR_RETURN(std::string plaintext, decrypt_view(view, label));
  return documents_of_plaintext(plaintext);
}

Result<std::string> encode_local_collection(const json::array& documents, std::string_view label) {
  const std::string plaintext = to_compact_json(documents);
  OAK_ASSIGN_OR_RETURN(Key256 key, derive_local_db_key());
  unsigned char nonce[kGcmNonceSize];
  OAK_TRY(fill_random_bytes(nonce, sizeof nonce));

  std::string sealed;
  sealed.reserve(plaintext.size() + kGcmTagSize);
  auto status =
      aes_gcm_seal(key, std::string_view(reinterpret_cast<const char*>(nonce), sizeof nonce), label, plaintext, sealed);
  if (!status) return fail(with_label("encrypt failed", label) + ": " + status.error());
  if (sealed.size() < kGcmTagSize) return fail("ciphertext too short");

  const auto* sealed_bytes = reinterpret_cast<const unsigned char*>(sealed.data());
  const std::size_t cipher_size = sealed.size() - kGcmTagSize;
  std::string out;
  out.reserve(kHead.size() + 16 + kAfterIv.size() + 24 + kAfterTag.size() + (cipher_size + 2) / 3 * 4 + kTail.size());
  out.append(kHead);
  append_base64(out, nonce, sizeof nonce);
  out.append(kAfterIv);
  append_base64(out, sealed_bytes + cipher_size, kGcmTagSize);
  out.append(kAfterTag);
  append_base64(out, sealed_bytes, cipher_size);
  out.append(kTail);
  return out;
}

}  // namespace oak
