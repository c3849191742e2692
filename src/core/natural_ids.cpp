/*
 * Joins the school, the collection and, where given, a key with "/" and hands the text to
 * derived_id, so changing a part or the separator changes the id.
 */
#include "core/natural_ids.hpp"

#include "core/ids.hpp"

namespace oak {

std::string school_record_id(std::string_view org_id, std::string_view collection) {
  return derived_id(std::string(org_id) + "/" + std::string(collection));
}

std::string natural_record_id(std::string_view org_id, std::string_view collection, std::string_view key) {
  return derived_id(std::string(org_id) + "/" + std::string(collection) + "/" + std::string(key));
}

std::string natural_key(std::span<const std::string_view> parts) {
  std::string key;
  bool first = true;
  for (std::string_view part : parts) {
    // The flag, unlike a test for an empty key, keeps the slash after an empty first part: "", "a"
    // gives "/a".
    if (!first) key += '/';
    key += part;
    first = false;
  }
  return key;
}

}  // namespace oak
