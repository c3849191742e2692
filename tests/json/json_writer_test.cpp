/*
 * Checks the exact text the JSON writer gives, and reads much of it back through the parser.
 * Doubles are written in the shortest form that reads back as the same value, while integers keep
 * their own form, so 80.0 and 80 stay different kinds. The last test covers the reader alone, on
 * cut-off, empty and space-padded text.
 */
#include "json/json_writer.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "json/json_reader.hpp"

namespace oak {
namespace {

struct NumberCase {
  double value;
  const char* text;
};

TEST(JsonWriter, FractionalNumbersAreShortestRoundTripWithPointZeroOnWholeValues) {
  const NumberCase cases[] = {
      {80.0, "80.0"},      {0.1, "0.1"},         {-2.5, "-2.5"},       {0.0, "0.0"},
      {1e20, "100000000000000000000.0"},         {123456.789, "123456.789"},
      {0.000001, "0.000001"}, {1e21, "1e+21"},   {1.5e-7, "1.5e-07"},  {100.1 + 0.2, "100.3"},
      {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const auto& c : cases) {
    std::string out;
    append_json_double(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
    EXPECT_EQ(parse_json(out)->as_double(), c.value) << out;
  }
  // JSON has no text for infinity, so null is written and the value does not survive a round trip.
  std::string out;
  append_json_double(out, std::numeric_limits<double>::infinity());
  EXPECT_EQ(out, "null");
}

TEST(JsonWriter, KeepsIntegerKindsAndMemberOrder) {
  auto value = parse_json(R"({"z":1,"a":-7,"big":18446744073709551615,"f":80.0,"s":"x"})");
  ASSERT_TRUE(value);
  // The large number is 2^64 - 1, which fits neither a signed 64-bit integer nor a double exactly,
  // so it survives only as an unsigned integer.
  EXPECT_EQ(to_compact_json(*value), R"({"z":1,"a":-7,"big":18446744073709551615,"f":80.0,"s":"x"})");
}

TEST(JsonWriter, PrettyUsesTwoSpacesAndColonSpace) {
  auto value = parse_json(R"([{"name":"Ann","tags":[],"meta":{},"n":[1,2]}])");
  ASSERT_TRUE(value);
  EXPECT_EQ(to_pretty_json(*value),
            "[\n"
            "  {\n"
            "    \"name\": \"Ann\",\n"
            "    \"tags\": [],\n"
            "    \"meta\": {},\n"
            "    \"n\": [\n"
            "      1,\n"
            "      2\n"
            "    ]\n"
            "  }\n"
            "]");
  // An empty container stays on one line, at the top level as well as inside an object.
  EXPECT_EQ(to_pretty_json(json::array{}), "[]");
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlsButKeepsUtf8) {
  json::value text = "a\"b\\c\nd\te\x01 \xC3\xA9";
  EXPECT_EQ(to_compact_json(text), "\"a\\\"b\\\\c\\nd\\te\\u0001 \xC3\xA9\"");
  EXPECT_EQ(parse_json(to_compact_json(text))->as_string(), text.as_string());
}

TEST(JsonReader, ReportsMalformedText) {
  EXPECT_FALSE(parse_json("{\"a\":"));
  EXPECT_FALSE(parse_json(""));
  EXPECT_TRUE(parse_json(" [1] "));
}

}  // namespace
}  // namespace oak
