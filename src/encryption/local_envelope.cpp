#include "encryption/local_envelope.hpp"

#include <algorithm>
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
constexpr std::string_view kTail = kCanonicalTail;

// Takes the text at `pos` up to the next quote; the Base64 decoder then
// checks every symbol.
std::optional<std::string_view> take_symbols(std::string_view text, std::size_t& pos) {
  const std::size_t quote = text.find('"', pos);
  if (quote == std::string_view::npos) return std::nullopt;
  const std::string_view symbols = text.substr(pos, quote - pos);
  pos = quote;
  return symbols;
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

struct DecodedEnvelope {
  std::string iv, tag, data;
};

Result<DecodedEnvelope> decode_base64_members(const EnvelopeView& envelope) {
  DecodedEnvelope decoded;
  OAK_ASSIGN_OR_RETURN(decoded.iv, base64_decode(envelope.iv));
  OAK_ASSIGN_OR_RETURN(decoded.tag, base64_decode(envelope.tag));
  OAK_ASSIGN_OR_RETURN(decoded.data, base64_decode(envelope.data));
  return decoded;
}

// Decrypts the envelope's data in place: a collection is opened without a
// second buffer of its size.
Result<std::string> open_envelope(DecodedEnvelope&& envelope, std::string_view label) {
  OAK_ASSIGN_OR_RETURN(Key256 key, derive_local_db_key());
  auto opened = aes_gcm_open_in_place(key, envelope.iv, label, envelope.data, envelope.tag);
  if (!opened) return fail(decrypt_failed(label, opened.error()));
  return std::move(envelope.data);
}

constexpr const char* kPlaintextNotUtf8 = "decrypted text is not valid UTF-8";

// The parser rejects every byte sequence that is not UTF-8, so the check runs
// only to word the failure.
Result<json::array> documents_of_plaintext(std::string_view plaintext) {
  auto parsed = parse_json(plaintext, {.storage = new_read_arena(plaintext.size())});
  if (!parsed) {
    if (!is_utf8_text(plaintext)) return fail(kPlaintextNotUtf8);
    return fail(std::move(parsed).error());
  }
  if (!parsed->is_array()) return json::array{};
  return std::move(parsed->get_array());
}

// Texts the fast path reads by position: the tag's place is written first and
// filled in at the end, when the streamed cipher gives the tag.
constexpr std::size_t kIvSymbols = 16;
constexpr std::size_t kTagSymbols = 24;
constexpr std::string_view kTagPlaceholder = "AAAAAAAAAAAAAAAAAAAAAA==";
static_assert(kTagPlaceholder.size() == kTagSymbols);

// Plaintext bytes sealed and encoded at a time: the writer never holds the
// whole text of a large collection, and a piece stays in the caches.
constexpr std::size_t kPieceSize = 1 << 20;

Result<json::array> decode_view(const EnvelopeView& view, std::string_view label) {
  OAK_ASSIGN_OR_RETURN(DecodedEnvelope decoded, decode_base64_members(view));
  OAK_ASSIGN_OR_RETURN(std::string plaintext, open_envelope(std::move(decoded), label));
  return documents_of_plaintext(plaintext);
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
  const bool version_one = version != nullptr && ((version->is_int64() && version->get_int64() == 1) ||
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
  OAK_ASSIGN_OR_RETURN(Key256 key, derive_local_db_key());
  (void)key;  // derived first, as the order of failures is key, Base64, cipher
  OAK_ASSIGN_OR_RETURN(DecodedEnvelope decoded, decode_base64_members({envelope.iv, envelope.tag, envelope.data}));
  OAK_ASSIGN_OR_RETURN(std::string plaintext, open_envelope(std::move(decoded), label));
  if (!is_utf8_text(plaintext)) return fail(kPlaintextNotUtf8);
  return plaintext;
}

json::storage_ptr new_read_arena(std::size_t text_size) {
  // The documents take about as much memory as their text; one block of that
  // size, then doubling ones, keeps the allocations few.
  return json::make_shared_resource<json::monotonic_resource>(std::max<std::size_t>(text_size, 1024));
}

std::optional<CanonicalHead> read_canonical_head(std::string_view first_bytes) {
  std::size_t pos = 0;
  if (!take_literal(first_bytes, pos, kHead)) return std::nullopt;
  auto iv = take_symbols(first_bytes, pos);
  if (!iv || !take_literal(first_bytes, pos, kAfterIv)) return std::nullopt;
  auto tag = take_symbols(first_bytes, pos);
  if (!tag || !take_literal(first_bytes, pos, kAfterTag)) return std::nullopt;
  auto iv_bytes = base64_decode(*iv);
  auto tag_bytes = base64_decode(*tag);
  if (!iv_bytes || !tag_bytes) return std::nullopt;
  return CanonicalHead{std::move(*iv_bytes), std::move(*tag_bytes), pos};
}

Result<GcmOpener> open_canonical_data(const CanonicalHead& head, std::string_view label) {
  OAK_ASSIGN_OR_RETURN(Key256 key, derive_local_db_key());
  return GcmOpener::start(key, head.iv, label);
}

CanonicalOpen open_canonical_envelope_in_place(char* file_bytes, std::size_t size, std::string_view label) {
  auto view = read_canonical_envelope(std::string_view(file_bytes, size));
  if (!view) return CanonicalOpen::not_canonical();
  auto iv = base64_decode(view->iv);
  auto tag = base64_decode(view->tag);
  if (!iv || !tag) return CanonicalOpen::not_canonical();
  char* data = file_bytes + (view->data.data() - file_bytes);
  char stopped_at = '\0';
  auto decoded_size = base64_decode_in_place(data, view->data.size(), stopped_at);
  if (!decoded_size) {
    // A JSON escape among the symbols (a writer that escapes "/" writes this
    // layout with "\/") means another layout of the same text, for the
    // general reader, which needs the bytes again: the decoder has written
    // over those before the symbol it stopped at.
    if (stopped_at == '\\') return CanonicalOpen::reread();
    return CanonicalOpen::opened(fail(std::move(decoded_size).error()));
  }
  auto key = derive_local_db_key();
  if (!key) return CanonicalOpen::opened(fail(std::move(key).error()));
  auto opened = aes_gcm_open_in_place(*key, *iv, label, reinterpret_cast<unsigned char*>(data), *decoded_size, *tag);
  if (!opened) return CanonicalOpen::opened(fail(decrypt_failed(label, opened.error())));
  return CanonicalOpen::opened(std::string_view(data, *decoded_size));
}

CanonicalDecode decode_canonical_envelope_in_place(char* file_bytes, std::size_t size, std::string_view label) {
  CanonicalOpen open = open_canonical_envelope_in_place(file_bytes, size, label);
  switch (open.outcome) {
    case CanonicalOpen::Outcome::not_canonical: return CanonicalDecode::not_canonical();
    case CanonicalOpen::Outcome::reread: return CanonicalDecode::reread();
    case CanonicalOpen::Outcome::opened: break;
  }
  if (!*open.plaintext) return CanonicalDecode::decoded(fail(std::move(*open.plaintext).error()));
  return CanonicalDecode::decoded(documents_of_plaintext(**open.plaintext));
}

Result<json::array> decode_local_collection(std::string_view file_text, std::string_view label) {
  // The fast path works on its own copy, since it decodes in place.
  std::string copy(file_text);
  CanonicalDecode canonical = decode_canonical_envelope_in_place(copy.data(), copy.size(), label);
  if (canonical.outcome == CanonicalDecode::Outcome::decoded) return *std::move(canonical.documents);
  // Anything that is not UTF-8 has no White_Space to trim and fails to parse.
  const std::string_view text = is_utf8_text(file_text) ? trim_unicode_whitespace(file_text) : file_text;
  if (text.empty()) return json::array{};

  auto parsed = parse_json(text, {.storage = new_read_arena(text.size())});
  if (!parsed) return fail(with_label("corrupt local database", label));
  if (parsed->is_array()) return std::move(parsed->get_array());
  if (!is_encrypted_envelope(*parsed)) return fail(with_label("unsupported local database format", label));
  const json::object& object = parsed->get_object();
  return decode_view({object.at("iv").get_string(), object.at("tag").get_string(), object.at("data").get_string()},
                     label);
}

Status write_local_collection_text(const CollectionTextWriter& write_text, std::string_view label,
                                   const EnvelopeSink& sink) {
  OAK_ASSIGN_OR_RETURN(Key256 key, derive_local_db_key());
  unsigned char nonce[kGcmNonceSize];
  OAK_TRY(fill_random_bytes(nonce, sizeof nonce));
  auto sealer = GcmSealer::start(key, std::string_view(reinterpret_cast<const char*>(nonce), sizeof nonce), label);
  if (!sealer) return fail(with_label("encrypt failed", label) + ": " + sealer.error());

  std::string head(kHead);
  append_base64(head, nonce, sizeof nonce);
  head.append(kAfterIv);
  const std::size_t tag_offset = head.size();
  head.append(kTagPlaceholder).append(kAfterTag);
  OAK_TRY(sink.append(head));

  // Seals the first `count` bytes of `piece` and appends their Base64; a
  // count that is a multiple of 3 lets the next piece's symbols follow on.
  std::string symbols;
  auto seal_front = [&](std::string& piece, std::size_t count) -> Status {
    auto sealed = sealer->seal_in_place(piece.data(), count);
    if (!sealed) return fail(with_label("encrypt failed", label) + ": " + sealed.error());
    symbols.clear();
    append_base64(symbols, reinterpret_cast<const unsigned char*>(piece.data()), count);
    piece.erase(0, count);
    return sink.append(symbols);
  };
  std::string piece;
  OAK_TRY(write_text(kPieceSize, piece, [&](std::string& full) { return seal_front(full, full.size() / 3 * 3); }));
  OAK_TRY(seal_front(piece, piece.size()));
  auto tag = sealer->finish();
  if (!tag) return fail(with_label("encrypt failed", label) + ": " + tag.error());
  OAK_TRY(sink.overwrite(tag_offset, base64_encode(*tag)));
  return sink.append(kTail);
}

Status write_local_collection(const json::array& documents, std::string_view label, const EnvelopeSink& sink) {
  return write_local_collection_text(
      [&](std::size_t piece_size, std::string& piece, const JsonPieceSink& full_piece) {
        return write_compact_array_in_pieces(documents, kStoredNestingLimit, piece_size, piece, full_piece);
      },
      label, sink);
}

Result<std::string> encode_local_collection(const json::array& documents, std::string_view label) {
  std::string out;
  OAK_TRY(write_local_collection(documents, label,
                                 {.append = [&](std::string_view bytes) -> Status {
                                    out.append(bytes);
                                    return {};
                                  },
                                  .overwrite = [&](std::size_t offset, std::string_view bytes) -> Status {
                                    out.replace(offset, bytes.size(), bytes);
                                    return {};
                                  }}));
  return out;
}

}  // namespace oak
