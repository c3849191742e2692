// The one JSON reader: its nesting limit, numbers that do not fit a double,
// and keys given twice.
#include "json/json_reader.hpp"

#include <gtest/gtest.h>

#include "json/json_writer.hpp"

namespace oak {
namespace {

std::string arrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonReader, RefusesWhatItCouldNotStoreFaithfully) {
  const struct {
    std::string text;
    const char* error;  // empty: accepted
  } cases[] = {
      {arrays(kStoredNestingLimit), ""},
      {arrays(kStoredNestingLimit + 1), "JSON nests deeper than 32 levels"},
      {"[1e400]", "number out of range"},
      {"{\"fee\":-1e400}", "number out of range"},
      {"[1e-400, 1.7976931348623157e308]", ""},  // underflow reads as 0; the largest double fits
      {"{\"a\":1,\"a\":2}", ""},                  // the last wins unless refused
      {"[1] x", "extra data"},
  };
  for (const auto& c : cases) {
    auto parsed = parse_json(c.text);
    if (*c.error == '\0') {
      EXPECT_TRUE(parsed) << c.text << ": " << parsed.error();
    } else {
      ASSERT_FALSE(parsed) << c.text;
      EXPECT_EQ(parsed.error(), c.error) << c.text;
    }
  }
  EXPECT_EQ(parse_json("[[1]]", {.nesting_limit = 1}).error(), "JSON nests deeper than 1 levels");
}

TEST(JsonReader, DuplicateKeysAreFoundAtAnyDepthWhenRefused) {
  const JsonReadOptions strict{.duplicate_keys = DuplicateKeys::refused};
  EXPECT_EQ(parse_json(R"({"a":{"b":1,"b":2}})", strict).error(), "duplicate field `b`");
  EXPECT_EQ(parse_json(R"([{"k":1},{"k":2,"long\u0020key":3,"long key":4}])", strict).error(),
            "duplicate field `long key`");
  auto distinct = parse_json(R"({"a":{"a":1},"b":[{"a":2}]})", strict);
  ASSERT_TRUE(distinct) << distinct.error();
  EXPECT_EQ(to_compact_json(*distinct), R"({"a":{"a":1},"b":[{"a":2}]})");
}

}  // namespace
}  // namespace oak
