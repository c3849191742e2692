// Reads JSON text into a document, with the limits every reader of the system
// shares: how deep a value may nest, and numbers that fit a double only (the
// text 1e400 is refused rather than kept as an infinity that would be written
// back as null). A fractional number reads as the double nearest to its text,
// so every double the writer writes (its shortest text) reads back as itself,
// over the whole range: 1e301, -1.7976931348623157e308 and 5e-324 alike.
// Thread-safe.
//
// The nesting limits: a command's arguments may nest kArgumentNestingLimit
// levels (the arguments object is level 1). The store reads and writes files
// up to kStoredNestingLimit levels: the collection array and a change-queue
// entry wrap a document taken from the arguments, so the store's limit lies
// above the arguments' by more than that wrapping and every file the store
// writes from accepted arguments reads back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <span>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

inline constexpr std::size_t kArgumentNestingLimit = 24;
inline constexpr std::size_t kStoredNestingLimit = 32;
// A queued document sits under the queue's array, its entry and `payload`.
static_assert(kStoredNestingLimit >= kArgumentNestingLimit + 3);

enum class DuplicateKeys { last_wins, refused };

struct JsonReadOptions {
  std::size_t nesting_limit = kStoredNestingLimit;
  DuplicateKeys duplicate_keys = DuplicateKeys::last_wins;
  // Where the values live; the default heap when empty.
  json::storage_ptr storage = {};
};

// The parsed value (exactly one, white space around it allowed), or the
// parser's message, "JSON nests deeper than N levels", "number out of range"
// or (with DuplicateKeys::refused) "duplicate field `k`".
Result<json::value> parse_json(std::string_view text, const JsonReadOptions& options = {});

// Each of `texts` parsed as parse_json() parses it (its values in the
// storage of `into`, appended in order), with one parser for all: for many
// small documents. Fails with the first text's failure, `into` then holding
// the values before it.
Status parse_json_elements(std::span<const std::string_view> texts, json::array& into,
                           const JsonReadOptions& options = {});

// The double a JSON number's text stands for: the nearest one (a value too
// small for a double is zero), or nothing when it lies beyond a double's
// range. Every reader of numbers in stored text reads them by this rule.
std::optional<double> json_number_double(std::string_view number_text);
// The same for a number the JSON parser hands over: its text is `parts` (what
// it handed over before, emptied here) then `last_part`, and `parsed` its own
// value, kept where its arithmetic is exact (at most 15 digits and no
// exponent, as amounts and rates are written).
std::optional<double> json_number_double(std::string& parts, std::string_view last_part, double parsed);

// Whether `value` nests more than `limit` levels (a scalar nests 0, [] and {}
// nest 1). Looks no deeper than the limit.
bool nests_deeper_than(const json::value& value, std::size_t limit);

// Fails with "the arguments nest deeper than 24 levels" when a command's
// arguments object does.
Status check_argument_nesting(const json::object& arguments);

// The text of a value too deep for the store, for its writer.
std::string too_deep_text(std::size_t limit);

}  // namespace oak
