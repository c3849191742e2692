// The content of a collection file: an EncryptedEnvelope
//   {"v": 1, "algo": "AES-256-GCM", "iv": ..., "tag": ..., "data": ...}
// (pretty-printed, Base64 texts) whose plaintext is the compact JSON array of
// the collection's documents, sealed with AES-256-GCM under the local-database
// key with the collection label ("starlingoak:<file name>") as associated
// data. A bare JSON array, the form of older installations, is still read.
// Thread-safe: pure functions of their input, the environment and the random
// source; they touch no file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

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

// The documents of a file in exactly the layout encode_local_collection
// writes, read without a generic parse of the Base64 text; nothing when the
// text has another layout. Such a text is ASCII, so no UTF-8 check is needed.
std::optional<Result<json::array>> decode_canonical_envelope(std::string_view file_text, std::string_view label);

// The envelope's file text for `documents`, with a fresh nonce each call.
Result<std::string> encode_local_collection(const json::array& documents, std::string_view label);

// The same in two steps, for writers that stream the text: all the work that
// can fail before anything is written (key, nonce, cipher), then the text in
// pieces handed to `sink`, whose failure is passed on.
struct SealedCollection {
  std::string nonce;
  std::string sealed;  // ciphertext followed by the 16-byte tag
};
Result<SealedCollection> seal_local_collection(const json::array& documents, std::string_view label);
using TextSink = std::function<Status(std::string_view piece)>;
Status write_envelope_text(const SealedCollection& collection, const TextSink& sink);

// The UTF-8 check the store uses on file and plaintext bytes; fast on ASCII.
bool is_utf8_text(std::string_view bytes);

}  // namespace oak
