// The remote MongoDB database through libmongoc: one client per run or test,
// used by one thread at a time. Every failure gives the driver's own text.
#pragma once

#include <mongoc/mongoc.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

// The documents of an insert the server refused, by their positions.
struct InsertRefusals {
  std::vector<std::size_t> taken;                             // their `_id` is already taken
  std::vector<std::pair<std::size_t, std::string>> refused;  // for another reason: the server's text
};

class RemoteClient {
 public:
  // Parses the connection string and creates the client; nothing is sent yet.
  static Result<std::unique_ptr<RemoteClient>> open(const RemoteOptions& options);
  ~RemoteClient();
  RemoteClient(const RemoteClient&) = delete;
  RemoteClient& operator=(const RemoteClient&) = delete;

  // {"ping": 1} on "admin".
  Status ping();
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
  // One ordered insertMany.
  Status insert_many(const std::vector<BsonPtr>& documents);
  // One unordered insertMany: every document that can be inserted is. Gives
  // the positions refused, those whose `_id` is already taken apart; fails
  // with the server's text when it did not answer for every document.
  Result<InsertRefusals> insert_many_unordered(const std::vector<BsonPtr>& documents);
  Status delete_many(const bson_t& filter);

 private:
  mongoc_collection_t* collection_;
};

}  // namespace oak
