#include "encryption/base64.hpp"

#include <gtest/gtest.h>

namespace oak {
namespace {

TEST(Base64, EncodesTheStandardAlphabetWithPadding) {
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff", "+/8="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base64_encode(c.bytes), c.text);
    auto decoded = base64_decode(c.text);
    ASSERT_TRUE(decoded) << c.text << ": " << decoded.error();
    EXPECT_EQ(*decoded, c.bytes);
  }
}

TEST(Base64, RefusesEveryNonCanonicalText) {
  for (const char* text : {
           "Zg",        // padding missing
           "Zg=",       // padding short
           "Zh==",      // spare bits not zero
           "Zm9=",      // spare bits not zero
           "Zm 9v",     // white space
           "Zm9v\n",    // line break
           "-_8=",      // URL-safe alphabet
           "Z===",      // too much padding
           "Zg==Zg==",  // padding inside
           "====",
       }) {
    auto decoded = base64_decode(text);
    EXPECT_FALSE(decoded) << text;
  }
  EXPECT_EQ(base64_decode("Zm 9v").error(), "invalid Base64 symbol ' ' at offset 2");
}

}  // namespace
}  // namespace oak
