// Reads a long-running program keeps (`serve` and the window, whose pages ask
// for the same collections again and again): a collection read without a
// tree (store/collection_text.hpp) is kept, and a later read of it is
// answered from memory, neither read nor decrypted nor indexed again, while
// the file is the one it was read from. That is decided at each read by
//   - the commit mark (CommitLock::mark_commit): no commit of this build, in
//     this process or another, landed since, read before and after
//   - the file's stamp (platform/file_stamp.hpp): no other program (a device
//     of the previous release on the same folder, a copy over it) replaced
//     or wrote the file since: its inode, size and times, and its envelope's
//     nonce and tag, which vouch for the whole content.
// What is kept is bounded: past the budget the reads used least recently go
// first. A read that fails is never kept. Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_stamp.hpp"

namespace oak {

class CollectionText;

// The budget in bytes (the texts and their indexes); 0, the default, keeps
// none, as a process that answers one command needs.
void keep_collection_reads(std::size_t budget_bytes);

// Whether reads are kept (a budget above 0).
bool reads_kept();

// The `kept_reads_mb` setting: OAK_KEPT_READS_MB, a whole number of MiB (0
// keeps none); unset or any other text gives the default, 1536 MiB.
std::size_t kept_reads_setting();

// When a collection file was read: the commit mark and the file's stamp.
struct ReadMoment {
  std::uint64_t commit_mark = 0;
  FileStamp file;
  // A bare array of an older installation: its head holds no tag to vouch
  // for its content, so a kept read of it stands only once the file's bytes
  // are found to be its text, and no figure stands on it.
  bool unsealed = false;
  // No file there (its stamp then empty): a collection not yet written.
  bool missing = false;
  bool operator==(const ReadMoment&) const = default;
};

// For the store's reader. The moment of the file at `path` now, when reads
// are kept and it can be told (the file there, the mark the same before and
// after its stamp); a missing file has one too.
std::optional<ReadMoment> read_moment_now(const std::filesystem::path& db_dir, const std::filesystem::path& path);

// The moment a fresh read of the file stands on, for the store's reader: the
// stamp taken through the open its content was read from (`read_stamp`;
// none when the file was missing, `read_missing`), when no commit landed
// since `looked_up` was taken. A file that was there for `looked_up` and
// missing for its content (a folder moved away and back) gives none: the
// read is kept under no stamp.
std::optional<ReadMoment> moment_of_read(const std::filesystem::path& db_dir,
                                         const std::optional<ReadMoment>& looked_up,
                                         const std::optional<FileStamp>& read_stamp, bool read_missing);

// For the tests: called with the file's path after read_moment_now took its
// moment, before the file's content is read. Never set in the program.
using ReadMomentHook = void (*)(const std::filesystem::path& path);
void set_read_moment_hook_for_test(ReadMomentHook hook);

// The kept read of `collection` at `moment` indexing `fields` (the store's
// whole list, in its order), else any kept read of it at that moment (its
// text to index again), else null.
struct KeptRead {
  std::shared_ptr<const CollectionText> indexed;  // with exactly those fields
  std::shared_ptr<const CollectionText> same_text;
};
KeptRead find_kept_read(const std::filesystem::path& db_dir, std::string_view collection,
                        std::span<const std::string_view> fields, const ReadMoment& moment);

// Keeps `read` (of `collection` at `moment`, indexing `fields`).
void keep_read(const std::filesystem::path& db_dir, std::string_view collection,
               std::span<const std::string_view> fields, const ReadMoment& moment,
               std::shared_ptr<const CollectionText> read);

// For kept figures (store/kept_figures.hpp): a figure worked out from reads,
// kept under `key` in the same budget and let go in the same order. The
// reads it was worked out from, with the moment of each file, and the minute
// of the clock it was worked out for.
struct FigureReads {
  std::vector<std::pair<std::string, ReadMoment>> files;  // collection and moment
  std::int64_t minute = 0;
};
void keep_figure_entry(std::string key, std::shared_ptr<const void> figure, std::size_t bytes, FigureReads reads);
struct KeptFigureEntry {
  std::shared_ptr<const void> figure;
  FigureReads reads;
};
std::optional<KeptFigureEntry> find_figure_entry(const std::string& key);
void drop_figure_entry(const std::string& key);

// What is kept now, in bytes (for the tests and the benchmarks).
std::size_t kept_reads_bytes();

}  // namespace oak
