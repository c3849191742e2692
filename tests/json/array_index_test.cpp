// The collection indexer against the full parse: a table of texts in every
// form a collection file's documents take, then a bounded deterministic run
// of mutated texts (the fuzz target's property, tests/fuzz).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "json/array_index_check.hpp"

namespace oak::testing {
namespace {

// `full_parse` means the indexer gives no index. That covers broken texts and also valid ones it
// declines, such as an object at the top level.
enum class Path { indexed, full_parse };

struct Form {
  const char* name;
  std::string text;
  Path path;  // which way the read goes
};

// The loops start at 1 because the array already counts as a level: nested(3) gives
// `[{"a":{"a":1}}]`, one array and two objects.
std::string nested(int levels) {
  // `levels` containers in all, the collection's array the first.
  std::string text = "[";
  for (int i = 1; i < levels; ++i) text += "{\"a\":";
  text += "1";
  for (int i = 1; i < levels; ++i) text += "}";
  return text + "]";
}

// These texts are also the seeds of the mutation run and inputs of the pieces test. Adding or
// moving a row changes which seed each draw picks, and so the mutated texts and the number of them
// that index.
const Form kForms[] = {
    {"store's compact form", R"([{"_id":"1","orgId":"org1","lastName":"Moyo","n":2},{"_id":"2","orgId":"org2"}])",
     Path::indexed},
    {"empty collection", "[]", Path::indexed},
    {"white space around and inside", " \n[ {\n\t\"orgId\" : \"org1\" ,\"a\" : [ 1 , 2 ] } ,\r\n 7 ]\n ",
     Path::indexed},
    {"escaped text", R"([{"lastName":"a\"b\\c\/d\n\t\b\f\r","note":"\"quoted\""}])", Path::indexed},
    {"\\u escapes and a surrogate pair", R"([{"lastName":"caf\u00e9 \ud83d\ude00","orgId":"\u006frg1"}])",
     Path::indexed},
    {"unescaped UTF-8", "[{\"lastName\":\"Mûnyá 😀\",\"x\":\"ñ\"}]", Path::indexed},
    {"escaped key naming a field", R"([{"org\u0049d":"org1","st\u0061tus":"active"}])", Path::indexed},
    {"integers", R"([{"status":0,"a":-1,"b":9223372036854775807,"c":-9223372036854775808,"d":18446744073709551615}])",
     Path::indexed},
    {"doubles, 1.0 and exponents", R"([{"status":1.0,"a":-0.5,"b":1e2,"c":1E+2,"d":-1.5e-3,"e":0.1,"f":-0,"g":1e-400}])",
     Path::indexed},
    {"a whole number past 64 bits", R"([{"lastName":18446744073709551616}])", Path::indexed},
    {"nested objects and arrays",
     R"([{"orgId":"org1","fees":{"paid":[1,{"x":[[],{}]}],"due":null},"tags":["a",true,false,null]}])",
     Path::indexed},
    {"$oid forms", R"([{"_id":{"$oid":"65a1"},"orgId":{"$oid":"org1"},"companyId":"org1"}])", Path::indexed},
    {"named field given twice", R"([{"status":"a","x":1,"status":"b"}])", Path::indexed},
    {"elements that are not objects", R"([5,"text",null,true,[1,2],{}])", Path::indexed},
    {"nesting at the store's limit", nested(32), Path::indexed},
    {"nesting past the store's limit", nested(33), Path::full_parse},
    {"not an array", R"({"orgId":"org1"})", Path::full_parse},
    {"number out of range", R"([{"a":1e400}])", Path::full_parse},
    {"edges of a double", R"([{"status":1e+301,"a":-1.7976931348623157e+308,"b":5e-324,"c":1.7976931348623158e308}])",
     Path::indexed},
    {"zero with an exponent past a double's", R"([{"status":0e400,"a":-0e-999}])", Path::indexed},
    {"an exponent of a thousand", R"([{"status":0e1000}])", Path::full_parse},
    {"nearest to infinity", R"([{"a":1.7976931348623159e308}])", Path::full_parse},
    {"truncated", R"([{"orgId":"org1"},{"a":)", Path::full_parse},
    {"trailing comma", R"([1,])", Path::full_parse},
    {"text after the array", R"([1] [2])", Path::full_parse},
    {"bad literal", R"([{"a":tru}])", Path::full_parse},
    {"bad escape", R"([{"a":"\x"}])", Path::full_parse},
    {"lone surrogate", R"([{"a":"\ud800"}])", Path::full_parse},
    {"control character in text", "[{\"a\":\"x\x01y\"}]", Path::full_parse},
    {"not UTF-8", "[{\"a\":\"\xff\"}]", Path::full_parse},
    {"leading zero", R"([{"a":01}])", Path::full_parse},
    {"missing colon", R"([{"a" 1}])", Path::full_parse},
};

TEST(ArrayIndex, EveryStoredFormReadsAsTheFullParseReadsIt) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const IndexCheck check = check_index_against_full_parse(form.text);
    EXPECT_EQ(check.broken, "");
    // The property holds trivially when no index is given, since the check then returns with
    // `broken` empty. Without this line, an indexer that declined every text would pass.
    EXPECT_EQ(check.indexed, form.path == Path::indexed);
  }
}

TEST(ArrayIndex, ElementTextIsTheStoredBytesWithoutSurroundingSpace) {
  const std::string text = "[ {\"a\" : 1.0 }\n, \"s\\u00e9\" ]";
  std::string buffer = text + std::string(kArrayIndexPadding, ' ');
  // The position in this list is the field number that member() takes, so "a" is field 0 below.
  constexpr std::string_view kNone[] = {"a"};
  const auto index = index_json_array(std::string_view(buffer.data(), text.size()), kNone);
  ASSERT_TRUE(index);
  ASSERT_EQ(index->elements.size(), 2u);
  // The space between the bracket and the brace and the newline before the comma are left out,
  // while the spaces inside the braces stay, as the span covers the stored bytes from brace to
  // brace.
  EXPECT_EQ(text.substr(index->elements[0].begin, index->elements[0].size), "{\"a\" : 1.0 }");
  EXPECT_EQ(text.substr(index->elements[1].begin, index->elements[1].size), "\"s\\u00e9\"");
  EXPECT_EQ(json::value(index->named_members(text, 0)), parse_json(R"({"a":1.0})").value());
  // A member keeps its source text, so 1.0 is not shortened to 1 and stays a fractional number
  // when it is parsed.
  EXPECT_EQ(index->member(text, 0, 0).text, "1.0");
}

// The index holds a member in 4 bytes while it lies early in a small
// element; one large value, or one far into its element, and the members of
// every element before and after it still read as the full parse reads them.
TEST(ArrayIndex, LargeAndFarMembersAmongSmallOnesReadAsTheFullParseReadsThem) {
  // The first odd element holds one value of 20000 bytes. The second puts `lastName` and `status`
  // more than 70000 bytes from its start, past the 65535 that 16 bits can count.
  const std::string large(20000, 'x');
  const std::string far_filler(70000, 'y');
  for (const std::string& odd : {R"({"_id":"2","lastName":")" + large + R"(","status":"s"})",
                                 R"({"_id":"2","pad":")" + far_filler + R"(","lastName":"far","status":[1, 2]})"}) {
    const std::string text = R"([{"_id":"1","orgId":"o","lastName":"Moyo"},)" + odd +
                             R"(,{"_id":"3","companyId":{"$oid":"o"},"status":"a\"b"}])";
    const IndexCheck check = check_index_against_full_parse(text);
    EXPECT_EQ(check.broken, "");
    EXPECT_TRUE(check.indexed);
  }
}

// A small deterministic generator, so a failure reproduces.
class Mutator {
 public:
  // The seed must not be zero: shifts and exclusive-ors of zero give zero, so next() would return
  // 0 on each call.
  explicit Mutator(std::uint64_t seed) : state_(seed) {}
  // A xorshift step. It uses only unsigned 64-bit arithmetic, so a seed gives the same sequence on
  // every platform, which a distribution of the standard library does not promise.
  std::uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  std::string mutate(std::string text) {
    // Mostly characters that mean something in JSON, so an edit tends to hit structure, numbers or
    // escapes. The last two are a control character, which must be escaped in a string, and 0xff,
    // which occurs nowhere in UTF-8.
    static constexpr std::string_view kSignificant = "{}[],:\"\\ 0123456789.eE+-tfnu\x01\xff";
    const int edits = 1 + static_cast<int>(next() % 3);
    // An erase or a cut can empty the text, and the remainder by its size below would then divide
    // by zero, so the edits stop there.
    for (int i = 0; i < edits && !text.empty(); ++i) {
      const std::size_t at = next() % text.size();
      // The character is drawn even for the edits that don't use it. The order of the draws
      // decides the whole sequence, so moving one changes all the texts after it.
      const char c = kSignificant[next() % kSignificant.size()];
      switch (next() % 4) {
        case 0: text[at] = c; break;
        case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        // Removes one to three bytes; erase stops at the end of the text when fewer are left.
        case 2: text.erase(at, 1 + next() % 3); break;
        // Cuts the text at `at`, which may be 0 and so leave it empty.
        case 3: text.resize(at); break;
      }
    }
    return text;
  }

 private:
  std::uint64_t state_;
};

TEST(ArrayIndex, MutatedTextsNeverIndexWhatTheFullParseReadsOtherwise) {
  Mutator mutator(0x5eed);
  int indexed = 0;
  for (int round = 0; round < 20000; ++round) {
    const Form& seed = kForms[mutator.next() % std::size(kForms)];
    const std::string text = mutator.mutate(seed.text);
    const IndexCheck check = check_index_against_full_parse(text);
    // The assertion ends the run at the first failure and prints the mutated text, which can then
    // be added to the table as a form of its own.
    ASSERT_EQ(check.broken, "") << "text: " << text;
    indexed += check.indexed ? 1 : 0;
  }
  // The run reaches both ways of reading.
  EXPECT_GT(indexed, 1000);
  EXPECT_LT(indexed, 19000);
}

// The index made in pieces is the whole text's index (or none when that is
// none), whatever the size of the pieces, and the text is as it was after.
std::string pieces_mismatch(std::string_view text) {
  std::string padded(text);
  padded.append(kArrayIndexPadding, '\0');
  const auto whole = index_json_array(std::string_view(padded.data(), text.size()), kCheckedFields);
  for (std::size_t piece_size : {1, 3, 16}) {
    // Each piece size starts from a fresh copy, because the indexer in pieces gets a writable
    // buffer. Comparing all of it afterwards, padding included, shows that any byte it changed was
    // put back.
    std::string buffer = padded;
    const auto pieces = index_json_array_in_pieces(buffer.data(), text.size(), kCheckedFields, piece_size);
    // Compared before the results are looked at, so the text must be restored even when no index
    // is given.
    if (buffer != padded) return "the text was left changed";
    if (pieces.has_value() != whole.has_value()) return "indexed one way and not the other";
    // Both gave none here, so there is nothing further to compare for this size.
    if (!pieces) continue;
    // The loops below run over the whole index's counts, so unequal counts must return first or
    // they would read past the end of the other's vectors.
    if (pieces->elements.size() != whole->elements.size() || pieces->members.size() != whole->members.size()) {
      return "counts differ";
    }
    for (std::size_t i = 0; i < whole->elements.size(); ++i) {
      if (pieces->elements[i].begin != whole->elements[i].begin || pieces->elements[i].size != whole->elements[i].size) {
        return "element " + std::to_string(i) + " differs";
      }
    }
    for (std::size_t i = 0; i < whole->members.size(); ++i) {
      const auto& a = pieces->members[i];
      const auto& b = whole->members[i];
      // The stored entries themselves are compared, not the values read through them, so an entry
      // that reads alike but was laid out differently still fails.
      if (a.offset != b.offset || a.size != b.size || a.kind != b.kind) return "member " + std::to_string(i) + " differs";
    }
  }
  return {};
}

TEST(ArrayIndex, AnIndexMadeInPiecesIsTheWholeTextsIndex) {
  // The first two texts hold `},{` inside a nested array and inside a string, where it looks like
  // the joint between two elements but is not one. The last three end in a space, a trailing comma
  // and a stray character, so a fault after the last element must be noticed in pieces too.
  const std::string kNestedObjects[] = {
      R"([{"_id":"1","lines":[{"a":1},{"b":2}],"orgId":"o"},{"_id":"2","lines":[{"c":3},{"d":"},{\"e"}]},{"x":[]}])",
      R"([{"a":{"b":{"c":1}}},{"a":"},{\"b\":1"},{"orgId":"o"},{"orgId":"p"}])",
      R"([{"a":1},{"a":2},{"a":3}] )",
      R"([{"a":1},{"a":2},{"a":3},])",
      R"([{"a":1},{"a":2},{"a":3}])" "x",
  };
  for (const std::string& text : kNestedObjects) EXPECT_EQ(pieces_mismatch(text), "") << text;
  for (const Form& form : kForms) EXPECT_EQ(pieces_mismatch(form.text), "") << form.name;
  Mutator mutator(0xc0ffee);
  for (int round = 0; round < 3000; ++round) {
    // Only the nested texts are mutated here, as their misleading joints are what a division into
    // pieces can get wrong.
    const std::string text = mutator.mutate(kNestedObjects[mutator.next() % std::size(kNestedObjects)]);
    ASSERT_EQ(pieces_mismatch(text), "") << "text: " << text;
  }
}

// The word compare of names: a byte that differs anywhere is seen, at every
// length around the word sizes.
TEST(ArrayIndex, NamesOfEveryLengthDifferAtAnyByte) {
  // Lengths 0 to 20 fall below, on and above 8 and 16 bytes, so both whole words and the leftover
  // bytes are compared.
  for (std::size_t size = 0; size <= 20; ++size) {
    const std::string name(size, 'a');
    // The copy lies at another address, so equality has to come from the bytes and not from the
    // pointers.
    EXPECT_TRUE(same_short_bytes(name.data(), std::string(name).data(), size)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = name;
      other[at] = 'b';
      EXPECT_FALSE(same_short_bytes(name.data(), other.data(), size)) << size << " at " << at;
    }
  }
}

}  // namespace
}  // namespace oak::testing
