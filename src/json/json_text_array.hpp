// A JSON array given as its elements' compact text, each as it was read,
// for an answer that passes stored documents on unchanged: nothing is parsed
// into values or written again. The text lives in what `keeper` holds.
// Not thread-safe to change; a finished one may be read from any thread.
#pragma once

#include <memory>
#include <span>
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

// The elements of `text` that end at `ends`, one after the other: an answer
// written into one text, whose views are taken once it is complete (it may
// move while it grows).
JsonTextArray json_text_array_of(std::shared_ptr<const std::string> text, std::span<const std::size_t> ends);

// The array's compact text handed to `write` piece by piece, stopping at the
// first piece refused (false); gives whether all were taken.
template <class Write>
bool write_text_array_pieces(const JsonTextArray& array, Write&& write) {
  if (!write(std::string_view("["))) return false;
  for (std::size_t i = 0; i < array.elements.size(); ++i) {
    if (i > 0 && !write(std::string_view(","))) return false;
    if (!write(array.elements[i])) return false;
  }
  return write(std::string_view("]"));
}

}  // namespace oak
