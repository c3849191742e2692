// JSON <-> remote documents, per MongoDB Extended JSON: every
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

// An owned bson_t (a unique_ptr would drop bson_t's alignment attribute).
class BsonPtr {
 public:
  explicit BsonPtr(bson_t* document = nullptr) : document_(document) {}
  BsonPtr(BsonPtr&& other) noexcept : document_(other.document_) { other.document_ = nullptr; }
  BsonPtr& operator=(BsonPtr&& other) noexcept {
    if (this != &other) {
      reset();
      document_ = other.document_;
      other.document_ = nullptr;
    }
    return *this;
  }
  BsonPtr(const BsonPtr&) = delete;
  BsonPtr& operator=(const BsonPtr&) = delete;
  ~BsonPtr() { reset(); }

  bson_t* get() const { return document_; }
  const bson_t& operator*() const { return *document_; }
  explicit operator bool() const { return document_ != nullptr; }

 private:
  void reset() {
    if (document_ != nullptr) bson_destroy(document_);
    document_ = nullptr;
  }
  bson_t* document_;
};

// "Expected document" for a value that is not a document once converted;
// libbson's text for one that cannot be converted.
Result<BsonPtr> json_to_bson_document(const json::value& value);

// Appends `value` under `key` (the element rules of json_to_bson_document).
Status append_json_value(bson_t* document, std::string_view key, const json::value& value);

// Appends the text `text` under `key`.
void append_bson_text(bson_t* document, const char* key, std::string_view text);

// An unconvertible document gives {}.
json::object bson_document_to_json(const bson_t* document);

}  // namespace oak
