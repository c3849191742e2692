// A push's remote writes of one collection, sent in batches of up to 1,000
// so the push stays linear on servers that scan a collection for each
// look-up by id (FerretDB on SQLite). A batch never removes a remote copy
// before its replacement is written: it records its replacements as pending
// copies first (sync/engine/pending_writes.hpp), then deletes the copies they
// replace, inserts the new ones and removes its pending records. A document
// another school's record holds the `_id` of is passed over, named and counted
// as failed (it never leaves the device while that record is there), unless
// its id is the one derived for its own school and what it is while the record
// there holds an id that is not its own derivation: that record is no
// school's record of the thing, and the document takes its place. A
// document the remote database cannot hold, or the driver would not send, is
// never sent; one the server refuses (its pending record or the document, in
// an unordered insert that names each refused document by its index) is named
// with the server's text; each counts as failed, its previous remote copy
// kept, and the others of its batch are written in the same answer. Only a
// batch refused as a whole, with no answer per document, is written again in
// halves, down to the refused document alone.
// Not thread-safe: one per push of one collection.
#pragma once

#include <cstdint>
#include <optional>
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

// The school's remote copies of one record: every copy whose `_id` is its id
// in some spelling (id_compare_key), the newest of them as the one compared.
struct RemoteRecord {
  json::value newest;            // as school_copy keeps it
  std::vector<json::value> ids;  // each copy's `_id` as the remote spelt it
};

// A document a run passes over, and why.
struct SkippedDocument {
  json::value id;
  std::string reason;
  std::optional<json::value> spelt = std::nullopt;  // a remote copy's `_id` as it was spelt there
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
// Why a document the remote database (or the driver on its way) refused
// (`error`) did not leave.
std::string refused_reason(std::string_view error);

// Deletes the school's remote copies of `collection` whose `_id` is one of `ids`.
Status delete_school_copies(RemoteCollection& remote, std::string_view collection, std::string_view org_id,
                            std::span<const json::value> ids);

class PushWrites {
 public:
  PushWrites(RemoteCollection& remote, RemoteCollection& pending, std::string_view org_id,
             std::string_view collection);

  // The school's remote copy with `id` (as the remote spells it) goes: its
  // record was deleted.
  void remove(const json::value& id);
  // `document` goes out with `id`; `replaced` is the school's remote record
  // it takes the place of, if there is one: each of its copies goes, in
  // every spelling, and a refused write gives its newest copy back. A
  // document the remote database cannot hold is passed over (its remote
  // copies stay).
  Status write(const json::value& id, const json::value& document, const RemoteRecord* replaced);
  // Sends what is gathered. Fails with the driver's text when a write gets
  // no answer; what a batch had not written then stays recorded as pending
  // copies.
  Status flush();

  std::uint64_t written() const { return written_; }
  // The documents that could not leave: refused by the server or the driver,
  // or too large for the remote database (each also in skipped()).
  std::uint64_t failed() const { return failed_; }
  const std::vector<SkippedDocument>& skipped() const { return skipped_; }

 private:
  struct Outgoing {
    json::value id;
    BsonPtr document;
    std::vector<json::value> replaced_ids;  // the remote `_id`s of the copies it replaces
    BsonPtr previous;  // the newest remote copy it replaces, when that converts
    bool derived = false;  // its id is the one derived for the school and what it is
  };
  // Writes the documents at `positions` of outgoing_ as one batch.
  Status write_batch(std::span<const std::size_t> positions);
  // A batch refused as a whole (`text`): its halves on their own, a single
  // document passed over as refused.
  Status write_halves(std::span<const std::size_t> positions, const std::string& text);
  void refuse(std::size_t position, std::string_view text);
  // Which of the duplicate keys are `_id` clashes with another school's
  // record, for a server whose text names no index: those whose `_id` a
  // remote document still holds (the school's own copy is gone by then).
  Result<std::vector<bool>> held_elsewhere(const std::vector<InsertRefusals::Duplicate>& duplicates,
                                           std::span<const std::size_t> positions);
  // The documents at `positions` of outgoing_, each under its derived id that
  // another school's record holds: written in place of each such record whose
  // own id is not its derivation; the others passed over as held.
  Status take_derived_ids(std::span<const std::size_t> positions);

  RemoteCollection& remote_;
  RemoteCollection& pending_;
  std::string org_id_;
  std::string collection_;
  std::vector<json::value> removed_;  // the copies of deleted records
  std::vector<Outgoing> outgoing_;
  std::size_t operations_ = 0;        // deletes and inserts gathered
  std::vector<SkippedDocument> skipped_;
  std::uint64_t written_ = 0;
  std::uint64_t failed_ = 0;
};

}  // namespace oak
