// Setting members in an object's stored text against setting them on its
// parse: the same object (keys, order, values) for every form a document
// takes, and the same bytes for a text the store wrote.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/array_index.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "json/member_splice.hpp"

namespace oak {
namespace {

constexpr std::string_view kLevel = R"("high_school")";
constexpr std::string_view kBalance = R"({"termId":"2026-T3","paidThisTerm":250.5,"className":"Form \"1\""})";

const char* const kObjects[] = {
    // as the store writes them
    R"({"_id":"s1","lastName":"Moyo"})",
    R"({})",
    R"({"educationLevel":"Tertiary","_id":"s1"})",
    R"({"_id":"s1","feeBalance":1,"x":2})",
    R"({"feeBalance":{"educationLevel":"inner"},"n":1.0,"educationLevel":7})",
    R"({"educationLevel":null,"feeBalance":[1,{"feeBalance":2}]})",
    R"({"lastName":"a\"b\\c","educationLevel":"a\"b","d":1e+21,"e":-0.5})",
    "{\"lastName\":\"M\xc3\xbbny\xc3\xa1\",\"feeBalance\":\"\"}",
    // as other writers may have
    "{ }",
    "{ \"a\" : 1 ,\n\t\"educationLevel\" : \"x\" }",
    "{\"a\":1 }",
    R"({"educ\u0061tionLevel":"x","feeBalance":1E+2})",
    R"({"educationLevel":"first","a":1,"educationLevel":"second"})",
    R"({"n":1e2,"m":-0,"t":"caf\u00e9","feeBalance":{}})",
};

// The text with the two members set the way the index finds them.
std::string spliced(const std::string& object_text) {
  constexpr std::string_view kFields[] = {"educationLevel", "feeBalance"};
  std::string array_text = "[" + object_text + "]";
  const std::size_t size = array_text.size();
  array_text.append(kArrayIndexPadding, ' ');
  const std::optional<ArrayIndex> index = index_json_array(std::string_view(array_text.data(), size), kFields);
  EXPECT_TRUE(index) << object_text;
  if (!index) return {};
  const std::string_view text(array_text.data(), size);
  const std::string_view stored = text.substr(index->elements[0].begin, index->elements[0].size);
  const MemberToSet members[] = {{"educationLevel", index->member(text, 0, 0), kLevel},
                                 {"feeBalance", index->member(text, 0, 1), kBalance}};
  std::string out = "<";  // what the output held before stays
  append_with_members_set(out, stored, members);
  EXPECT_EQ(out.front(), '<');
  return out.substr(1);
}

TEST(MemberSplice, SetsMembersAsSettingThemOnTheParseWould) {
  std::size_t store_forms = 0;
  for (const char* object_text : kObjects) {
    SCOPED_TRACE(object_text);
    json::object expected = parse_json(object_text).value().as_object();
    expected["educationLevel"] = parse_json(kLevel).value();
    expected["feeBalance"] = parse_json(kBalance).value();
    const std::string expected_text = to_compact_json(expected);

    const std::string out = spliced(object_text);
    const Result<json::value> reread = parse_json(out);
    ASSERT_TRUE(reread) << out;
    EXPECT_EQ(to_compact_json(*reread), expected_text);  // same keys, order and values
    if (to_compact_json(parse_json(object_text).value()) == object_text) {
      EXPECT_EQ(out, expected_text);  // and the same bytes
      ++store_forms;
    }
  }
  EXPECT_EQ(store_forms, 8u);
}

}  // namespace
}  // namespace oak
