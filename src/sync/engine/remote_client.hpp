// The remote MongoDB database through libmongoc: one client per run or test,
// used by one thread at a time. Every failure gives the driver's own text.
#pragma once

#include <mongoc/mongoc.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "sync/engine/bson_convert.hpp"

namespace oak {

struct RemoteOptions {
  std::string uri = {};
  std::uint64_t server_selection_timeout_ms = 10000;
  std::optional<std::uint64_t> connect_timeout_ms = {};  // the test sets both
  // Used when the connection string names no user.
  std::string username = {};
  std::string password = {};
};

class RemoteCollection;

// What the server said of a duplicate key: on which index it clashed.
enum class DuplicateKey {
  on_id,      // the text names the `_id` index
  elsewhere,  // it names another unique index
  unnamed,    // it names no index (FerretDB says only the collection)
};
// Reads an error text of code 11000.
DuplicateKey duplicate_key_of(std::string_view text);

// The documents of an insert the server refused, by their positions.
struct InsertRefusals {
  // A duplicate key: the text says on which index, when it does.
  struct Duplicate {
    std::size_t position;
    DuplicateKey key;
    std::string text;
  };
  std::vector<Duplicate> duplicates;
  std::vector<std::pair<std::size_t, std::string>> refused;  // for another reason: the server's text
  // The insert refused as a whole, with no answer for each document (the
  // driver refuses to send a member name it does not allow): the text.
  std::optional<std::string> whole;
};

// Whether the driver sends `document` in an insert: it checks every member
// name first (no "$" to begin one, no ".", none empty) and refuses a whole
// batch, with no answer per document, for one it holds invalid. Fails with
// the driver's text.
Status insertable(const bson_t& document);

class RemoteClient {
 public:
  // Parses the connection string and creates the client; nothing is sent yet.
  static Result<std::unique_ptr<RemoteClient>> open(const RemoteOptions& options);
  ~RemoteClient();
  RemoteClient(const RemoteClient&) = delete;
  RemoteClient& operator=(const RemoteClient&) = delete;

  // {"ping": 1} on "admin".
  Status ping();
  // The server's clock: `localTime` of its answer to {"hello": 1} on
  // "admin", in milliseconds since the Unix epoch; none when it gives none.
  Result<std::optional<std::int64_t>> server_time_millis();
  // Runs `command` on `database`; fails with the driver's text.
  Status run_command(std::string_view database, const bson_t& command);
  RemoteCollection collection(std::string_view database, std::string_view name);

 private:
  explicit RemoteClient(mongoc_client_t* client) : client_(client) {}
  mongoc_client_t* client_;
};

class RemoteCollection {
 public:
  RemoteCollection(mongoc_collection_t* collection) : collection_(collection) {}
  ~RemoteCollection();
  RemoteCollection(RemoteCollection&& other) noexcept : collection_(other.collection_) { other.collection_ = nullptr; }
  RemoteCollection& operator=(RemoteCollection&&) = delete;

  // The documents whose `_id` is one of `ids` (each appended by the element
  // rules), each handed to `each` as JSON.
  Status find_by_ids(const bson_t& ids_array, const std::function<void(json::object)>& each);
  // The first document matching `filter`, if any.
  Result<std::optional<json::object>> find_one(const bson_t& filter);
  // One page: the empty filter, `limit`, `skip`, no sort; gives the number of
  // documents received.
  Result<std::uint64_t> find_page(std::uint64_t skip, std::uint64_t limit, const std::function<void(json::object)>& each);
  // Every document matching `filter` (all of them without one), no sort,
  // fetched in batches of `batch`; `each` answers false to stop early. Linear
  // where skip-paging is not (a server skips by reading what it skips).
  Status find_all(std::uint32_t batch, const std::function<bool(json::object)>& each, const bson_t* filter = nullptr);
  Status replace_upsert(const bson_t& filter, const bson_t& replacement);
  // One unordered insertMany: every document that can be inserted is. Gives
  // the positions refused, duplicate keys apart, or the text of an insert
  // refused as a whole; fails with the driver's text when the insert never
  // reached the server or the server did not answer for every document.
  Result<InsertRefusals> insert_many_unordered(std::span<const bson_t* const> documents);
  Status delete_many(const bson_t& filter);

 private:
  mongoc_collection_t* collection_;
};

}  // namespace oak
