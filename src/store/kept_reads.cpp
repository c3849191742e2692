/*
 * Holds collection texts with their indexes, and figures worked out from them, in one process-wide
 * cache bounded by bytes. A list keeps the entries in order of use and a map finds them by key;
 * one mutex guards both along with the byte counts. A reader first takes read_moment_now and asks
 * find_kept_read; if it has to read the file, moment_of_read settles which moment that content
 * belongs to, and keep_read stores it. An entry asked for at another moment is dropped, and a
 * budget of 0 turns keeping off.
 */
#include "store/kept_reads.hpp"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/collection_text.hpp"
#include "store/commit_record.hpp"

namespace oak {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kDefaultBudgetMiB = 1536;

// One collection's kept reads: one text, indexed for one or more lists of
// fields.
struct Entry {
  std::string key;
  ReadMoment moment;
  // A view that owns nothing: its bytes must stay alive through the shared pointers in `reads`.
  std::string_view text;  // the text every read here indexes
  std::vector<std::pair<std::string, std::shared_ptr<const CollectionText>>> reads;  // by fields key
  // The text counted once plus the index of each read, or the size the caller gave for a figure.
  // Kept::bytes is the sum of these, so both must change together.
  std::size_t bytes = 0;
  // A kept figure's (keep_figure_entry): no text nor reads.
  std::shared_ptr<const void> figure;
  FigureReads figure_reads;
};

struct Kept {
  std::mutex mutex;
  std::size_t budget = 0;
  std::size_t bytes = 0;
  std::list<Entry> entries;  // the most recently used first
  // List iterators survive a splice, so moving an entry to the front needs no change here.
  std::unordered_map<std::string, std::list<Entry>::iterator> by_key;

  // The key is read from the entry, so the map goes first and the list node last. The iterator
  // passed in is invalid afterwards.
  void drop(std::list<Entry>::iterator entry) {
    bytes -= entry->bytes;
    by_key.erase(entry->key);
    entries.erase(entry);
  }
  void keep_within_budget() {
    while (bytes > budget && !entries.empty()) drop(std::prev(entries.end()));
  }
};

Kept& kept() {
  static Kept all;
  return all;
}

// The newline keeps folder and collection apart: "/a" with "bc" and "/ab" with "c" would otherwise
// give the same key.
std::string key_of(const std::filesystem::path& db_dir, std::string_view collection) {
  std::string key = db_dir.string();
  key += '\n';
  key += collection;
  return key;
}

// Each field ends in a newline, so {"ab", "c"} gives "ab\nc\n" and {"a", "bc"} gives "a\nbc\n".
// Order counts: the same fields in another order are another key.
std::string fields_key(std::span<const std::string_view> fields) {
  std::string key;
  for (std::string_view field : fields) {
    key += field;
    key += '\n';
  }
  return key;
}

std::atomic<ReadMomentHook> moment_hook{nullptr};

// Only a sealed file's head vouches for its content (its tag).
bool unsealed_head(const FileStamp& stamp) { return stamp.head.find("\"tag\"") == std::string::npos; }

// Leaves the text out, since reads of one entry share it and keep_read counts it once.
std::size_t index_bytes(const CollectionText& read) {
  return read.index().memory_bytes();
}

}  // namespace

void keep_collection_reads(std::size_t budget_bytes) {
  Kept& all = kept();
  std::lock_guard lock(all.mutex);
  // A lower budget takes effect at once: the entries used least recently go before the lock is
  // released.
  all.budget = budget_bytes;
  all.keep_within_budget();
}

bool reads_kept() {
  Kept& all = kept();
  std::lock_guard lock(all.mutex);
  return all.budget > 0;
}

std::size_t kept_reads_setting() {
  const char* value = std::getenv("OAK_KEPT_READS_MB");
  if (value == nullptr) return kDefaultBudgetMiB * kMiB;
  const std::string_view text(value);
  std::size_t mib = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mib);
  // The whole value must be digits: "512" gives 536870912 bytes, while "512x" stops early and "-1"
  // does not parse. The last test keeps the multiplication by kMiB from overflowing.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || mib > (SIZE_MAX / kMiB)) {
    return kDefaultBudgetMiB * kMiB;
  }
  return mib * kMiB;
}

std::optional<ReadMoment> read_moment_now(const std::filesystem::path& db_dir, const std::filesystem::path& path) {
  {
    Kept& all = kept();
    std::lock_guard lock(all.mutex);
    // The lock covers only this look at the budget, so other threads are not held up by the file
    // work below.
    if (all.budget == 0) return std::nullopt;
  }
  // A commit marks before its first rename: the same mark after the stamp
  // says none landed while it was taken.
  const std::optional<std::uint64_t> before = commit_mark(db_dir);
  if (!before) return std::nullopt;
  const std::optional<FileStamp> stamp = stamp_of_file(path);
  std::optional<ReadMoment> moment;
  if (!stamp) {
    std::error_code error;
    // A stamp can fail for other reasons than a missing file, so only not_found counts as missing.
    // The link itself is looked at, so a dangling link is not taken for an absent file.
    const bool missing = std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
    if (missing && commit_mark(db_dir) == before) {
      moment = ReadMoment{.commit_mark = *before, .file = {}, .unsealed = false, .missing = true};
    }
  } else if (commit_mark(db_dir) == before) {
    moment = ReadMoment{*before, *stamp, unsealed_head(*stamp)};
  }
  if (ReadMomentHook hook = moment_hook.load()) hook(path);
  return moment;
}

std::optional<ReadMoment> moment_of_read(const std::filesystem::path& db_dir,
                                         const std::optional<ReadMoment>& looked_up,
                                         const std::optional<FileStamp>& read_stamp, bool read_missing) {
  // The mark is read again here, after the content was read: a commit in between leaves the read
  // without a moment.
  if (!looked_up || commit_mark(db_dir) != looked_up->commit_mark) return std::nullopt;
  if (read_missing) {
    if (!looked_up->missing) return std::nullopt;
    return looked_up;
  }
  if (!read_stamp) return std::nullopt;
  // Uses the stamp of the open that gave the content, not the looked-up one, so a file replaced
  // between the two is described as it was read.
  return ReadMoment{looked_up->commit_mark, *read_stamp, unsealed_head(*read_stamp)};
}

void set_read_moment_hook_for_test(ReadMomentHook hook) { moment_hook = hook; }

KeptRead find_kept_read(const std::filesystem::path& db_dir, std::string_view collection,
                        std::span<const std::string_view> fields, const ReadMoment& moment) {
  Kept& all = kept();
  std::lock_guard lock(all.mutex);
  const auto found = all.by_key.find(key_of(db_dir, collection));
  if (found == all.by_key.end()) return {};
  const auto entry = found->second;
  // A moment that differs in any member makes the whole entry stale, its reads for other fields
  // included.
  if (!(entry->moment == moment)) {
    all.drop(entry);
    return {};
  }
  all.entries.splice(all.entries.begin(), all.entries, entry);
  const std::string wanted = fields_key(fields);
  for (const auto& [key, read] : entry->reads) {
    // An exact match fills both members; a match of the text alone leaves `indexed` null.
    if (key == wanted) return {read, read};
  }
  return {nullptr, entry->reads.front().second};
}

void keep_read(const std::filesystem::path& db_dir, std::string_view collection,
               std::span<const std::string_view> fields, const ReadMoment& moment,
               std::shared_ptr<const CollectionText> read) {
  Kept& all = kept();
  std::lock_guard lock(all.mutex);
  if (all.budget == 0) return;
  std::string key = key_of(db_dir, collection);
  if (const auto found = all.by_key.find(key); found != all.by_key.end()) {
    const auto entry = found->second;
    // Compares the address of the text, not its content: only a read built on the very same buffer
    // may join the entry. With a 10 MiB text and a 2 MiB index kept, a second index of 3 MiB
    // brings the entry to 15 MiB, not 25.
    if (entry->moment == moment && entry->text.data() == read->text().data()) {
      // Measured before `read` is moved from on the next line.
      const std::size_t added = index_bytes(*read);
      entry->reads.emplace_back(fields_key(fields), std::move(read));
      entry->bytes += added;
      all.bytes += added;
      all.entries.splice(all.entries.begin(), all.entries, entry);
      all.keep_within_budget();
      return;
    }
    all.drop(entry);
  }
  Entry entry{key, moment, read->text(), {}, read->text().size() + index_bytes(*read)};
  // Checked before anything is pushed in: a read larger than the whole budget would otherwise
  // drive out every other entry and then itself.
  if (entry.bytes > all.budget) return;
  entry.reads.emplace_back(fields_key(fields), std::move(read));
  all.bytes += entry.bytes;
  all.entries.push_front(std::move(entry));
  all.by_key.emplace(std::move(key), all.entries.begin());
  all.keep_within_budget();
}

void keep_figure_entry(std::string key, std::shared_ptr<const void> figure, std::size_t bytes, FigureReads reads) {
  Kept& all = kept();
  std::lock_guard lock(all.mutex);
  if (all.budget == 0 || bytes > all.budget) return;
  // Dropping the old figure first takes its bytes off the total and frees the key, as emplace
  // below would not replace an existing one.
  if (const auto found = all.by_key.find(key); found != all.by_key.end()) all.drop(found->second);
  Entry entry{key, {}, {}, {}, bytes, std::move(figure), std::move(reads)};
  all.bytes += bytes;
  all.entries.push_front(std::move(entry));
  all.by_key.emplace(std::move(key), all.entries.begin());
  all.keep_within_budget();
}

std::optional<KeptFigureEntry> find_figure_entry(const std::string& key) {
  Kept& all = kept();
  std::lock_guard lock(all.mutex);
  const auto found = all.by_key.find(key);
  // Reads and figures share one map, so an entry without a figure counts as not found.
  if (found == all.by_key.end() || !found->second->figure) return std::nullopt;
  all.entries.splice(all.entries.begin(), all.entries, found->second);
  return KeptFigureEntry{found->second->figure, found->second->figure_reads};
}

void drop_figure_entry(const std::string& key) {
  Kept& all = kept();
  std::lock_guard lock(all.mutex);
  if (const auto found = all.by_key.find(key); found != all.by_key.end() && found->second->figure) all.drop(found->second);
}

std::size_t kept_reads_bytes() {
  Kept& all = kept();
  std::lock_guard lock(all.mutex);
  return all.bytes;
}

}  // namespace oak
