/*
 * Measures, writes, splits and parses arrays kept as element texts. The elements are views, so
 * they hold only while `keeper` keeps their text alive.
 */
#include "json/json_text_array.hpp"

#include "json/json_reader.hpp"

namespace oak {

std::size_t JsonTextArray::text_size() const {
  // Two brackets and a comma between neighbours: three elements of 4 bytes give 2 + 2 + 12 = 16.
  std::size_t size = 2 + (elements.empty() ? 0 : elements.size() - 1);
  for (std::string_view element : elements) size += element.size();
  return size;
}

void JsonTextArray::append_to(std::string& out) const {
  write_text_array_pieces(*this, [&](std::string_view piece) {
    out.append(piece);
    return true;
  });
}

JsonTextArray json_text_array_of(std::shared_ptr<const std::string> text, std::span<const std::size_t> ends) {
  JsonTextArray array{text, {}};
  array.elements.reserve(ends.size());
  std::size_t begin = 0;
  for (std::size_t end : ends) {
    // Ends of 3 and 5 give bytes 0-2 and 3-4; they must ascend and stay within the text.
    array.elements.push_back(std::string_view(*text).substr(begin, end - begin));
    begin = end;
  }
  return array;
}

Result<json::array> JsonTextArray::to_array() const {
  json::array values;
  values.reserve(elements.size());
  for (std::string_view element : elements) {
    OAK_ASSIGN_OR_RETURN(json::value value, parse_json(element));
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace oak
