#include "json/json_reader.hpp"

namespace oak {

Result<json::value> parse_json(std::string_view text) {
  boost::system::error_code error;
  json::value value = json::parse(text, error);
  if (error) return fail(error.message());
  return value;
}

}  // namespace oak
