// Figures a long-running program keeps beside its reads (`serve` and the
// window, whose pages ask for the dashboard and the balances again and
// again): a figure worked out from the store answers again from memory while
// every collection it read is the file it read, by the kept reads' rule
// (store/kept_reads.hpp: the same commit mark and the same stamp of each
// file), and within the same minute of the clock it was worked out for (a
// figure of today or of the term follows the clock). Never kept: a figure
// worked out from a read whose moment cannot be told (what a change staged, a
// read that failed, a bare array of an older installation); never answered
// from memory inside a change that staged a collection it read. Where reads are
// not kept (a process of one command) the figure is worked out each time.
// Kept figures count in the kept reads' budget. Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "store/kept_reads.hpp"

namespace oak {

// One figure's keeping: what is kept under `key` (naming the figure and all
// it is asked with, the organisation among them) for the minute of `now_ms`,
// and the reads of this thread noted while the figure is worked out.
class FigureKeeper {
 public:
  FigureKeeper(const std::filesystem::path& db_dir, std::string_view key, std::int64_t now_ms);
  ~FigureKeeper();
  FigureKeeper(const FigureKeeper&) = delete;
  FigureKeeper& operator=(const FigureKeeper&) = delete;

  // The kept figure, while every file it read is unchanged; else null.
  std::shared_ptr<const void> kept();
  // Notes this thread's collection reads from now until keep().
  void start_noting();
  // Keeps `figure` (about `bytes` of memory) when every read noted could be
  // told, all at one commit mark. A figure that reads the clock itself is
  // given the time it is asked at: its minute is over before it could be
  // asked for again at a later one.
  void keep(std::shared_ptr<const void> figure, std::size_t bytes);

  struct Noting;

 private:
  std::filesystem::path db_dir_;
  std::string key_;
  std::int64_t minute_;
  bool active_;
  std::unique_ptr<Noting> noting_;
};

// What a figure of a few members is counted as holding.
inline constexpr std::size_t kSmallFigureBytes = 4096;

// `work()`'s figure, kept by a FigureKeeper; `bytes_of` tells its size.
template <class Figure, class Work, class BytesOf>
Result<Figure> kept_figure(const std::filesystem::path& db_dir, std::string_view key, std::int64_t now_ms,
                           BytesOf&& bytes_of, Work&& work) {
  FigureKeeper keeper(db_dir, key, now_ms);
  if (std::shared_ptr<const void> found = keeper.kept()) return *static_cast<const Figure*>(found.get());
  keeper.start_noting();
  Result<Figure> figure = work();
  if (figure) keeper.keep(std::make_shared<const Figure>(*figure), bytes_of(*figure));
  return figure;
}

// For the store's readers: this thread read `collection` of `db_dir` at
// `moment` (none: it cannot be told, or the read failed or was staged).
void note_figure_read(const std::filesystem::path& db_dir, std::string_view collection,
                      const std::optional<ReadMoment>& moment);
// Whether this thread notes its reads now (a reader takes a moment only then).
bool noting_figure_reads();

}  // namespace oak
