// A JSON array given as its elements' compact text, each as it was read,
// for an answer that passes stored documents on unchanged: nothing is parsed
// into values or written again. The text lives in what `keeper` holds.
// Not thread-safe to change; a finished one may be read from any thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

struct JsonTextArray {
  std::shared_ptr<const void> keeper;
  std::vector<std::string_view> elements;

  // The bytes append_to() appends.
  std::size_t text_size() const;
  void append_to(std::string& out) const;
  // The elements parsed, for callers that need them as values.
  Result<json::array> to_array() const;
};

}  // namespace oak
