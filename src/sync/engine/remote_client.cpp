/*
 * Wraps the MongoDB C driver: it loads the library at run time, opens a client and runs commands,
 * queries and writes, turning documents into JSON and driver errors into failures with the
 * driver's text. RemoteClient::open must come first, since it fills the table of function pointers
 * that the mongoc_ calls go through; the bson_ functions are called directly. A RemoteCollection
 * works through the client it came from, so it has to be destroyed before that client. The batch
 * insert alone sorts its errors into refused documents and failures of the run.
 */
#include "sync/engine/remote_client.hpp"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>

namespace oak {
namespace {

// libmongoc is loaded when the first client is made, not when the program
// starts: a process that links it keeps a shared-memory file named after its
// process id from start-up on, which a killed process leaves behind and a
// later process with the same id then warns about on standard error. Loaded
// late, the driver is told first to keep its counters in memory.
#define OAK_MONGOC_FUNCTIONS(X) \
  X(mongoc_client_command_simple) \
  X(mongoc_client_destroy) \
  X(mongoc_client_get_collection) \
  X(mongoc_client_new_from_uri_with_error) \
  X(mongoc_client_set_error_api) \
  X(mongoc_collection_delete_many) \
  X(mongoc_collection_destroy) \
  X(mongoc_collection_find_with_opts) \
  X(mongoc_collection_insert_many) \
  X(mongoc_collection_replace_one) \
  X(mongoc_cursor_destroy) \
  X(mongoc_cursor_error) \
  X(mongoc_cursor_next) \
  X(mongoc_init) \
  X(mongoc_log_set_handler) \
  X(mongoc_uri_destroy) \
  X(mongoc_uri_get_username) \
  X(mongoc_uri_new_with_error) \
  X(mongoc_uri_set_option_as_int32) \
  X(mongoc_uri_set_password) \
  X(mongoc_uri_set_username) \
  X(mongoc_log_default_handler)

// Holds one pointer per listed function, its type taken from the driver's header, so a call
// through the table is type-checked like a direct one. A driver function used below has to be in
// the list above.
struct DriverApi {
#define OAK_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;
  OAK_MONGOC_FUNCTIONS(OAK_DECLARE_FUNCTION)
#undef OAK_DECLARE_FUNCTION
};

DriverApi loaded_driver;
std::string driver_load_error;

// Fills loaded_driver, or leaves the reason in driver_load_error and returns false. The variable
// is set before the library is loaded, so the driver finds it when it starts. The library stays
// open, since the pointers taken from it are used from then on.
bool load_driver() {
  ::setenv("MONGOC_DISABLE_SHM", "1", 1);
  void* library = ::dlopen("libmongoc-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = ::dlerror();
    driver_load_error = std::string("the MongoDB client library cannot be loaded: ") + (reason ? reason : "unknown");
    return false;
  }
// Stops at the first function the library lacks, so a load that succeeded leaves no pointer null
// and callers need not check.
#define OAK_LOAD_FUNCTION(name)                                                                    \
  loaded_driver.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name));               \
  if (loaded_driver.name == nullptr) {                                                             \
    driver_load_error = "the MongoDB client library lacks " #name;                                 \
    return false;                                                                                  \
  }
  OAK_MONGOC_FUNCTIONS(OAK_LOAD_FUNCTION)
#undef OAK_LOAD_FUNCTION
  return true;
}

const DriverApi& driver() { return loaded_driver; }

// The driver's own log: errors go to standard error; its warnings (such as a
// server without "endSessions", as the FerretDB test server is) are dropped,
// since every failure that matters reaches the caller as its text.
void driver_log(mongoc_log_level_t level, const char* domain, const char* message, void* data) {
  if (level <= MONGOC_LOG_LEVEL_ERROR) driver().mongoc_log_default_handler(level, domain, message, data);
}

// The first caller loads the driver while callers on other threads wait. The outcome is kept:
// after a failed load each later call returns the same error text without another try.
Status init_driver() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    ready = load_driver();
    if (!ready) return;
    // Set before mongoc_init, so what the driver logs while starting goes through driver_log too.
    driver().mongoc_log_set_handler(driver_log, nullptr);
    driver().mongoc_init();
  });
  if (!ready) return fail(driver_load_error);
  return {};
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative timeout.
std::int32_t as_int32(std::uint64_t value) {
  return value > static_cast<std::uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(value);
}

Failure driver_failure(const bson_error_t& error) { return fail(error.message); }

// The size of an empty BSON document or array.
constexpr std::uint32_t kEmptyBsonSize = 5;

// Whether a failed insert refused the documents themselves: the server
// answered with write errors (one per document refused), or the driver
// refused to send a document it holds invalid. Sent again, they would be
// refused the same way. Any other failure (no answer, a refused sign-in, a
// server that takes no writes now) is the run's, never a document's.
bool documents_refused(const bson_error_t& error, const bson_t& reply) {
  bson_iter_t iter;
  if (bson_iter_init_find(&iter, &reply, "writeErrors") && BSON_ITER_HOLDS_ARRAY(&iter)) {
    std::uint32_t length = 0;
    const std::uint8_t* data = nullptr;
    bson_iter_array(&iter, &length, &data);
    // An array without elements still takes 5 bytes, its length and closing byte, so only a longer
    // one names a refused document.
    if (length > kEmptyBsonSize) return true;
  }
  return (error.domain == MONGOC_ERROR_COMMAND && error.code == MONGOC_ERROR_COMMAND_INVALID_ARG) ||
         error.domain == MONGOC_ERROR_BSON;
}

constexpr std::int64_t kDuplicateKeyCode = 11000;

struct UriDeleter {
  void operator()(mongoc_uri_t* uri) const { driver().mongoc_uri_destroy(uri); }
};
struct CursorDeleter {
  void operator()(mongoc_cursor_t* cursor) const { driver().mongoc_cursor_destroy(cursor); }
};

// Converts each document at once, because the driver's own is valid only until the cursor moves
// on. The cursor returns false both at the end and on a failure, so its error is read after the
// loop; documents handed over before a failure are not taken back.
Status drain(mongoc_cursor_t* cursor, const std::function<void(json::object)>& each, std::uint64_t* received) {
  const bson_t* document = nullptr;
  while (driver().mongoc_cursor_next(cursor, &document)) {
    if (received != nullptr) ++*received;
    each(bson_document_to_json(document));
  }
  bson_error_t error;
  if (driver().mongoc_cursor_error(cursor, &error)) return driver_failure(error);
  return {};
}

}  // namespace

Status insertable(const bson_t& document) {
  // The checks the driver makes of a document it inserts.
  constexpr auto kInsertChecks = static_cast<bson_validate_flags_t>(
      BSON_VALIDATE_UTF8 | BSON_VALIDATE_UTF8_ALLOW_NULL | BSON_VALIDATE_EMPTY_KEYS | BSON_VALIDATE_DOT_KEYS |
      BSON_VALIDATE_DOLLAR_KEYS);
  bson_error_t error;
  if (bson_validate_with_error(&document, kInsertChecks, &error)) return {};
  return fail(std::string("invalid document for insert: ") + error.message);
}

// Tells from the server's message which index a duplicate hit: "index: email_1 dup key" gives
// `email_1` and so elsewhere, "index: _id_ dup key" gives on_id, and a text without "index: "
// gives unnamed.
DuplicateKey duplicate_key_of(std::string_view text) {
  // "... index: <name> dup key: ...", the name of the `_id` index being "_id_".
  constexpr std::string_view kIndex = "index: ";
  const std::size_t at = text.find(kIndex);
  if (at == std::string_view::npos) return DuplicateKey::unnamed;
  std::string_view name = text.substr(at + kIndex.size());
  name = name.substr(0, name.find(' '));
  return name == "_id_" ? DuplicateKey::on_id : DuplicateKey::elsewhere;
}

// Timeouts and sign-in go into the URI before the client is made, as the client works from its own
// copy of it. A server that cannot be reached shows only at the first command or query, such as
// ping.
Result<std::unique_ptr<RemoteClient>> RemoteClient::open(const RemoteOptions& options) {
  OAK_TRY(init_driver());
  bson_error_t error;
  std::unique_ptr<mongoc_uri_t, UriDeleter> uri(driver().mongoc_uri_new_with_error(options.uri.c_str(), &error));
  if (!uri) return driver_failure(error);
  driver().mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_SERVERSELECTIONTIMEOUTMS,
                                 as_int32(options.server_selection_timeout_ms));
  if (options.connect_timeout_ms) {
    driver().mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_CONNECTTIMEOUTMS, as_int32(*options.connect_timeout_ms));
  }
  // A user name in the URI wins, and the saved password is then left out along with the saved
  // name, so the two sources are not mixed.
  if (driver().mongoc_uri_get_username(uri.get()) == nullptr && !options.username.empty()) {
    if (!driver().mongoc_uri_set_username(uri.get(), options.username.c_str()) ||
        !driver().mongoc_uri_set_password(uri.get(), options.password.c_str())) {
      return fail("the saved MongoDB user name or password is not valid UTF-8");
    }
  }
  mongoc_client_t* client = driver().mongoc_client_new_from_uri_with_error(uri.get(), &error);
  if (client == nullptr) return driver_failure(error);
  // Version 2 gives server errors a domain of their own, which keeps their codes apart from the
  // driver's MONGOC_ERROR_COMMAND errors that documents_refused looks for.
  driver().mongoc_client_set_error_api(client, MONGOC_ERROR_API_VERSION_2);
  return std::unique_ptr<RemoteClient>(new RemoteClient(client));
}

RemoteClient::~RemoteClient() { driver().mongoc_client_destroy(client_); }

Status RemoteClient::ping() {
  bson_t command = BSON_INITIALIZER;
  BSON_APPEND_INT32(&command, "ping", 1);
  Status answered = run_command("admin", command);
  bson_destroy(&command);
  return answered;
}

// Reads the server's clock, in milliseconds since 1970, from its answer to `hello`. An answer
// without a `localTime` date gives an empty optional, not a failure, so the caller can tell it
// from no answer.
Result<std::optional<std::int64_t>> RemoteClient::server_time_millis() {
  bson_t command = BSON_INITIALIZER;
  BSON_APPEND_INT32(&command, "hello", 1);
  bson_t reply;
  bson_error_t error;
  const bool ok = driver().mongoc_client_command_simple(client_, "admin", &command, nullptr, &reply, &error);
  bson_destroy(&command);
  std::optional<std::int64_t> time;
  bson_iter_t iter;
  if (ok && bson_iter_init_find(&iter, &reply, "localTime") && BSON_ITER_HOLDS_DATE_TIME(&iter)) {
    time = bson_iter_date_time(&iter);
  }
  bson_destroy(&reply);
  if (!ok) return driver_failure(error);
  return time;
}

Status RemoteClient::run_command(std::string_view database, const bson_t& command) {
  bson_t reply;
  bson_error_t error;
  const bool ok = driver().mongoc_client_command_simple(client_, std::string(database).c_str(), &command, nullptr,
                                                        &reply, &error);
  bson_destroy(&reply);
  if (!ok) return driver_failure(error);
  return {};
}

RemoteCollection RemoteClient::collection(std::string_view database, std::string_view name) {
  return RemoteCollection(driver().mongoc_client_get_collection(client_, std::string(database).c_str(), std::string(name).c_str()));
}

RemoteCollection::~RemoteCollection() {
  if (collection_ != nullptr) driver().mongoc_collection_destroy(collection_);
}

Status RemoteCollection::find_by_ids(const bson_t& ids_array, const std::function<void(json::object)>& each) {
  bson_t filter = BSON_INITIALIZER;
  bson_t id_condition;
  BSON_APPEND_DOCUMENT_BEGIN(&filter, "_id", &id_condition);
  BSON_APPEND_ARRAY(&id_condition, "$in", &ids_array);
  bson_append_document_end(&filter, &id_condition);
  std::unique_ptr<mongoc_cursor_t, CursorDeleter> cursor(
      driver().mongoc_collection_find_with_opts(collection_, &filter, nullptr, nullptr));
  bson_destroy(&filter);
  return drain(cursor.get(), each, nullptr);
}

// An empty optional means that nothing matched. A failed read yields no document either, which is
// why the cursor's error is checked before the result is returned.
Result<std::optional<json::object>> RemoteCollection::find_one(const bson_t& filter) {
  bson_t opts = BSON_INITIALIZER;
  BSON_APPEND_INT64(&opts, "limit", 1);
  std::unique_ptr<mongoc_cursor_t, CursorDeleter> cursor(
      driver().mongoc_collection_find_with_opts(collection_, &filter, &opts, nullptr));
  bson_destroy(&opts);
  std::optional<json::object> found;
  const bson_t* document = nullptr;
  if (driver().mongoc_cursor_next(cursor.get(), &document)) found = bson_document_to_json(document);
  bson_error_t error;
  if (driver().mongoc_cursor_error(cursor.get(), &error)) return driver_failure(error);
  return found;
}

// `each` returns false to stop early, which counts as success. `batch` sets how many documents
// come per round trip, not how many in total; without a filter the whole collection is read.
Status RemoteCollection::find_all(std::uint32_t batch, const std::function<bool(json::object)>& each,
                                  const bson_t* filter) {
  bson_t empty = BSON_INITIALIZER;
  bson_t opts = BSON_INITIALIZER;
  BSON_APPEND_INT32(&opts, "batchSize", static_cast<std::int32_t>(batch));
  std::unique_ptr<mongoc_cursor_t, CursorDeleter> cursor(
      driver().mongoc_collection_find_with_opts(collection_, filter != nullptr ? filter : &empty, &opts, nullptr));
  bson_destroy(&empty);
  bson_destroy(&opts);
  const bson_t* document = nullptr;
  while (driver().mongoc_cursor_next(cursor.get(), &document)) {
    if (!each(bson_document_to_json(document))) return {};
  }
  bson_error_t error;
  if (driver().mongoc_cursor_error(cursor.get(), &error)) return driver_failure(error);
  return {};
}

// Returns how many documents came, 0 when `skip` is past the last. A limit of 0 means no limit to
// the server.
Result<std::uint64_t> RemoteCollection::find_page(std::uint64_t skip, std::uint64_t limit,
                                                  const std::function<void(json::object)>& each) {
  bson_t filter = BSON_INITIALIZER;
  bson_t opts = BSON_INITIALIZER;
  BSON_APPEND_INT64(&opts, "limit", static_cast<std::int64_t>(limit));
  BSON_APPEND_INT64(&opts, "skip", static_cast<std::int64_t>(skip));
  std::unique_ptr<mongoc_cursor_t, CursorDeleter> cursor(
      driver().mongoc_collection_find_with_opts(collection_, &filter, &opts, nullptr));
  bson_destroy(&filter);
  bson_destroy(&opts);
  std::uint64_t received = 0;
  OAK_TRY(drain(cursor.get(), each, &received));
  return received;
}

// Replaces at most one matching document whole, so members absent from `replacement` are lost;
// with no match the replacement is inserted.
Status RemoteCollection::replace_upsert(const bson_t& filter, const bson_t& replacement) {
  bson_t opts = BSON_INITIALIZER;
  BSON_APPEND_BOOL(&opts, "upsert", true);
  bson_t reply;
  bson_error_t error;
  const bool ok = driver().mongoc_collection_replace_one(collection_, &filter, &replacement, &opts, &reply, &error);
  bson_destroy(&opts);
  bson_destroy(&reply);
  if (!ok) return driver_failure(error);
  return {};
}

// Sorts the outcome of a batch: duplicates and other refusals by position, a batch refused as one
// in `whole`, and a failure when it is unclear what became of some document.
Result<InsertRefusals> RemoteCollection::insert_many_unordered(std::span<const bson_t* const> documents) {
  InsertRefusals refusals;
  if (documents.empty()) return refusals;
  auto** pointers = static_cast<const bson_t**>(bson_malloc(documents.size() * sizeof(bson_t*)));
  for (std::size_t i = 0; i < documents.size(); ++i) pointers[i] = documents[i];
  bson_t opts = BSON_INITIALIZER;
  // Unordered, the server goes on after a refused document, so one duplicate does not hold back
  // those behind it.
  BSON_APPEND_BOOL(&opts, "ordered", false);
  bson_t reply;
  bson_error_t error;
  const bool ok = driver().mongoc_collection_insert_many(collection_, pointers, documents.size(), &opts, &reply, &error);
  bson_free(pointers);
  bson_destroy(&opts);
  // Each refused document is a write error with its position. A position
  // outside the batch is a reply not to trust.
  bool answered = ok;
  bool per_document = false;
  bson_iter_t iter, errors;
  if (!ok && bson_iter_init_find(&iter, &reply, "writeErrors") && BSON_ITER_HOLDS_ARRAY(&iter) &&
      bson_iter_recurse(&iter, &errors)) {
    // The call failed, yet write errors mean the server did judge the documents, so this counts as
    // an answer until a position proves wrong.
    answered = per_document = true;
    while (bson_iter_next(&errors)) {
      bson_iter_t member;
      // Starting at -1 makes an error without a position fail the range check below instead of
      // blaming document 0.
      std::int64_t index = -1, code = 0;
      std::string message;
      if (BSON_ITER_HOLDS_DOCUMENT(&errors) && bson_iter_recurse(&errors, &member)) {
        while (bson_iter_next(&member)) {
          const std::string_view key = bson_iter_key(&member);
          if (key == "index") index = bson_iter_as_int64(&member);
          if (key == "code") code = bson_iter_as_int64(&member);
          if (key == "errmsg" && BSON_ITER_HOLDS_UTF8(&member)) message = bson_iter_utf8(&member, nullptr);
        }
      }
      if (message.empty()) message = error.message;
      if (index < 0 || static_cast<std::uint64_t>(index) >= documents.size()) {
        answered = false;
      } else if (code == kDuplicateKeyCode) {
        refusals.duplicates.push_back({static_cast<std::size_t>(index), duplicate_key_of(message), message});
      } else {
        refusals.refused.emplace_back(static_cast<std::size_t>(index), std::move(message));
      }
    }
  }
  // A batch the driver could not send (it splits a large insert) is counted
  // in neither: every document must be inserted or refused.
  const std::size_t refused = refusals.duplicates.size() + refusals.refused.size();
  // With 5 documents, 3 inserted and 2 refused, 3 + 2 = 5 accounts for the batch; 2 inserted would
  // leave one unexplained. A reply without the count passes.
  const bool all_answered = !bson_iter_init_find(&iter, &reply, "insertedCount") ||
                            static_cast<std::uint64_t>(bson_iter_as_int64(&iter)) + refused == documents.size();
  // Worked out while the reply still exists, since documents_refused reads it.
  const bool refused_whole = !answered && !per_document && documents_refused(error, reply);
  bson_destroy(&reply);
  if (!answered) {
    if (!refused_whole) return driver_failure(error);
    refusals = {};
    refusals.whole = error.message;
    return refusals;
  }
  if (!all_answered) return fail(ok ? "the server did not insert every document" : error.message);
  return refusals;
}

// Finding nothing to delete is a success too; an empty filter matches the whole collection.
Status RemoteCollection::delete_many(const bson_t& filter) {
  bson_t reply;
  bson_error_t error;
  const bool ok = driver().mongoc_collection_delete_many(collection_, &filter, nullptr, &reply, &error);
  bson_destroy(&reply);
  if (!ok) return driver_failure(error);
  return {};
}

}  // namespace oak
