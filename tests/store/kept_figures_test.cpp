// Figures kept beside the reads they were worked out from: asked again with
// nothing changed, a figure answers from memory; any commit, a file written
// by another program (one found missing too), another minute, a read that
// failed or was staged, or no budget works it out again.
#include <functional>
#include <string>

#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "store/kept_figures.hpp"
#include "store/kept_reads.hpp"
#include "store/store_fixture.hpp"
#include "store/stored_forms.hpp"

namespace oak::testing {
namespace {

constexpr std::int64_t kNow = 1'750'000'020'000;  // a minute's start
constexpr std::string_view kFields[] = {"name"};

class KeptFiguresTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    keep_collection_reads(64 * 1024 * 1024);
    store("school_students", R"([{"_id":"1","orgId":"o","name":"Ada"}])");
    store("school_classes", R"([{"_id":"c","orgId":"o","name":"Form 1"}])");
  }
  void TearDown() override {
    keep_collection_reads(0);
    StoreTest::TearDown();
  }
  void store(std::string_view collection, std::string_view documents) {
    ASSERT_TRUE(store_collection(db_dir(), collection, parse_array(documents)));
  }

  // The figure: the students read without a tree and the classes as values,
  // with how often it was worked out.
  Result<std::string> figure(std::int64_t now = kNow) {
    return kept_figure<std::string>(
        db_dir(), "names\no", now, [](const std::string& text) { return text.size(); },
        [&]() -> Result<std::string> {
          ++worked;
          OAK_ASSIGN_OR_RETURN(auto students, read_collection_text(db_dir(), "school_students", kFields));
          OAK_ASSIGN_OR_RETURN(json::array classes, load_collection(db_dir(), "school_classes"));
          OAK_ASSIGN_OR_RETURN(auto graduates, read_collection_text(db_dir(), "school_graduation", kFields));
          return std::string(students->text()) + std::to_string(graduates->size()) + std::to_string(classes.size());
        });
  }
  int worked = 0;
};

TEST_F(KeptFiguresTest, AFigureIsWorkedOutAgainOnlyWhenWhatItReadMayHaveChanged) {
  const std::string first = *figure();
  EXPECT_EQ(*figure(kNow + 59'999), first);
  EXPECT_EQ(worked, 1);

  const struct {
    const char* change;
    std::function<void()> make;
  } kChanges[] = {
      {"a commit of a file it read", [&] { store("school_students", R"([{"_id":"1","orgId":"o","name":"Bo"}])"); }},
      {"a commit of a file it read as values", [&] { store("school_classes", "[]"); }},
      {"a commit of another file", [&] { store("school_exams", "[]"); }},
      {"a file it found missing written by another program",
       [&] {
         const std::string file_name = local_collection_file_name("school_graduation");
         write_file(db_dir() / file_name, sealed_envelope(R"([{"_id":"g","orgId":"o"}])", file_name));
       }},
      {"a file it read written by another program",
       [&] {
         const fs::path path = db_dir() / local_collection_file_name("school_students");
         const std::string text = read_file(path);
         fs::remove(path);
         write_file(path, text);
       }},
  };
  for (const auto& change : kChanges) {
    SCOPED_TRACE(change.change);
    const int before = worked;
    change.make();
    const Result<std::string> after = figure();
    ASSERT_TRUE(after) << after.error();
    EXPECT_EQ(worked, before + 1);
    EXPECT_EQ(*figure(), *after);
    EXPECT_EQ(worked, before + 1);
  }
  EXPECT_EQ(figure()->substr(figure()->size() - 2), "10");  // a graduate, the classes emptied
  EXPECT_NE(figure()->find("Bo"), std::string::npos);

  // Another minute of the clock.
  const int before = worked;
  ASSERT_TRUE(figure(kNow + 60'000));
  EXPECT_EQ(worked, before + 1);
}

TEST_F(KeptFiguresTest, AFigureIsNeverKeptFromAReadThatFailedOrWasStagedOrWithoutABudget) {
  // A read that fails.
  write_file(db_dir() / local_collection_file_name("school_classes"), "not a collection");
  EXPECT_FALSE(figure());
  EXPECT_FALSE(figure());
  EXPECT_EQ(worked, 2);
  store("school_classes", "[]");

  // Kept, then asked inside a change that staged a collection it read.
  ASSERT_TRUE(figure());
  ASSERT_EQ(worked, 3);
  ASSERT_TRUE(change_together(db_dir(), [&]() -> Status {
    OAK_TRY(figure());
    EXPECT_EQ(worked, 3);  // nothing staged yet
    OAK_TRY(store_collection(db_dir(), "school_classes", parse_array(R"([{"_id":"c","orgId":"o"}])")));
    OAK_ASSIGN_OR_RETURN(const std::string staged, figure());
    EXPECT_EQ(staged.back(), '1');
    OAK_TRY(figure());
    return {};
  }));
  EXPECT_EQ(worked, 5);

  // No budget: a process of one command.
  keep_collection_reads(0);
  ASSERT_TRUE(figure());
  ASSERT_TRUE(figure());
  EXPECT_EQ(worked, 7);
}

}  // namespace
}  // namespace oak::testing
