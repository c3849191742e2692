/*
 * Splits an Accept-Encoding value at its commas and each item's parameters at semicolons to decide
 * whether "br" may be used. The results for "br" and "*" are kept apart until the whole list is
 * read, so which comes first does not matter.
 */
#include "app/serve/content_coding.hpp"

#include <optional>

#include "platform/text.hpp"

namespace oak {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}


// "q=0", "q=0.0", "Q=0.000" weigh nothing; any other weight, or none, counts.
bool weighs_something(std::string_view parameters) {
  // With <= even empty parameters get one pass; after the last piece, end + 1 lies past the size
  // and ends the loop.
  for (size_t at = 0; at <= parameters.size();) {
    size_t end = parameters.find(';', at);
    if (end == std::string_view::npos) end = parameters.size();
    const std::string_view parameter = trim(parameters.substr(at, end - at));
    if (parameter.size() >= 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=') {
      const std::string_view weight = parameter.substr(2);
      // "0.5" holds a 5 and counts; "0.000" has only zeros and a dot and does not.
      return weight.find_first_not_of("0.") != std::string_view::npos;
    }
    at = end + 1;
  }
  return true;
}

}  // namespace

bool accepts_brotli(std::string_view accept_encoding) {
  std::optional<bool> named;
  bool any = false;
  for (size_t at = 0; at <= accept_encoding.size();) {
    size_t end = accept_encoding.find(',', at);
    if (end == std::string_view::npos) end = accept_encoding.size();
    const std::string_view item = accept_encoding.substr(at, end - at);
    const size_t semicolon = item.find(';');
    const std::string_view coding = trim(item.substr(0, semicolon));
    const std::string_view parameters = semicolon == std::string_view::npos ? "" : item.substr(semicolon + 1);
    if (equals_ignoring_ascii_case(coding, "br")) named = weighs_something(parameters);
    if (coding == "*") any = weighs_something(parameters);
    at = end + 1;
  }
  // "br;q=0, *" gives false: named holds false and wins over any, which is true.
  return named.value_or(any);
}

}  // namespace oak
