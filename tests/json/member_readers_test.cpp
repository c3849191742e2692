// The two member readers against each other: every rule read from a value
// and from the index's views of the same text gives the same answer, for
// documents in every form the store meets (numbers compared bit for bit).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "json/json_reader.hpp"
#include "json/member_readers.hpp"
#include "store/stored_forms.hpp"

namespace oak::testing {
namespace {

// Asked of every document, whether it has them or not. "missing" is in none of the forms below,
// and "k\n" holds a real newline, which JSON text can only spell with an escape.
const char* const kKeys[] = {"s", "n", "flag", "id", "missing", "orgId", "_id", "lastName", "a", "b", "c",
                             "d", "e", "f",    "x",  "k\n",     "status"};

// The numbers sit at limits: 9007199254740993 is 2^53 + 1, which no double holds, and the fourth
// row steps over the ends of the signed and unsigned 64-bit ranges. In the last row `[ ]` is empty
// despite its space, `[[]]` is not empty, and the string "[1]" is no array.
const char* const kMemberForms[] = {
    R"([{"s":"plain","n":12,"flag":true,"id":"a1"},{"s":"caf\u00e9 \"q\"","n":-0,"flag":false,"id":{"$oid":"b2"}}])",
    R"([{"s":12,"n":"12.5","flag":"true","id":{"$oid":3}},{"s":null,"n":null,"flag":null,"id":null}])",
    R"([{"n":0.1},{"n":120.25},{"n":40.10},{"n":1e2},{"n":-1.5e-3},{"n":1.0},{"n":9007199254740993}])",
    R"([{"n":9223372036854775807},{"n":9223372036854775808},{"n":18446744073709551615},{"n":18446744073709551616}])",
    R"([{"n":0.30000000000000004},{"n":2.2250738585072014e-308},{"n":4.9e-324},{"n":1.7976931348623157e308}])",
    R"([{"n":123456789012345678901234567890},{"n":0.1234567890123456789012345},{"n":1e-400},{"n":-0.0}])",
    R"([{"n":[1],"s":{"a":"b"},"flag":[true]},{"s":"x","s":"last"},7,"text",[1,2],{}])",
    "[{\"d\":[ ]},{\"d\":[\n\t]},{\"d\":[ \n0 ]},{\"d\":[[]]},{\"d\":[]},{\"d\":\"[1]\"},{\"d\":{}},{\"d\":null}]",
};

template <class Reader>
void expect_same(const ValueMembers& value, const Reader& indexed, const std::string& where) {
  EXPECT_EQ(value.is_object(), indexed.is_object()) << where;
  for (const char* key : kKeys) {
    const std::string at = where + " key " + key;
    EXPECT_EQ(value.has(key), indexed.has(key)) << at;
    EXPECT_EQ(value.text(key), indexed.text(key)) << at;
    const std::optional<double> number = value.number(key);
    // Both sides must agree on presence before either is dereferenced. A failed ASSERT leaves only
    // this function, so the caller goes on with the next document.
    ASSERT_EQ(number.has_value(), indexed.number(key).has_value()) << at;
    if (number) EXPECT_EQ(std::bit_cast<std::uint64_t>(*number), std::bit_cast<std::uint64_t>(*indexed.number(key))) << at;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value.money(key)), std::bit_cast<std::uint64_t>(indexed.money(key))) << at;
    EXPECT_EQ(value.integer(key), indexed.integer(key)) << at;
    EXPECT_EQ(value.id(key), indexed.id(key)) << at;
    EXPECT_EQ(value.flag(key), indexed.flag(key)) << at;
    EXPECT_EQ(value.non_empty_array(key), indexed.non_empty_array(key)) << at;
  }
}

TEST(MemberReaders, ReadEveryRuleAlikeFromValuesAndFromTheIndex) {
  std::vector<std::string> texts(std::begin(kMemberForms), std::end(kMemberForms));
  for (const StoredForm& form : kStoredForms) texts.emplace_back(form.plaintext);
  // The index is built with the same keys that expect_same asks for, so each lookup is for a field
  // the index knows.
  const std::vector<std::string_view> fields(std::begin(kKeys), std::end(kKeys));
  std::size_t compared = 0;
  // Taken by copy because the padding is appended to it below; the parse comes first and sees the
  // text without padding.
  for (std::string text : texts) {
    const Result<json::value> parsed = parse_json(text);
    const std::size_t size = text.size();
    text.append(kArrayIndexPadding, ' ');
    const std::optional<ArrayIndex> index = index_json_array(std::string_view(text.data(), size), fields);
    if (!parsed || !parsed->is_array()) {
      // A text the parser refuses, or one that is not an array, must not be given an index either.
      EXPECT_FALSE(index) << text;
      continue;
    }
    if (!index) continue;  // a text the index declines is read the full way, never through it
    const json::array& documents = parsed->get_array();
    ASSERT_EQ(index->elements.size(), documents.size());
    for (std::size_t i = 0; i < documents.size(); ++i) {
      // The padded text serves here as well, since the index refers to positions from the start
      // and the padding comes after them.
      expect_same(ValueMembers(documents[i]), IndexedMembers(*index, text, i), text + " #" + std::to_string(i));
      ++compared;
    }
  }
  // Declined texts are skipped without a failure, so this guards against a run that compares
  // almost nothing. The forms above hold 37 elements by themselves.
  EXPECT_GT(compared, 30u);
}

TEST(MemberReaders, ReadNumberTextsAsTheFullParse) {
  for (const char* token : {"0", "-0", "25.5", "40.10", "1E+2", "1e-7", "123456789.123456789", "5e-324"}) {
    const Result<json::value> parsed = parse_json(token);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*json_number_text_value(token)),
              std::bit_cast<std::uint64_t>(parsed->to_number<double>()))
        << token;
  }
  // The whole text must be one JSON number: "1 2" and "1," start with one but go on, and "+1" and
  // ".5" are forms that JSON does not allow.
  for (const char* not_a_number : {"", "\"1\"", "1 2", "1,", "true", "[1]", "+1", ".5"}) {
    EXPECT_FALSE(json_number_text_value(not_a_number)) << not_a_number;
  }
}

}  // namespace
}  // namespace oak::testing
