// A change of a few documents made on the read without a tree writes the
// file from the old text and the edits. For every stored form it gives the
// same collection as the change of values does (same documents, same key
// order) or the same failure; the untouched documents keep their stored
// bytes; inside a hold it is staged, read back and committed like any other
// change, also when a kill cuts the commit short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "store/collection_text.hpp"
#include "store/commit_record.hpp"
#include "store/document_edits.hpp"
#include "json/json_writer.hpp"
#include "store/store_fixture.hpp"
#include "store/stored_forms.hpp"

namespace oak::testing {
namespace {

constexpr std::string_view kByValues = "school_students";
constexpr std::string_view kByText = "school_classes";

json::value new_document() { return parse_json(R"({"_id":"new","orgId":"org1","note":"caf\u00e9","n":1.5})").value(); }

// One edit, as a change of values and as edits on the read.
struct Edit {
  const char* name;
  std::function<void(json::array&)> on_values;
  std::function<void(const CollectionText&, DocumentEdits&)> on_text;
};

const Edit kEdits[] = {
    {"add one", [](json::array& documents) { documents.push_back(new_document()); },
     [](const CollectionText&, DocumentEdits& edits) { edits.append(new_document()); }},
    {"add one as its text, then one as a value",
     [](json::array& documents) {
       documents.push_back(new_document());
       documents.push_back(json::object{{"_id", "second"}});
     },
     [](const CollectionText&, DocumentEdits& edits) {
       edits.append_text(to_compact_json(new_document()));
       edits.append(json::object{{"_id", "second"}});
     }},
    {"replace the first",
     [](json::array& documents) {
       if (!documents.empty()) documents[0] = new_document();
     },
     [](const CollectionText& read, DocumentEdits& edits) {
       if (read.size() > 0) edits.replace(0, new_document());
     }},
    {"remove the first and the last, add one",
     [](json::array& documents) {
       if (!documents.empty()) documents.erase(documents.end() - 1);
       if (!documents.empty()) documents.erase(documents.begin());
       documents.push_back(new_document());
     },
     [](const CollectionText& read, DocumentEdits& edits) {
       if (read.size() > 0) edits.remove(read.size() - 1);
       if (read.size() > 0) edits.remove(0);
       edits.append(new_document());
     }},
};

class DocumentEditsTest : public StoreTest {
 protected:
  Status change_by_text(std::string_view collection, const std::function<void(const CollectionText&, DocumentEdits&)>& edit,
                        const ModifyOptions& options = {}) {
    return modify_collection(
        db_dir(), collection, {},
        [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
          edit(read, edits);
          return WriteBack::yes;
        },
        options);
  }
  Status change_by_values(std::string_view collection, const std::function<void(json::array&)>& edit) {
    return modify_collection(db_dir(), collection, [&](json::array& documents) -> Result<WriteBack> {
      edit(documents);
      return WriteBack::yes;
    });
  }
  // The collection as compact text: the documents and their key order.
  std::string loaded_text(std::string_view collection) {
    auto documents = load_collection(db_dir(), collection);
    return documents ? to_compact_json(*documents) : "failed: " + documents.error();
  }
};

TEST_F(DocumentEditsTest, EveryStoredFormChangesAsTheChangeOfValuesChangesIt) {
  for (const StoredForm& form : kStoredForms) {
    for (const bool sealed : {true, false}) {
      for (const Edit& edit : kEdits) {
        SCOPED_TRACE(std::string(form.name) + (sealed ? ", sealed, " : ", bare, ") + edit.name);
        for (std::string_view collection : {kByValues, kByText}) {
          const std::string file_name = local_collection_file_name(collection);
          write_file(db_dir() / file_name, sealed ? sealed_envelope(form.plaintext, file_name) : form.plaintext);
        }
        const auto before = read_collection_text(db_dir(), kByText);
        const Status by_values = change_by_values(kByValues, edit.on_values);
        const Status by_text = change_by_text(kByText, edit.on_text);
        ASSERT_EQ(by_text.ok(), by_values.ok());
        if (!by_values) {
          // The same text, naming its own file.
          std::string error = by_text.error();
          if (const std::size_t name = error.find(kByText); name != std::string::npos) {
            error.replace(name, kByText.size(), kByValues);
          }
          EXPECT_EQ(error, by_values.error());
          continue;
        }
        EXPECT_EQ(loaded_text(kByText), loaded_text(kByValues));
        // An untouched document is written as the bytes it was read as.
        const auto after = read_collection_text(db_dir(), kByText);
        ASSERT_TRUE(before && after);
        if (!std::string_view(edit.name).starts_with("add one")) continue;
        for (std::size_t i = 0; i < (*before)->size(); ++i) {
          EXPECT_EQ((*after)->document_text(i), (*before)->document_text(i));
        }
      }
    }
  }
}

TEST_F(DocumentEditsTest, AFileThatCannotBeReadFailsAsTheChangeOfValuesOrChangesNothing) {
  ASSERT_TRUE(store_collection(db_dir(), kByText, parse_array(R"([{"a":1}])")));
  const fs::path path = db_dir() / local_collection_file_name(kByText);
  std::string tampered = read_file(path);
  tampered[tampered.find("\"data\": \"") + 12] ^= 1;
  write_file(path, tampered);
  bool called = false;
  const auto note_call = [&](const CollectionText&, DocumentEdits&) { called = true; };
  const Status by_text = change_by_text(kByText, note_call);
  ASSERT_FALSE(by_text);
  EXPECT_EQ(by_text.error(), load_collection(db_dir(), kByText).error());
  EXPECT_TRUE(change_by_text(kByText, note_call, {.unreadable = UnreadableFile::changes_nothing}));
  EXPECT_FALSE(called);
  EXPECT_EQ(read_file(path), tampered);
}

TEST_F(DocumentEditsTest, ADocumentNestingTooDeepFailsAndTheFileStays) {
  ASSERT_TRUE(store_collection(db_dir(), kByText, parse_array(R"([{"a":1}])")));
  const std::string before = read_file(db_dir() / local_collection_file_name(kByText));
  json::value deep = json::array{};
  for (int level = 0; level < 40; ++level) deep = json::object{{"x", deep}};
  const Status changed = change_by_text(kByText, [&](const CollectionText&, DocumentEdits& edits) { edits.append(deep); });
  ASSERT_FALSE(changed);
  EXPECT_EQ(changed.error(), "JSON nests deeper than 32 levels");
  EXPECT_EQ(read_file(db_dir() / local_collection_file_name(kByText)), before);
}

TEST_F(DocumentEditsTest, InsideAHoldTheEditsAreStagedReadBackAndCommittedWithTheOthers) {
  ASSERT_TRUE(store_collection(db_dir(), kByText, parse_array(R"([{"a":1},{"a":2}])")));
  const auto add = [](int mark) {
    return [mark](const CollectionText&, DocumentEdits& edits) { edits.append(json::object{{"mark", mark}}); };
  };
  // Text, then values, then text again on one collection, and a load between.
  ASSERT_TRUE(change_together(db_dir(), [&]() -> Status {
    OAK_TRY(change_by_text(kByText, add(1)));
    OAK_TRY(change_by_text(kByText, [](const CollectionText&, DocumentEdits& edits) { edits.append_text(R"({"mark":"text"})"); }));
    EXPECT_EQ(loaded_text(kByText), R"([{"a":1},{"a":2},{"mark":1},{"mark":"text"}])");
    OAK_TRY(change_by_values(kByText, [](json::array& documents) { documents.erase(documents.begin()); }));
    OAK_TRY(change_by_text(kByText, [](const CollectionText& read, DocumentEdits& edits) {
      EXPECT_EQ(read.size(), 3u);
      edits.replace(0, json::object{{"a", 3}});
    }));
    return change_by_values(kByValues, [](json::array& documents) { documents.push_back(json::object{{"b", 1}}); });
  }));
  EXPECT_EQ(loaded_text(kByText), R"([{"a":3},{"mark":1},{"mark":"text"}])");
  EXPECT_EQ(loaded_text(kByValues), R"([{"b":1}])");

  // A failure later in the hold drops the staged edits.
  const Status failed = change_together(db_dir(), [&]() -> Status {
    OAK_TRY(change_by_text(kByText, add(2)));
    return fail("refused late");
  });
  ASSERT_FALSE(failed);
  EXPECT_EQ(loaded_text(kByText), R"([{"a":3},{"mark":1},{"mark":"text"}])");
}

std::size_t kill_edits_after = 0;
void kill_edits_after_rename(std::size_t renamed) {
  if (renamed == kill_edits_after) ::raise(SIGKILL);
}

TEST_F(DocumentEditsTest, AKillAfterEitherRenameOfEditsAndValuesIsFinishedByTheNextProcess) {
  for (std::size_t renames = 1; renames <= 2; ++renames) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      kill_edits_after = renames;
      set_commit_rename_hook_for_test(&kill_edits_after_rename);
      (void)change_together(db_dir(), [&]() -> Status {
        OAK_TRY(change_by_text(kByText, [](const CollectionText&, DocumentEdits& edits) { edits.append(1); }));
        return change_by_values(kByValues, [](json::array& documents) { documents.push_back(1); });
      });
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << renames;
    const std::string expected = renames == 1 ? "[1]" : "[1,1]";
    EXPECT_EQ(loaded_text(kByText), expected) << renames;
    EXPECT_EQ(loaded_text(kByValues), expected) << renames;
  }
}

}  // namespace
}  // namespace oak::testing
