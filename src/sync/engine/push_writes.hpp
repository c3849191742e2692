// A push's remote writes of one collection, sent in batches of up to 1,000
// so the push stays linear on servers that scan a collection for each
// look-up by id (FerretDB on SQLite). A batch never removes a remote copy
// before its replacement is written: it records its replacements as pending
// copies first (sync/engine/pending_writes.hpp), then deletes the copies they
// replace, inserts the new ones and removes its pending records. A document
// the remote database cannot hold, or that another school's record holds the
// `_id` of, is passed over and named; the others are written all the same.
// Not thread-safe: one per push of one collection.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "sync/engine/bson_convert.hpp"
#include "sync/engine/remote_client.hpp"

namespace oak {

// The most a remote copy may take as a document: the remote database's
// limit (16 MiB), less room for the pending record it also travels in.
inline constexpr std::size_t kLargestRemoteDocument = 16 * 1024 * 1024 - 16 * 1024;

// A document a run passes over, and why.
struct SkippedDocument {
  json::value id;
  std::string reason;
};

// Whether the remote database can hold `document`: "too large for the remote
// database: N bytes (at most M)" when it cannot.
Status fits_remote_database(const bson_t& document);

// `document` as the remote database stores it; fits_remote_database's text
// when it cannot hold it, else the conversion's failure text.
Result<BsonPtr> remote_document(const json::value& document);
// Why a document the remote database cannot hold (`error`) is passed over:
// it would be refused the same way every time, so it is never sent.
std::string cannot_hold_reason(std::string_view error);

// Deletes the school's remote copies of `collection` whose `_id` is one of `ids`.
Status delete_school_copies(RemoteCollection& remote, std::string_view collection, std::string_view org_id,
                            std::span<const json::value> ids);

class PushWrites {
 public:
  PushWrites(RemoteCollection& remote, RemoteCollection& pending, std::string_view org_id,
             std::string_view collection);

  // The school's remote copy with `id` goes: its record was deleted.
  void remove(const json::value& id);
  // `document` goes out with `id`; `replaced` is the school's remote copy it
  // takes the place of, if there is one. A document the remote database
  // cannot hold is passed over (its remote copy stays).
  Status write(const json::value& id, const json::value& document, const json::value* replaced);
  // Sends what is gathered. Fails with the server's text; what a batch had
  // not written then stays recorded as pending copies.
  Status flush();

  std::uint64_t written() const { return written_; }
  const std::vector<SkippedDocument>& skipped() const { return skipped_; }

 private:
  struct Replacement {
    std::size_t position;  // in documents_
    BsonPtr previous;      // the remote copy it replaces
  };
  RemoteCollection& remote_;
  RemoteCollection& pending_;
  std::string org_id_;
  std::string collection_;
  std::vector<json::value> removed_;
  std::vector<json::value> ids_;
  std::vector<BsonPtr> documents_;
  std::vector<Replacement> replacements_;
  std::vector<SkippedDocument> skipped_;
  std::uint64_t written_ = 0;
};

}  // namespace oak
