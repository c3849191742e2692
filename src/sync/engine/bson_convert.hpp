// JSON <-> remote documents (Part 12.104), per MongoDB Extended JSON: every
// JSON integer becomes a 64-bit integer, a fraction a double, an object of
// Extended JSON shape ({"$oid": ...}, {"$date": ...}, ...) the value it
// denotes; back, 32- and 64-bit integers become JSON integers and values
// without a plain JSON form their relaxed Extended JSON object. Thread-safe.
#pragma once

#include <bson/bson.h>

#include <memory>
#include <string>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

struct BsonDeleter {
  void operator()(bson_t* document) const { bson_destroy(document); }
};
using BsonPtr = std::unique_ptr<bson_t, BsonDeleter>;

// "Expected document" for a value that is not a document once converted;
// libbson's text for one that cannot be converted.
Result<BsonPtr> json_to_bson_document(const json::value& value);

// Appends `value` under `key` (the element rules of json_to_bson_document).
Status append_json_value(bson_t* document, std::string_view key, const json::value& value);

// An unconvertible document gives {}.
json::object bson_document_to_json(const bson_t* document);

}  // namespace oak
