// The shared text rules: ASCII letter case touches ASCII letters only, the
// Unicode lower case maps every letter, and blank means Unicode white space.
#include "platform/text.hpp"

#include <gtest/gtest.h>

namespace oak {
namespace {

TEST(TextRules, AsciiCaseChangesAsciiLettersAndKeepsEveryOtherByte) {
  const struct {
    std::string text, lowered, upper, capitalized;
  } cases[] = {
      {"Completed", "completed", "COMPLETED", "Completed"},
      {"usd", "usd", "USD", "Usd"},
      {".JSON", ".json", ".JSON", ".JSON"},
      {"\xc3\x89" "cole", "\xc3\x89" "cole", "\xc3\x89" "COLE", "\xc3\x89" "cole"},  // É stays É
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ascii_lowered(c.text), c.lowered) << c.text;
    EXPECT_EQ(ascii_upper(c.text), c.upper) << c.text;
    EXPECT_EQ(ascii_capitalized(c.text), c.capitalized) << c.text;
  }
  EXPECT_TRUE(equals_ignoring_ascii_case("Infinity", "iNFINITY"));
  EXPECT_FALSE(equals_ignoring_ascii_case("\xc3\x89", "\xc3\xa9"));  // É and é differ here
  EXPECT_FALSE(equals_ignoring_ascii_case("usd", "usd "));
}

TEST(TextRules, UnicodeLowerCaseMapsEveryLetter) {
  EXPECT_EQ(lower_unicode("\xc3\x89" "COLE Moyo"), "\xc3\xa9" "cole moyo");
  EXPECT_EQ(lower_unicode("\xce\xa3\xce\x9f\xce\xa6\xce\x99\xce\x91"), "\xcf\x83\xce\xbf\xcf\x86\xce\xb9\xce\xb1");
  EXPECT_EQ(lower_unicode(""), "");
}

TEST(TextRules, BlankIsNothingButUnicodeWhiteSpace) {
  const struct {
    std::string text, trimmed;
  } cases[] = {
      {"", ""},
      {" \t\n", ""},
      {"\xc2\xa0\xe3\x80\x80", ""},  // no-break space, ideographic space
      {" Ada Moyo\xc2\xa0", "Ada Moyo"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimmed(c.text), c.trimmed) << c.text;
    EXPECT_EQ(is_blank(c.text), c.trimmed.empty()) << c.text;
  }
}

}  // namespace
}  // namespace oak
