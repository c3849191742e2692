// The one JSON reader: its nesting limit, numbers that do not fit a double,
// keys given twice, and every double the writer writes read back as itself
// by the reader and by the collection indexer.
#include "json/json_reader.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "json/array_index_check.hpp"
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
      {"[1.7976931348623158e308, 0e400, -0e-999]", ""},  // the nearest double: the largest, zero
      {"[1.7976931348623159e308]", "number out of range"},  // nearest to infinity
      {"[-1e309]", "number out of range"},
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

TEST(JsonReader, ReadsANumberAsTheDoubleNearestToItsText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"2.2250738585072011e-308", 2.2250738585072009e-308},   // the smallest normal's neighbour
      {"1.7976931348623158e308", std::numeric_limits<double>::max()},
      {"123456789012345678901234567890", 1.2345678901234568e29},  // an integer past 64 bits
      {"0e400", 0.0},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"12345678.9012345", 12345678.9012345},  // fifteen digits: the parser's own arithmetic
      {"-0.000000000000001", -1e-15},
  };
  for (const auto& c : cases) {
    auto parsed = parse_json(std::string("[") + c.text + "]");
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.error();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(parsed->at(0).to_number<double>()), std::bit_cast<std::uint64_t>(c.value))
        << c.text;
  }
}

// The whole range of a double, its edges and a deterministic spread of bit
// patterns: the writer's text reads back bit for bit, and the indexer takes
// it (so a collection holding it reads the fast way, never "did not index").
TEST(JsonReader, EveryDoubleTheWriterWritesReadsBackAsItselfAndIndexes) {
  std::vector<double> values = {1e301, -1.797e308, 5e-324, -5e-324, std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::lowest(), std::numeric_limits<double>::min(),
                                std::nextafter(std::numeric_limits<double>::max(), 0.0), 1e308, -0.0, 1e-300};
  std::uint64_t state = 0x9e3779b97f4a7c15u;
  for (int i = 0; i < 4000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const double value = std::bit_cast<double>(state);
    if (std::isfinite(value)) values.push_back(value);
  }
  for (double value : values) {
    const std::string text = to_compact_json(json::array{value, json::object{{"status", value}}});
    auto parsed = parse_json(text);
    ASSERT_TRUE(parsed) << text << ": " << parsed.error();
    ASSERT_EQ(std::bit_cast<std::uint64_t>(parsed->at(0).as_double()), std::bit_cast<std::uint64_t>(value)) << text;
    const testing::IndexCheck check = testing::check_index_against_full_parse(text);
    ASSERT_TRUE(check.indexed) << text;
    ASSERT_EQ(check.broken, "") << text;
  }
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
