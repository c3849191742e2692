/*
 * Converts between JSON values and BSON documents in both directions. Writing goes from
 * json_to_bson_document through append_object to append_json_value, which calls itself for nested
 * values; reading goes from bson_document_to_json to element_value, which calls itself through
 * document_object and array_values. A BSON value with no plain JSON form is read as an Extended
 * JSON object whose first key starts with "$", and the writing side knows it by that key and turns
 * it back into the BSON type.
 */
#include "sync/engine/bson_convert.hpp"

#include <cmath>
#include <cstring>

#include "json/json_reader.hpp"
#include "json/json_writer.hpp"

namespace oak {
namespace {

// BSON stores a key as a NUL-terminated string, so a NUL inside one would end it early and the
// rest would be misread.
bool has_nul(std::string_view key) { return key.find('\0') != std::string_view::npos; }

// libbson's append functions return false when the document would outgrow its size limit; the
// callers turn that into this failure.
Failure too_large() { return fail("document is too large for BSON"); }

// An object whose first key starts with "$" is read as an Extended JSON
// value by libbson itself (canonical or relaxed form), wrapped as {"v": ...}.
bool looks_extended(const json::object& object) {
  return !object.empty() && !object.begin()->key().empty() && object.begin()->key().front() == '$';
}

// The wrapping is needed because libbson parses whole documents, while an object such as {"$oid":
// ...} stands for a single value. Under "v" it becomes an element of its real type, which is then
// copied out under `key`.
Status append_extended(bson_t* document, std::string_view key, const json::object& object) {
  std::string wrapped = "{\"v\":" + to_compact_json(object) + "}";
  bson_error_t error;
  bson_t* parsed = bson_new_from_json(reinterpret_cast<const uint8_t*>(wrapped.data()),
                                      static_cast<ssize_t>(wrapped.size()), &error);
  if (parsed == nullptr) return fail(error.message);
  // Frees the parsed document on each return below; `iter` points into it, so the append must
  // happen while `owner` is alive.
  BsonPtr owner(parsed);
  bson_iter_t iter;
  if (!bson_iter_init_find(&iter, parsed, "v")) return fail("Expected document");
  if (!bson_append_iter(document, key.data(), static_cast<int>(key.size()), &iter)) return too_large();
  return {};
}

Status append_object(bson_t* document, const json::object& object) {
  for (const auto& member : object) OAK_TRY(append_json_value(document, member.key(), member.value()));
  return {};
}


json::value element_value(const bson_iter_t* iter);

// Gives an empty object when the element cannot be entered. BSON may repeat a key; emplace then
// keeps the first value.
json::object document_object(const bson_iter_t* parent) {
  json::object object;
  bson_iter_t child;
  if (!bson_iter_recurse(parent, &child)) return object;
  while (bson_iter_next(&child)) {
    const char* key = bson_iter_key(&child);
    object.emplace(std::string_view(key, bson_iter_key_len(&child)), element_value(&child));
  }
  return object;
}

json::array array_values(const bson_iter_t* parent) {
  json::array array;
  bson_iter_t child;
  if (!bson_iter_recurse(parent, &child)) return array;
  while (bson_iter_next(&child)) array.push_back(element_value(&child));
  return array;
}

// A value without a plain JSON form: libbson's relaxed Extended JSON of it.
json::value extended_value(const bson_iter_t* iter) {
  // The element is copied into a document of its own because libbson writes Extended JSON for
  // whole documents; "v" is unwrapped again below. The date at millisecond 0 becomes {"v":
  // {"$date": "1970-01-01T00:00:00Z"}} and is given as the inner object. Text that cannot be made
  // or parsed gives null.
  bson_t single = BSON_INITIALIZER;
  bson_append_iter(&single, "v", 1, iter);
  std::size_t length = 0;
  char* text = bson_as_relaxed_extended_json(&single, &length);
  bson_destroy(&single);
  if (text == nullptr) return nullptr;
  auto parsed = parse_json(std::string_view(text, length));
  // The text was allocated by libbson, so it goes back through bson_free, and only after the parse
  // has read it.
  bson_free(text);
  if (!parsed || !parsed->is_object()) return nullptr;
  const json::value* v = parsed->get_object().if_contains("v");
  return v != nullptr ? json::value(*v, json::storage_ptr()) : json::value(nullptr);
}

json::value element_value(const bson_iter_t* iter) {
  switch (bson_iter_type(iter)) {
    case BSON_TYPE_UTF8: {
      uint32_t length = 0;
      const char* text = bson_iter_utf8(iter, &length);
      return json::string(text, length);
    }
    // The 32-bit width is not kept: the number is written back as a 64-bit integer.
    case BSON_TYPE_INT32: return static_cast<std::int64_t>(bson_iter_int32(iter));
    case BSON_TYPE_INT64: return bson_iter_int64(iter);
    case BSON_TYPE_DOUBLE: {
      const double number = bson_iter_double(iter);
      // JSON has no number for NaN or infinity, so these become objects such as {"$numberDouble":
      // "NaN"}.
      if (std::isfinite(number)) return number;
      return extended_value(iter);
    }
    case BSON_TYPE_BOOL: return bson_iter_bool(iter);
    case BSON_TYPE_NULL: return nullptr;
    case BSON_TYPE_DOCUMENT: return document_object(iter);
    case BSON_TYPE_ARRAY: return array_values(iter);
    case BSON_TYPE_OID: {
      // An ObjectId is 12 bytes, so 24 hex digits and the closing NUL; the view leaves the NUL
      // out.
      char hex[25];
      bson_oid_to_string(bson_iter_oid(iter), hex);
      return json::object{{"$oid", std::string_view(hex, 24)}};
    }
    default: return extended_value(iter);
  }
}

}  // namespace

Status append_json_value(bson_t* document, std::string_view key, const json::value& value) {
  if (has_nul(key)) return fail("BSON keys must not contain a NUL character");
  // The length is passed along because a string_view need not end in a NUL.
  const int key_length = static_cast<int>(key.size());
  bool appended = true;
  switch (value.kind()) {
    case json::kind::null: appended = bson_append_null(document, key.data(), key_length); break;
    case json::kind::bool_: appended = bson_append_bool(document, key.data(), key_length, value.get_bool()); break;
    case json::kind::string: {
      const json::string& text = value.get_string();
      appended = bson_append_utf8(document, key.data(), key_length, text.data(), static_cast<int>(text.size()));
      break;
    }
    case json::kind::int64: appended = bson_append_int64(document, key.data(), key_length, value.get_int64()); break;
    case json::kind::uint64: {
      const std::uint64_t number = value.get_uint64();
      // BSON's plain integers are signed: 9223372036854775807 still fits, while
      // 9223372036854775808 is refused rather than wrapped to a negative number.
      if (number > static_cast<std::uint64_t>(INT64_MAX)) {
        return fail("number " + std::to_string(number) + " does not fit a 64-bit signed integer");
      }
      appended = bson_append_int64(document, key.data(), key_length, static_cast<std::int64_t>(number));
      break;
    }
    case json::kind::double_:
      appended = bson_append_double(document, key.data(), key_length, value.get_double());
      break;
    case json::kind::array: {
      // Between begin and end the child writes into the parent's buffer, so the parent must not be
      // appended to until the child is closed.
      bson_t child;
      if (!bson_append_array_begin(document, key.data(), key_length, &child)) return too_large();
      std::size_t index = 0;
      Status status;
      for (const json::value& element : value.get_array()) {
        const char* index_key = nullptr;
        char buffer[16];
        // BSON arrays are documents keyed "0", "1", "2" and so on. libbson may point `index_key`
        // at a constant of its own instead of `buffer`, so only `index_key` is read.
        const std::size_t length = bson_uint32_to_string(static_cast<uint32_t>(index++), &index_key, buffer,
                                                         sizeof buffer);
        status = append_json_value(&child, std::string_view(index_key, length), element);
        // Leaves the loop instead of returning, so that the child is closed before the element's
        // failure is passed on.
        if (!status) break;
      }
      if (!bson_append_array_end(document, &child)) return too_large();
      return status;
    }
    case json::kind::object: {
      const json::object& object = value.get_object();
      // Only the first key decides: {"$oid": ...} is read as a value, {"a": 1, "$b": 2} is written
      // as an ordinary document.
      if (looks_extended(object)) return append_extended(document, key, object);
      bson_t child;
      if (!bson_append_document_begin(document, key.data(), key_length, &child)) return too_large();
      Status status = append_object(&child, object);
      if (!bson_append_document_end(document, &child)) return too_large();
      return status;
    }
  }
  if (!appended) return too_large();
  return {};
}

// The -1 makes libbson measure the key itself, so `key` must end in a NUL; `text` need not.
void append_bson_text(bson_t* document, const char* key, std::string_view text) {
  bson_append_utf8(document, key, -1, text.data(), static_cast<int>(text.size()));
}

// An Extended JSON object is refused at the top level because it stands for a value, not a
// document. On a failed member the BsonPtr frees what was built so far.
Result<BsonPtr> json_to_bson_document(const json::value& value) {
  if (!value.is_object() || looks_extended(value.get_object())) return fail("Expected document");
  BsonPtr document(bson_new());
  OAK_TRY(append_object(document.get(), value.get_object()));
  return document;
}

// A null document, or one libbson cannot start to iterate, gives an empty object.
json::object bson_document_to_json(const bson_t* document) {
  json::object object;
  bson_iter_t iter;
  if (document == nullptr || !bson_iter_init(&iter, document)) return object;
  while (bson_iter_next(&iter)) {
    object.emplace(std::string_view(bson_iter_key(&iter), bson_iter_key_len(&iter)), element_value(&iter));
  }
  return object;
}

}  // namespace oak
