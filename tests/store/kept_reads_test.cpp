// Reads kept by a long-running program: a collection read again with nothing
// changed is answered from memory, and every way its file can change since
// (a commit of this process or of another, a commit killed half-way, another
// program's write, even one that keeps the file's size or its inode) is seen
// by the next read. What is kept stays within its budget.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "store/collection_names.hpp"
#include "store/collection_text.hpp"
#include "store/commit_record.hpp"
#include "store/kept_reads.hpp"
#include "store/store_fixture.hpp"
#include "store/stored_forms.hpp"

namespace oak::testing {
namespace {

constexpr std::string_view kNoFields[] = {"name"};
constexpr std::string_view kOtherFields[] = {"status"};

class KeptReadsTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The budget is set for the whole process rather than for a folder, so TearDown puts it back
    // to 0 and the next test starts without one.
    keep_collection_reads(64 * 1024 * 1024);
  }
  void TearDown() override {
    keep_collection_reads(0);
    StoreTest::TearDown();
  }

  // Tests compare the returned pointers: the same pointer means the answer came from memory.
  // Holding an earlier pointer also keeps its object alive, so a later read cannot land on the
  // same address by chance. A failed read is recorded as a test failure and gives null.
  std::shared_ptr<const CollectionText> read(std::string_view collection, std::span<const std::string_view> fields = kNoFields) {
    auto read = read_collection_text(db_dir(), collection, fields);
    EXPECT_TRUE(read) << (read ? "" : read.error());
    return read ? *read : nullptr;
  }
  // The documents of a read, as one text.
  static std::string documents_of(const CollectionText& read) {
    std::string text;
    for (std::size_t i = 0; i < read.size(); ++i) text.append(read.document_text(i)).append("\n");
    return text;
  }
  void store(std::string_view collection, std::string_view documents) {
    ASSERT_TRUE(store_collection(db_dir(), collection, parse_array(documents)));
  }
  fs::path file_of(std::string_view collection) const { return db_dir() / local_collection_file_name(collection); }
};

TEST_F(KeptReadsTest, AFileUnchangedSinceItWasReadIsNotReadAgain) {
  store("school_students", R"([{"_id":"1","orgId":"o","name":"Ada"}])");
  const auto first = read("school_students");
  EXPECT_EQ(read("school_students"), first);
  // Indexed for other fields, from the same text.
  const auto other = read("school_students", kOtherFields);
  EXPECT_NE(other, first);
  // The same data address shows that the second index shares the first read's text instead of
  // holding a copy.
  EXPECT_EQ(other->text().data(), first->text().data());
  EXPECT_EQ(read("school_students", kOtherFields), other);
  EXPECT_GT(kept_reads_bytes(), 0u);
}

TEST_F(KeptReadsTest, EveryWriteOfTheFileIsSeenByTheNextRead) {
  const std::string file_name = local_collection_file_name("school_students");
  // Each writer stores the same documents with the name `to`, as long as "Ada".
  const struct {
    const char* name;
    // The names passed in are three letters long like "Ada", so the size of the file gives no hint
    // of the change.
    std::function<void(const std::string& to)> write;
  } kWriters[] = {
      {"a commit of this process",
       [this](const std::string& to) {
         store("school_students", R"([{"_id":"1","orgId":"o","name":")" + to + R"("}])");
       }},
      {"a commit of another process",
       [this](const std::string& to) {
         // The child works on its own copy of the kept reads, so the parent can learn of this
         // commit from the disk alone. It leaves through _exit so that the test's teardown does
         // not run twice.
         const pid_t child = ::fork();
         if (child == 0) {
           const bool stored = static_cast<bool>(store_collection(
               db_dir(), "school_students", parse_array(R"([{"_id":"1","orgId":"o","name":")" + to + R"("}])")));
           ::_exit(stored ? 0 : 1);
         }
         // Starts as a failure, so a waitpid that sets nothing does not pass for a clean exit.
         int status = 1;
         ::waitpid(child, &status, 0);
         ASSERT_EQ(status, 0);
       }},
      {"another program replacing the file with one of the same size",
       [&](const std::string& to) {
         const fs::path path = file_of("school_students");
         const std::string sealed = sealed_envelope(R"([{"_id":"1","orgId":"o","name":")" + to + R"("}])", file_name);
         ASSERT_EQ(sealed.size(), fs::file_size(path));
         write_file(path.string() + ".other", sealed);
         // The rename puts a different inode under the name in one step, with the size unchanged.
         fs::rename(path.string() + ".other", path);
       }},
      {"another program writing over the file in place, its inode and size kept",
       [&](const std::string& to) {
         const fs::path path = file_of("school_students");
         const std::string sealed = sealed_envelope(R"([{"_id":"1","orgId":"o","name":")" + to + R"("}])", file_name);
         ASSERT_EQ(sealed.size(), fs::file_size(path));
         // Opened without O_TRUNC, so the bytes are replaced where they lie and the file never
         // shrinks in between.
         const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::pwrite(fd, sealed.data(), sealed.size(), 0), static_cast<ssize_t>(sealed.size()));
         ::close(fd);
       }},
  };
  for (const auto& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    // The store seals with a nonce of its own, the writers above with theirs:
    // each starts from a file of the envelope's one size.
    write_file(file_of("school_students"), sealed_envelope(R"([{"_id":"1","orgId":"o","name":"Ada"}])", file_name));
    const auto before = read("school_students");
    ASSERT_NE(documents_of(*before).find("Ada"), std::string::npos);
    // Shows that the read is being kept before a writer runs; without this the checks below could
    // pass with nothing in memory.
    ASSERT_EQ(read("school_students"), before);
    // The second name is written straight after a read of the first, so a change following a
    // change has to be seen too.
    for (const char* to : {"Bea", "Cyd"}) {
      writer.write(to);
      const auto after = read("school_students");
      EXPECT_NE(documents_of(*after).find(to), std::string::npos) << documents_of(*after);
    }
  }
}

TEST_F(KeptReadsTest, ABareArrayIsKeptWhileTheFileHoldsItsText) {
  const fs::path path = file_of("school_students");
  const auto bare = [](const char* name) { return R"([{"_id":"1","orgId":"o","name":")" + std::string(name) + R"("}])"; };
  write_file(path, bare("Ada"));
  const auto before = read("school_students");
  EXPECT_EQ(read("school_students"), before);
  // Written over in place with the same size, its times put back (where the
  // clock of the inode's change is coarse, only the bytes tell).
  for (const char* to : {"Bea", "Cyd"}) {
    // The times are taken before the write, which would move the modification time.
    struct stat times {};
    ASSERT_EQ(::stat(path.c_str(), &times), 0);
    const std::string text = bare(to);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    // futimens expects the access time first and the modification time second. It cannot set the
    // inode's change time, which is why that one may still move.
    const struct timespec kept_times[] = {times.st_atim, times.st_mtim};
    ASSERT_EQ(::futimens(fd, kept_times), 0);
    ::close(fd);
    const auto after = read("school_students");
    EXPECT_NE(documents_of(*after).find(to), std::string::npos) << documents_of(*after);
    // The new text is kept in its turn, so noticing a change does not stop later reads from being
    // answered from memory.
    EXPECT_EQ(read("school_students"), after);
  }
}

std::size_t kill_at_rename = 0;
void kill_here(std::size_t renamed) {
  // The hook is a plain function and captures nothing, so it takes its target from the global. The
  // child sets that after the fork, and the parent's copy stays as it was.
  if (renamed == kill_at_rename) ::raise(SIGKILL);
}

TEST_F(KeptReadsTest, ACommitKilledAfterItsRecordIsSeenWhole) {
  store("school_students", R"([{"_id":"1","orgId":"o","name":"Ada"}])");
  store("school_classes", R"([{"_id":"c","orgId":"o","name":"Form 1"}])");
  // With 0 the child dies before either file is renamed, with 1 when one of the two is in place
  // and the other is not.
  for (std::size_t renames : {0, 1}) {
    SCOPED_TRACE(renames);
    // Both collections are read before the kill, so that an answer from stale memory would show
    // the old name below.
    const auto students = read("school_students");
    const auto classes = read("school_classes");
    // The name differs per round, so the second round cannot pass on what the first one left.
    const std::string name = "Killed" + std::to_string(renames);
    const pid_t child = ::fork();
    if (child == 0) {
      kill_at_rename = renames;
      set_commit_rename_hook_for_test(&kill_here);
      (void)change_together(db_dir(), [&]() -> Status {
        OAK_TRY(store_collection(db_dir(), "school_students", parse_array(R"([{"_id":"1","orgId":"o","name":")" + name + R"("}])")));
        return store_collection(db_dir(), "school_classes", parse_array(R"([{"_id":"c","orgId":"o","name":")" + name + R"("}])"));
      });
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that got past the commit would exit normally with 0, so this proves that the hook
    // was reached.
    ASSERT_TRUE(WIFSIGNALED(status));
    // Either read alone could look right after a half-finished commit; both have to show the new
    // name, including the file not yet renamed when the child died.
    EXPECT_NE(documents_of(*read("school_students")).find(name), std::string::npos);
    EXPECT_NE(documents_of(*read("school_classes")).find(name), std::string::npos);
  }
}

// The store folder swapped for a stand-in between a file's stamp and its
// content, once; moving a folder leaves its files' stamps as they were.
fs::path live_folder;
fs::path stand_in_folder;
bool swapped = false;
void swap_for_stand_in(const fs::path&) {
  if (swapped) return;
  swapped = true;
  // The live folder has to be moved aside first, because a rename onto a folder that is not empty
  // fails.
  fs::rename(live_folder, fs::path(live_folder) += ".away");
  fs::rename(stand_in_folder, live_folder);
}

TEST_F(KeptReadsTest, AReadIsKeptOnlyUnderTheStampOfTheFileItCameFrom) {
  store("school_students", R"([{"_id":"1","orgId":"o","name":"Ada"}])");
  live_folder = db_dir();
  // Placed beside the live folder, under the same parent, so that the swaps are plain renames.
  stand_in_folder = db_dir().parent_path() / "stand-in";
  // The stand-in holds the same commit mark, so only the file tells.
  const std::function<void()> fill_stand_in[] = {
      [] { fs::create_directories(stand_in_folder); },  // the file missing
      [] {  // another file
        ASSERT_TRUE(store_collection(stand_in_folder, "school_students",
                                     parse_array(R"([{"_id":"1","orgId":"o","name":"Bob"}])")));
      },
  };
  for (const auto& fill : fill_stand_in) {
    fill();
    fs::copy_file(db_dir() / "store.commit.lock", stand_in_folder / "store.commit.lock",
                  fs::copy_options::overwrite_existing);
    // Reset for each round, or the second one would run without a swap.
    swapped = false;
    set_read_moment_hook_for_test(&swap_for_stand_in);
    (void)read_collection_text(db_dir(), "school_students", kNoFields);
    set_read_moment_hook_for_test(nullptr);
    ASSERT_TRUE(swapped);
    fs::rename(live_folder, stand_in_folder);
    fs::rename(fs::path(live_folder) += ".away", live_folder);
    fs::remove_all(stand_in_folder);
    // The real file is back with its old stamp. Had the read above been kept under that stamp,
    // this one would answer with no documents or with Bob.
    const auto after = read("school_students");
    EXPECT_NE(documents_of(*after).find("Ada"), std::string::npos) << documents_of(*after);
    EXPECT_EQ(read("school_students"), after);
  }
}

TEST_F(KeptReadsTest, AFileThatNoLongerReadsFailsThoughItsReadWasKept) {
  store("school_students", R"([{"_id":"1","orgId":"o","name":"Ada"}])");
  ASSERT_NE(read("school_students"), nullptr);
  std::string damaged = read_file(file_of("school_students"));
  // The middle byte becomes A, or B if it was A already, so it surely changes while the size stays
  // the same.
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
  write_file(file_of("school_students"), damaged);
  // Called directly, because the fixture's read() would report the expected failure as a failed
  // test.
  const auto again = read_collection_text(db_dir(), "school_students", kNoFields);
  ASSERT_FALSE(again);
  // The error has to match that of a plain load, so a caller cannot tell which way the file was
  // read.
  EXPECT_EQ(again.error(), load_collection(db_dir(), "school_students").error());
}

TEST_F(KeptReadsTest, PastTheBudgetTheLeastRecentlyUsedReadGoes) {
  const std::string many = [] {
    std::string documents = "[";
    for (int i = 0; i < 2000; ++i) documents += (i ? "," : "") + std::string(R"({"orgId":"o","name":"a name of some length"})");
    return documents + "]";
  }();
  for (const char* collection : {"school_students", "school_classes", "school_health"}) store(collection, many);
  const auto students = read("school_students");
  // One read is kept at this point, so this is the cost of one collection. The three hold the same
  // documents and should cost about the same.
  const std::size_t one = kept_reads_bytes();
  // Two and a half times that cost: two reads fit and a third does not.
  keep_collection_reads(one * 2 + one / 2);
  const auto classes = read("school_classes");
  EXPECT_EQ(read("school_students"), students);  // now the most recent
  (void)read("school_health");                   // past the budget: the classes go
  EXPECT_LE(kept_reads_bytes(), one * 2 + one / 2);
  EXPECT_EQ(read("school_students"), students);
  // The old read is still held by this test, so a different pointer means that the collection was
  // read anew.
  EXPECT_NE(read("school_classes"), classes);
}

TEST_F(KeptReadsTest, NoneIsKeptWithoutABudget) {
  keep_collection_reads(0);
  store("school_students", R"([{"_id":"1","orgId":"o","name":"Ada"}])");
  // Both results live until the end of the statement, so two separate reads cannot share an
  // address.
  EXPECT_NE(read("school_students"), read("school_students"));
  EXPECT_EQ(kept_reads_bytes(), 0u);
}

}  // namespace
}  // namespace oak::testing
