#include "json/json_text_array.hpp"

#include "json/json_reader.hpp"

namespace oak {

std::size_t JsonTextArray::text_size() const {
  std::size_t size = 2 + (elements.empty() ? 0 : elements.size() - 1);
  for (std::string_view element : elements) size += element.size();
  return size;
}

void JsonTextArray::append_to(std::string& out) const {
  out += '[';
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) out += ',';
    out.append(elements[i]);
  }
  out += ']';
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
