/*
 * Answers a figure from memory while the minute and the moments of the collections it read still
 * match, and otherwise records those reads while the figure is worked out again. Each thread has a
 * chain of open notings, innermost first, which the store's readers report to through
 * note_figure_read. The order is kept(), start_noting(), the work, then keep().
 */
#include "store/kept_figures.hpp"

#include <utility>

#include "store/collection_names.hpp"
#include "store/commit_scope.hpp"

namespace oak {

struct FigureKeeper::Noting {
  std::filesystem::path db_dir;
  FigureReads reads;
  bool keepable = true;
  Noting* outer = nullptr;
};

namespace {

constexpr std::int64_t kMinuteMs = 60'000;

thread_local FigureKeeper::Noting* noting_now = nullptr;

// Rounds down below zero too: -1 falls in minute -1, where plain division would put it in minute 0
// with 59,999.
std::int64_t minute_of(std::int64_t ms) { return ms >= 0 ? ms / kMinuteMs : (ms - kMinuteMs + 1) / kMinuteMs; }

}  // namespace

FigureKeeper::FigureKeeper(const std::filesystem::path& db_dir, std::string_view key, std::int64_t now_ms)
    : db_dir_(db_dir), minute_(minute_of(now_ms)) {
  // Kept only where reads are.
  active_ = reads_kept();
  key_ = "figure\n" + db_dir.string() + '\n' + std::string(key);
}

FigureKeeper::~FigureKeeper() {
  // Unlinks a noting that keep() never ended, as when the work failed; noting_now would otherwise
  // point at freed memory.
  if (noting_ && noting_now == noting_.get()) noting_now = noting_->outer;
}

std::shared_ptr<const void> FigureKeeper::kept() {
  if (!active_) return nullptr;
  std::optional<KeptFigureEntry> entry = find_figure_entry(key_);
  if (!entry) return nullptr;
  if (entry->reads.minute != minute_) {
    drop_figure_entry(key_);
    return nullptr;
  }
  // Inside a change: of one moment as its reads are, and never past what it
  // staged of the collections read.
  CommitScope* scope = CommitScope::current(db_dir_);
  if (scope != nullptr && !scope->before_read()) return nullptr;
  for (const auto& [collection, moment] : entry->reads.files) {
    // The entry is not dropped here: it may still hold for reads outside this change.
    if (scope != nullptr && (scope->staged(collection) != nullptr || scope->staged_text(collection))) return nullptr;
    const std::optional<ReadMoment> now = read_moment_now(db_dir_, db_dir_ / local_collection_file_name(collection));
    if (!now || !(*now == moment) || now->unsealed) {
      drop_figure_entry(key_);
      return nullptr;
    }
  }
  return entry->figure;
}

void FigureKeeper::start_noting() {
  if (!active_) return;
  noting_ = std::make_unique<Noting>();
  noting_->db_dir = db_dir_;
  noting_->reads.minute = minute_;
  noting_->outer = noting_now;
  noting_now = noting_.get();
}

void FigureKeeper::keep(std::shared_ptr<const void> figure, std::size_t bytes) {
  if (!noting_) return;
  // Unlinked before the checks, so an early return leaves no noting open.
  if (noting_now == noting_.get()) noting_now = noting_->outer;
  Noting noted = std::move(*noting_);
  noting_.reset();
  // Without a noted read, kept() would have no file to compare.
  if (!noted.keepable || noted.reads.files.empty()) return;
  // One committed moment: every read under the same commit mark.
  for (const auto& [collection, moment] : noted.reads.files) {
    if (moment.commit_mark != noted.reads.files.front().second.commit_mark) return;
  }
  keep_figure_entry(key_, std::move(figure), bytes + key_.size(), std::move(noted.reads));
}

void note_figure_read(const std::filesystem::path& db_dir, std::string_view collection,
                      const std::optional<ReadMoment>& moment) {
  // A read made for an inner figure also counts for the figures around it.
  for (FigureKeeper::Noting* noting = noting_now; noting != nullptr; noting = noting->outer) {
    if (noting->db_dir != db_dir || !moment || moment->unsealed) {
      // Stays false for the rest of this noting, since one read that cannot be compared later
      // spoils the figure.
      noting->keepable = false;
      continue;
    }
    noting->reads.files.emplace_back(std::string(collection), *moment);
  }
}

bool noting_figure_reads() { return noting_now != nullptr; }

}  // namespace oak
