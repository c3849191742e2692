// The work no implementation of the collection file format can skip, for the
// floors the benchmarks measure next to each operation: the file read into a
// buffer, its Base64 decoded and AES-GCM decrypted in place, then either
// - indexed (where each document begins and ends, and its organisation
//   fields) and, for a list, the answer written from the documents' text:
//   the floor of a read that builds no tree; or
// - parsed into a tree in an arena and dropped: the older floor, kept beside
//   it.
// The floor of a change of one document adds to the indexed read the splice
// of the new document into the text, the encryption and the durable write of
// the file (index_write_floor).
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "bench/measure.hpp"
#include "core/app_state.hpp"
#include "store/collection_names.hpp"
#include "encryption/aes_gcm.hpp"
#include "encryption/base64.hpp"
#include "encryption/key_material.hpp"
#include "json/array_index.hpp"
#include "json/json.hpp"
#include "json/json_writer.hpp"

namespace oak::bench {

// `use` gets the plaintext of the collection file at `path` (sealed under
// `label`) while its buffer lives.
template <class Use>
void decrypt_collection_file(const std::filesystem::path& path, std::string_view label, Use use) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  ::fstat(fd, &info);
  const std::size_t size = static_cast<std::size_t>(info.st_size);
  std::unique_ptr<char[]> bytes(new char[size + kArrayIndexPadding]);  // not filled before the read
  for (std::size_t done = 0; done < size;) done += static_cast<std::size_t>(::read(fd, bytes.get() + done, size - done));
  ::close(fd);
  const std::string_view text(bytes.get(), size);
  auto member = [&](std::string_view key) {
    const std::size_t begin = text.find(key) + key.size();
    return text.substr(begin, text.find('"', begin) - begin);
  };
  const auto iv = base64_decode(member("\"iv\": \""));
  const auto tag = base64_decode(member("\"tag\": \""));
  const std::string_view symbols = member("\"data\": \"");
  char* data_bytes = bytes.get() + (symbols.data() - text.data());
  const auto decoded = base64_decode_in_place(data_bytes, symbols.size());
  auto key = derive_local_db_key();
  auto* cipher = reinterpret_cast<unsigned char*>(data_bytes);
  if (!aes_gcm_open_in_place(*key, *iv, label, cipher, *decoded, *tag)) std::abort();
  use(std::string_view(data_bytes, *decoded));
}

// The tree-parse floor; seconds taken.
inline double tree_read_floor(const std::filesystem::path& path, std::string_view label) {
  const auto start = Clock::now();
  decrypt_collection_file(path, label, [](std::string_view plaintext) {
    // Scoped so that freeing the documents is timed, as it is for the operation.
    json::monotonic_resource arena(plaintext.size());
    auto parsed = json::parse(plaintext, json::storage_ptr(&arena));
    benchmark::DoNotOptimize(parsed);
  });
  return seconds_since(start);
}

// The floor of a read without a tree; with `org`, the answer of that
// organisation's documents is written too. Seconds taken.
inline double index_read_floor(const std::filesystem::path& path, std::string_view label,
                               const char* org = nullptr) {
  const auto start = Clock::now();
  decrypt_collection_file(path, label, [&](std::string_view plaintext) {
    constexpr std::string_view kFields[] = {"orgId", "companyId"};
    auto index = index_json_array(plaintext, kFields);
    if (!index) std::abort();
    if (org == nullptr) return;
    std::string answer;
    answer.reserve(plaintext.size());
    answer += '[';
    for (std::size_t i = 0; i < index->elements.size(); ++i) {
      if (index->member(plaintext, i, 0).text != org) continue;
      if (answer.size() > 1) answer += ',';
      answer.append(plaintext.substr(index->elements[i].begin, index->elements[i].size));
    }
    answer += ']';
    benchmark::DoNotOptimize(answer);
  });
  return seconds_since(start);
}

// Buffers of the write floor, kept warm across runs: the floor pays for the
// work, not for growing or faulting in its memory.
struct WriteFloorBuffers {
  std::string text, file;
  std::string nonce = std::string(12, '\x5a');
};

// The text sealed under `label` and written as the store's envelope to a
// temporary file in `folder` that is flushed to disk and renamed, the folder
// flushed after. `text` is spent. Seconds taken by the flushes.
inline double write_envelope_file(const std::filesystem::path& folder, std::string_view label,
                                  WriteFloorBuffers& buffers) {
  auto key = derive_local_db_key();
  std::string& text = buffers.text;
  if (!aes_gcm_seal_in_place(*key, buffers.nonce, label, text)) std::abort();
  std::string& file = buffers.file;
  file.assign("{\n  \"v\": 1,\n  \"algo\": \"AES-256-GCM\",\n  \"iv\": \"");
  file.append(base64_encode(buffers.nonce)).append("\",\n  \"tag\": \"");
  file.append(base64_encode(std::string_view(text).substr(text.size() - 16))).append("\",\n  \"data\": \"");
  append_base64(file, reinterpret_cast<const unsigned char*>(text.data()), text.size() - 16);
  file += "\"\n}";
  const std::filesystem::path temporary = folder / "floor.tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  for (std::size_t done = 0; done < file.size();) {
    done += static_cast<std::size_t>(::write(fd, file.data() + done, file.size() - done));
  }
  const auto flush_start = Clock::now();
  ::fsync(fd);
  ::close(fd);
  ::rename(temporary.c_str(), (folder / "floor.json").c_str());
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(folder_fd);
  ::close(folder_fd);
  return seconds_since(flush_start);
}

// The floor of a change of one document: the collection file at `path` read,
// decoded, decrypted and indexed (as index_read_floor), `document` spliced in
// after the last one, and the text sealed and written durably beside it
// (write_envelope_file); with several documents, each spliced in turn.
// Seconds taken.
inline double index_write_floor(const std::filesystem::path& path, std::string_view label,
                                std::span<const json::value> documents, WriteFloorBuffers& buffers) {
  const auto start = Clock::now();
  decrypt_collection_file(path, label, [&](std::string_view plaintext) {
    constexpr std::string_view kFields[] = {"orgId", "companyId"};
    auto index = index_json_array(plaintext, kFields);
    if (!index || index->elements.empty()) std::abort();
    const ArrayIndex::Span& last = index->elements.back();
    std::string& text = buffers.text;
    text.assign(plaintext.substr(0, last.begin + last.size));
    for (const json::value& document : documents) {
      text += ',';
      write_json(text, document, JsonLayout::compact);
    }
    text += ']';
  });
  write_envelope_file(path.parent_path(), label, buffers);
  return seconds_since(start);
}
inline double index_write_floor(const std::filesystem::path& path, std::string_view label,
                                const json::value& document, WriteFloorBuffers& buffers) {
  return index_write_floor(path, label, std::span<const json::value>(&document, 1), buffers);
}

// The same for `collection` of the store at `app`: the floor of a change that
// writes `documents` (added or replacing as many) into that collection.
inline double collection_write_floor(const AppState& app, std::string_view collection,
                                     std::span<const json::value> documents, WriteFloorBuffers& buffers) {
  const std::string file = local_collection_file_name(collection);
  return index_write_floor(app.db_dir() / file, collection_label(file), documents, buffers);
}

// The floor of writing a collection whose new text is `text` (a whole
// journal a backfill made, say): the text sealed, encoded and written
// durably as write_envelope_file does, its copy into the warm buffer not
// timed. Seconds taken.
inline double text_write_floor(const AppState& app, std::string_view collection, std::string_view text,
                               WriteFloorBuffers& buffers) {
  buffers.text.assign(text);
  const auto start = Clock::now();
  write_envelope_file(app.db_dir(), collection_label(local_collection_file_name(collection)), buffers);
  return seconds_since(start);
}

// The decrypted text of `collection` of `app`'s store, for a floor that
// writes it again.
inline std::string collection_plaintext(const AppState& app, std::string_view collection) {
  const std::string file = local_collection_file_name(collection);
  std::string text;
  decrypt_collection_file(app.db_dir() / file, collection_label(file), [&](std::string_view plaintext) { text.assign(plaintext); });
  return text;
}

}  // namespace oak::bench
