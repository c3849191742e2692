#include "app/serve/request_head.hpp"

#include <algorithm>

#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A token character of HTTP (RFC 9110): letters, digits and !#$%&'*+-.^_`|~.
bool is_token_char(char c) {
  constexpr std::string_view kTokenMarks = "!#$%&'*+-.^_`|~";
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         kTokenMarks.find(c) != std::string_view::npos;
}

bool is_token(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), is_token_char); }

bool is_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field value without the optional spaces and tabs around it.
std::string_view without_optional_whitespace(std::string_view value) {
  constexpr std::string_view kOptionalWhitespace = " \t";
  const std::size_t first = value.find_first_not_of(kOptionalWhitespace);
  if (first == std::string_view::npos) return {};
  return value.substr(first, value.find_last_not_of(kOptionalWhitespace) - first + 1);
}

}  // namespace

bool is_well_formed_head(std::string_view head) {
  if (!head.ends_with(kHeadEnd)) return false;
  // The request line is the library's to judge; the header lines follow it.
  std::string_view lines = head.substr(0, head.size() - kHeadEnd.size() + kLineEnd.size());
  const std::string_view method = lines.substr(0, lines.find(' '));
  const bool takes_no_body = method == "GET" || method == "HEAD";
  lines.remove_prefix(std::min(lines.size(), lines.find(kLineEnd) + kLineEnd.size()));
  std::array<int, kSingleHeaders.size()> seen{};
  bool has_length = false;
  bool has_transfer_encoding = false;
  while (!lines.empty()) {
    const std::size_t end = lines.find(kLineEnd);
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end + kLineEnd.size());
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view name = line.substr(0, colon);
    // A folded line begins with a space or a tab; a name with a space before
    // its colon is no token either.
    if (!is_token(name)) return false;
    for (std::size_t i = 0; i < kSingleHeaders.size(); ++i) {
      if (!equals_ignoring_ascii_case(name, kSingleHeaders[i])) continue;
      if (++seen[i] > 1) return false;
    }
    if (equals_ignoring_ascii_case(name, kContentLengthHeader)) {
      const std::string_view length = without_optional_whitespace(line.substr(colon + 1));
      if (!is_digits(length)) return false;
      has_length = true;
      if (takes_no_body && length.find_first_not_of('0') != std::string_view::npos) return false;
    }
    if (equals_ignoring_ascii_case(name, kTransferEncodingHeader)) has_transfer_encoding = true;
  }
  if (has_transfer_encoding && (has_length || takes_no_body)) return false;
  return true;
}

}  // namespace oak
