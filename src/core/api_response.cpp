/*
 * Builds the two envelope forms; null data still gets its `data` member, as when to_response wraps
 * a body without a value.
 */
#include "core/api_response.hpp"

namespace oak {

json::value ok_response(json::value data) {
  json::object envelope;
  envelope.reserve(2);
  envelope.emplace("success", true);
  envelope.emplace("data", std::move(data));
  return envelope;
}

json::value fail_response(std::string_view message) {
  json::object envelope;
  envelope.reserve(2);
  envelope.emplace("success", false);
  envelope.emplace("error", message);
  return envelope;
}

}  // namespace oak
