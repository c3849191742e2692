#include "store/figure_versions.hpp"

#include <algorithm>

#include "store/change_versions.hpp"

namespace oak {

std::uint64_t edit_version(const json::value& copy) {
  const std::uint64_t version = record_version(copy);
  if (count_member(copy, kFiguresVersionKey) != version) return version;
  // An edit version above the copy's own is no edit this copy saw.
  return std::min(count_member(copy, kEditVersionKey).value_or(version), version);
}

void mark_figures_rewrite(json::object& rewritten, std::uint64_t previous, std::uint64_t edit) {
  rewritten[kFiguresVersionKey] = static_cast<std::int64_t>(version_after(previous));
  rewritten[kEditVersionKey] = static_cast<std::int64_t>(edit);
}

}  // namespace oak
