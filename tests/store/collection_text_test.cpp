// The read without a tree against load_collection: for stored documents in
// every form a collection file meets, in the store's own envelope and as a
// bare array of an older installation, both give the same documents (same
// keys, order and values) or the same failure.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "store/collection_names.hpp"
#include "store/collection_text.hpp"
#include "store/file_bytes.hpp"
#include "json/json_writer.hpp"
#include "core/school_membership.hpp"
#include "lists/orderings.hpp"
#include "org_documents/org_document_texts.hpp"
#include "store/store_fixture.hpp"
#include "store/stored_forms.hpp"

namespace oak::testing {
namespace {

class CollectionTextTest : public StoreTest {
 protected:
  // Both reads of the collection agree, document by document.
  void expect_same_reads(std::string_view collection) {
    const auto loaded = load_collection(db_dir(), collection);
    constexpr std::string_view kFields[] = {"lastName"};
    const auto read = read_collection_text(db_dir(), collection, kFields);
    ASSERT_EQ(loaded.ok(), read.ok());
    if (!loaded) {
      EXPECT_EQ(read.error(), loaded.error());
      return;
    }
    ASSERT_EQ((*read)->size(), loaded->size());
    std::vector<std::size_t> every((*read)->size());
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(json::value((*read)->documents(every)), json::value(*loaded));
    for (std::size_t i = 0; i < loaded->size(); ++i) {
      EXPECT_EQ((*read)->document(i), (*loaded)[i]) << i;
      EXPECT_EQ(parse_json((*read)->document_text(i)).value(), (*loaded)[i]) << i;
    }
  }
};

TEST_F(CollectionTextTest, EveryStoredFormReadsAsLoadCollectionReadsIt) {
  const std::string file_name = local_collection_file_name("school_students");
  for (const StoredForm& form : kStoredForms) {
    SCOPED_TRACE(form.name);
    write_file(db_dir() / file_name, sealed_envelope(form.plaintext, file_name));
    expect_same_reads("school_students");
    write_file(db_dir() / file_name, form.plaintext);
    expect_same_reads("school_students");
  }
}

TEST_F(CollectionTextTest, MissingTamperedAndOtherLayoutFilesReadAsLoadCollectionReadsThem) {
  expect_same_reads("school_students");  // missing: empty

  ASSERT_TRUE(store_collection(db_dir(), "school_students", parse_array(R"([{"orgId":"org1","a":"b"}])")));
  const fs::path path = db_dir() / local_collection_file_name("school_students");
  const std::string stored = read_file(path);
  expect_same_reads("school_students");

  // The same envelope with its members in another order.
  const json::object envelope = parse_json(stored).value().as_object();
  write_file(path, to_compact_json(json::object{{"data", envelope.at("data")}, {"tag", envelope.at("tag")},
                                                {"iv", envelope.at("iv")}, {"algo", envelope.at("algo")},
                                                {"v", envelope.at("v")}}));
  expect_same_reads("school_students");

  std::string tampered = stored;
  tampered[tampered.find("\"data\": \"") + 12] ^= 1;
  write_file(path, tampered);
  expect_same_reads("school_students");

  write_file(path, stored.substr(0, stored.size() / 2));
  expect_same_reads("school_students");
}

// A collection of more than one piece of Base64, decoded as it is read: the
// whole file, and every way it is torn, tampered or grown, reads as
// load_collection reads it (the same documents or the same failure).
TEST_F(CollectionTextTest, ALargeSealedFileAndItsDamagedFormsReadAsLoadCollectionReadsThem) {
  json::array documents;
  for (int i = 0; i < 6000; ++i) {
    documents.push_back(json::object{{"_id", std::to_string(i)},
                                     {"orgId", "org1"},
                                     {"lastName", "Moyo " + std::to_string(i)},
                                     {"note", std::string(200, static_cast<char>('a' + i % 26))}});
  }
  ASSERT_TRUE(store_collection(db_dir(), "school_students", documents));
  const fs::path path = db_dir() / local_collection_file_name("school_students");
  const std::string stored = read_file(path);
  ASSERT_GT(stored.size(), 2u << 20);
  expect_same_reads("school_students");

  const std::size_t data = stored.find("\"data\": \"") + 9;
  const std::size_t second_piece = data + (1 << 20);
  std::vector<std::pair<std::string, std::string>> damaged = {
      {"torn in the first piece", stored.substr(0, data + 1000)},
      {"torn at a piece's end", stored.substr(0, second_piece)},
      {"torn before its tail", stored.substr(0, stored.size() - 3)},
      {"grown after its tail", stored + " "},
      {"its tail changed", stored.substr(0, stored.size() - 1) + "]"},
  };
  for (std::size_t at : {data + 10, second_piece + 7, stored.size() - 20}) {
    std::string tampered = stored;
    tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
    damaged.emplace_back("a symbol changed at " + std::to_string(at), tampered);
    std::string padded = stored;
    padded[at] = '=';
    damaged.emplace_back("padding at " + std::to_string(at), padded);
    std::string escaped = stored;
    escaped[at] = '\\';
    damaged.emplace_back("an escape at " + std::to_string(at), escaped);
  }
  for (const auto& [name, text] : damaged) {
    SCOPED_TRACE(name);
    write_file(path, text);
    expect_same_reads("school_students");
  }
}

// A read that found the file and then lost it (removed as the read falls
// back to the whole file): the whole read serves from the same open, and a
// read that must open the file again fails, never answers an empty
// collection.
TEST_F(CollectionTextTest, AFileLostWhileReadIsReadFromItsOpenOrFails) {
  ASSERT_TRUE(store_collection(db_dir(), "school_students", parse_array(R"([{"orgId":"org1","a":"b"}])")));
  const fs::path path = db_dir() / local_collection_file_name("school_students");
  const std::string stored = read_file(path);
  const std::size_t symbol = stored.find("\"data\": \"") + 12;
  std::string tampered = stored;
  tampered[symbol] ^= 1;
  std::string escaped = stored;
  escaped[symbol] = '\\';
  write_file(path, tampered);
  const std::string tampered_error = load_collection(db_dir(), "school_students").error();
  const std::string lost = "read " + path.string() + ": No such file or directory";

  static int rereads = 0;
  set_file_reread_hook_for_test([](const fs::path& removed) {
    ++rereads;
    fs::remove(removed);
  });
  struct HookReset {
    ~HookReset() { set_file_reread_hook_for_test(nullptr); }
  } hook_reset;
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // none: read, one document
  };
  const Case cases[] = {
      {"a bare array", R"([{"orgId":"org1","a":"b"}])", ""},
      {"a tampered envelope", tampered, tampered_error},  // its own bytes fail as they do
      {"an escape among the symbols", escaped, lost},      // read again the full way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(path, c.text);
    rereads = 0;
    const auto read = read_collection_text(db_dir(), "school_students", {});
    EXPECT_GT(rereads, 0);
    if (c.error.empty()) {
      ASSERT_TRUE(read) << read.error();
      EXPECT_EQ((*read)->size(), 1u);
    } else {
      ASSERT_FALSE(read);
      EXPECT_EQ(read.error(), c.error);
    }
  }
  // The documents read whole: an escape sends them to the general reader,
  // which opens the file again.
  write_file(path, escaped);
  rereads = 0;
  const auto loaded = load_collection(db_dir(), "school_students");
  EXPECT_EQ(rereads, 1);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), lost);
}

// A bare array written with white space between its tokens is read from its
// own bytes (an escape such as "\/" stays as written, where the full way
// writes it anew) and gives the documents load_collection gives; white space
// between two other tokens fails as it does.
TEST_F(CollectionTextTest, BareArraysWithWhiteSpaceBetweenTokensReadAsLoadCollectionReadsThem) {
  struct Case {
    const char* name;
    std::string text;
    std::string first_document;  // as read, when the text is indexed
  };
  const Case cases[] = {
      {"spaced", R"( [ { "orgId" : "org1" , "a\/b" : [ 1 , 2 ] } , { "orgId":"org2" } ] )",
       R"({"orgId":"org1","a\/b":[1,2]})"},
      {"tabbed", "[\t{\t\"orgId\":\t\"org1\",\t\"x\":\"\\/\"\t}\t]", R"({"orgId":"org1","x":"\/"})"},
      {"one member a line", "[\n  {\n    \"orgId\": \"org1\",\r\n    \"x\": null\n  }\n]\n",
       R"({"orgId":"org1","x":null})"},
      {"strings holding brackets, commas and quotes",
       R"([ { "orgId" : "org1", "x" : "[ a , b ] { c : d }", "y" : "say \"[ , ]\" \\" } ])",
       R"({"orgId":"org1","x":"[ a , b ] { c : d }","y":"say \"[ , ]\" \\"})"},
      {"empty", " [ \n ] ", ""},
      {"two numbers apart", "[ 1 2 ]", ""},
      {"a word apart", "[ tr ue ]", ""},
      {"a string then a number", R"([ "a" 1 ])", ""},
  };
  const fs::path path = db_dir() / local_collection_file_name("school_students");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(path, c.text);
    expect_same_reads("school_students");
    const auto read = read_collection_text(db_dir(), "school_students");
    if (read && (*read)->size() > 0 && !c.first_document.empty()) {
      EXPECT_EQ((*read)->document_text(0), c.first_document);
    }
    // A second read is the same, kept or not.
    expect_same_reads("school_students");
  }
}

TEST_F(CollectionTextTest, IndexedFieldsAreTheOrganisationsAndTheNamedOnes) {
  ASSERT_TRUE(store_collection(db_dir(), "school_students",
                               parse_array(R"([{"_id":"1","orgId":"org1","lastName":"Moyo","firstName":"T","x":[1]}])")));
  constexpr std::string_view kFields[] = {"lastName"};
  const auto read = read_collection_text(db_dir(), "school_students", kFields);
  ASSERT_TRUE(read);
  EXPECT_EQ(json::value((*read)->named_members(0)), parse_json(R"({"orgId":"org1","lastName":"Moyo"})").value());
  EXPECT_EQ((*read)->document_text(0), R"({"_id":"1","orgId":"org1","lastName":"Moyo","firstName":"T","x":[1]})");
}

// A read of some of a read's documents, in the order asked, indexes members
// the first read did not, as the full parse gives them (an escaped text, an
// `$oid`); asking for none gives an empty read.
TEST_F(CollectionTextTest, AReadOfSomeDocumentsIndexesTheirMembersAsTheValuesHoldThem) {
  const json::array documents = parse_array(R"([
    {"_id":"1","orgId":"org1","studentId":"s1","note":"a \"quoted\" word"},
    {"_id":"2","orgId":"org1","studentId":"s2","note":"b"},
    {"_id":{"$oid":"64f1a2b3c4d5e6f708192a00"},"orgId":"org1","studentId":"s1","amount":2.5}])");
  ASSERT_TRUE(store_collection(db_dir(), "school_fee_invoices", documents));
  constexpr std::string_view kOwner[] = {"studentId"};
  const auto read = read_collection_text(db_dir(), "school_fee_invoices", kOwner);
  ASSERT_TRUE(read);
  constexpr std::string_view kMembers[] = {"_id", "note", "amount"};
  const std::size_t positions[] = {2, 0};
  const auto some = read_of_documents(**read, positions, kMembers);
  ASSERT_TRUE(some) << some.error();
  ASSERT_EQ((*some)->size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const json::value& whole = documents[positions[k]];
    EXPECT_EQ((*some)->document(k), whole) << k;
    const IndexedMembers members((*some)->index(), (*some)->text(), k);
    EXPECT_EQ(members.id("_id"), ValueMembers(whole).id("_id")) << k;
    EXPECT_EQ(members.text("note"), ValueMembers(whole).text("note")) << k;
    EXPECT_EQ(members.number("amount"), ValueMembers(whole).number("amount")) << k;
  }
  const auto none = read_of_documents(**read, {}, kMembers);
  ASSERT_TRUE(none);
  EXPECT_EQ((*none)->size(), 0u);
}

// The organisation test and the orderings read the index's views of the
// text; every form a member takes (an `$oid`, a null, escapes, a number, a
// name longer than the eight bytes a sort compares first) decides as the
// same rule on the documents' values does.
TEST_F(CollectionTextTest, OrganisationTestAndOrderingOnTheIndexDecideAsOnTheValues) {
  const json::array documents = parse_array(R"([
    {"_id":"1","orgId":"org1","lastName":"Moyo","firstName":"Rudo"},
    {"_id":"2","orgId":{"$oid":"org1"},"lastName":"Moyo","firstName":"Chipo"},
    {"_id":"3","orgId":null,"companyId":"org1","lastName":"Mpofu"},
    {"_id":"4","orgId":"\u006frg1","lastName":"M\u006fyo","firstName":"Rudo"},
    {"_id":"5","companyId":"org1","lastName":"Chikwanhaaa","firstName":"A"},
    {"_id":"6","companyId":"org\u0031","lastName":"Chikwanha","firstName":"B"},
    {"_id":"7","orgId":"org2","companyId":"org1","lastName":"Dube"},
    {"_id":"8","companyId":{"$oid":"org1"},"lastName":"Dube"},
    {"_id":"9","orgId":"org1","lastName":7,"firstName":"Farai"},
    {"_id":"10","orgId":"org1","firstName":"Tendai"},
    {"_id":"11","orgId":"org1","lastName":"Chikwanhaab","firstName":"C"},
    {"_id":"12","orgId":"org1","lastName":"Moyo","firstName":"Chipo"}
  ])");
  ASSERT_TRUE(store_collection(db_dir(), "school_students", documents));
  for (std::string_view org : {"org1", "org2"}) {
    SCOPED_TRACE(org);
    constexpr std::string_view kFields[] = {"lastName", "firstName"};
    auto listed = list_org_document_texts(app_, "school_students", org, kFields);
    ASSERT_TRUE(listed);
    listed->sort(kLastFirstNameAsc);
    json::array expected;
    for (const auto& document : documents) {
      if (belongs_to_org(document, org)) expected.push_back(document);
    }
    sort_by_last_first_name_asc(expected);
    EXPECT_EQ(json::value(listed->texts().to_array().value()), json::value(expected));
  }
}

}  // namespace
}  // namespace oak::testing
