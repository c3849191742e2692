#include "store/figure_versions.hpp"

#include <algorithm>
#include <optional>

#include "store/change_versions.hpp"

namespace oak {

std::uint64_t edit_version(const json::value& copy) {
  const std::uint64_t version = record_version(copy);
  const std::optional<std::uint64_t> figures = count_member(copy, kFiguresVersionKey);
  if (!figures || *figures > version) return version;
  // An edit version above the figures write's own is no edit this copy saw.
  const std::uint64_t edit_then = std::min(count_member(copy, kEditVersionKey).value_or(*figures), *figures);
  // Each edit since the figures write raised the version by one: the
  // writes of figures before it count for no edit.
  return edit_then + (version - *figures);
}

void mark_figures_rewrite(json::object& rewritten, std::uint64_t previous, std::uint64_t edit) {
  rewritten[kFiguresVersionKey] = static_cast<std::int64_t>(version_after(previous));
  rewritten[kEditVersionKey] = static_cast<std::int64_t>(edit);
}

}  // namespace oak
