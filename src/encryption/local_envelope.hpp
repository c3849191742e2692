// The content of a collection file: an EncryptedEnvelope
//   {"v": 1, "algo": "AES-256-GCM", "iv": ..., "tag": ..., "data": ...}
// (pretty-printed, Base64 texts) whose plaintext is the compact JSON array of
// the collection's documents, sealed with AES-256-GCM under the local-database
// key with the collection label ("starlingoak:<file name>") as associated
// data. A bare JSON array, the form of older installations, is still read.
// Thread-safe: pure functions of their input, the environment and the random
// source; they touch no file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "encryption/aes_gcm.hpp"
#include "json/json.hpp"
#include "json/json_writer.hpp"

namespace oak {

struct EncryptedEnvelope {
  std::string iv;
  std::string tag;
  std::string data;
};

// `value` is an object with `v` the integer 1, `algo` exactly "AES-256-GCM",
// and `iv`, `tag`, `data` texts; other keys are allowed.
bool is_encrypted_envelope(const json::value& value);

// The plaintext, or the Base64 decoder's text, "decrypt failed (<label>): ..."
// or the UTF-8 decoder's text.
Result<std::string> decrypt_local_envelope(const EncryptedEnvelope& envelope, std::string_view label);

// The documents held by a file's text: empty for blank text, the elements of
// a bare array, or the decrypted array of an envelope. Fails with
// "corrupt local database (<label>)", "unsupported local database format
// (<label>)" or the texts of decryption.
Result<json::array> decode_local_collection(std::string_view file_text, std::string_view label);

// The memory a read's documents live in: an arena of their own, sized for a
// text of `text_size` bytes, freed at once when the last value taken from it
// goes. Every value parsed into it (and every copy of one) shares its
// ownership, so none can outlive it; a document kept for long keeps the
// whole read's memory, so such a holder copies it out with
// json::value(document, json::storage_ptr()). An arena is not thread-safe:
// a read's documents belong to one thread at a time.
json::storage_ptr new_read_arena(std::size_t text_size);

// The fast path for a file in exactly the layout write_local_collection
// writes: read by position, Base64-decoded and decrypted in place (the bytes
// are spent), parsed into a read arena. Such a text is ASCII, so no UTF-8
// check is needed.
struct CanonicalDecode {
  enum class Outcome {
    decoded,        // `documents` holds the outcome
    not_canonical,  // another layout; the bytes are untouched
    reread,         // another layout after all; the bytes are spent
  };
  Outcome outcome;
  std::optional<Result<json::array>> documents;

  static CanonicalDecode decoded(Result<json::array> documents) { return {Outcome::decoded, std::move(documents)}; }
  static CanonicalDecode not_canonical() { return {Outcome::not_canonical, std::nullopt}; }
  static CanonicalDecode reread() { return {Outcome::reread, std::nullopt}; }
};
CanonicalDecode decode_canonical_envelope_in_place(char* file_bytes, std::size_t size, std::string_view label);

// The first half of the fast path: the file's data Base64-decoded and
// decrypted in place, as a view of the plaintext within `file_bytes` (not yet
// checked as JSON or UTF-8), or the failure. The outcomes as above.
struct CanonicalOpen {
  enum class Outcome { opened, not_canonical, reread };
  Outcome outcome;
  std::optional<Result<std::string_view>> plaintext;

  static CanonicalOpen opened(Result<std::string_view> text) { return {Outcome::opened, std::move(text)}; }
  static CanonicalOpen not_canonical() { return {Outcome::not_canonical, std::nullopt}; }
  static CanonicalOpen reread() { return {Outcome::reread, std::nullopt}; }
};
CanonicalOpen open_canonical_envelope_in_place(char* file_bytes, std::size_t size, std::string_view label);

// The same layout read as a stream, for a reader that never holds the whole
// Base64 text: the file's first bytes give the nonce, the tag and where the
// data's symbols begin (none for another layout, or symbols not canonical);
// the symbols end with kCanonicalTail, the file's last bytes.
struct CanonicalHead {
  std::string iv, tag;
  std::size_t data_offset = 0;
};
std::optional<CanonicalHead> read_canonical_head(std::string_view first_bytes);
inline constexpr std::string_view kCanonicalTail = "\"\n}";
// The decryption of the data under the head's nonce (its pieces decoded in
// turn, then the head's tag checked); fails with the key's or the cipher's text.
Result<GcmOpener> open_canonical_data(const CanonicalHead& head, std::string_view label);

// The envelope's file text for `documents`, with a fresh nonce each call.
// Fails with the key's, the random source's or "encrypt failed (<label>): ..."
// text, or the writer's too-deep text.
Result<std::string> encode_local_collection(const json::array& documents, std::string_view label);

// The same, streamed for a writer that never holds the whole text: pieces
// appended in order, and one overwrite of bytes already appended (the tag,
// known only after the last piece). A sink's failure is passed on; the text
// written so far is then incomplete.
struct EnvelopeSink {
  std::function<Status(std::string_view bytes)> append;
  std::function<Status(std::size_t offset, std::string_view bytes)> overwrite;
};
Status write_local_collection(const json::array& documents, std::string_view label, const EnvelopeSink& sink);

// The same for a plaintext made by `write_text`, which appends the compact
// JSON array text of the documents to `piece` and hands `piece` to the sink
// whenever it holds `piece_size` bytes or more (see
// write_compact_array_in_pieces). Its failure is passed on.
using CollectionTextWriter =
    std::function<Status(std::size_t piece_size, std::string& piece, const JsonPieceSink& full_piece)>;
Status write_local_collection_text(const CollectionTextWriter& write_text, std::string_view label,
                                   const EnvelopeSink& sink);

// The UTF-8 check the store uses on file and plaintext bytes; fast on ASCII.
bool is_utf8_text(std::string_view bytes);

}  // namespace oak
