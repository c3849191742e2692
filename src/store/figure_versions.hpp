// Some records hold figures that other records decide (an invoice's paid
// amount and status are its pupil's account's), and every device makes them
// again after each change and each pull. A write that only makes them again
// is no edit: between two runs it must not outrank an edit another device
// made of the same record, or the edit is lost when the run keeps one copy.
//
// Such a write stamps `figuresVersion`, the version the store gives it, and
// `editVersion`, the edit version of the copy it rewrote. Any other change
// raises the version past `figuresVersion`, and that copy's edit version is
// then one more for each such change: so the edit version counts the edits
// alone, however many writes of figures came between them. Both members are
// the program's: no caller sets them.
// Thread-safe: pure functions.
#pragma once

#include <cstdint>
#include <string_view>

#include "json/json.hpp"

namespace oak {

inline constexpr std::string_view kEditVersionKey = "editVersion";
inline constexpr std::string_view kFiguresVersionKey = "figuresVersion";

// The version of `copy`'s last edit: its `editVersion` when its last write
// only made its figures again, that and one for each edit since, else its
// version.
std::uint64_t edit_version(const json::value& copy);

// Marks `rewritten`, a copy whose figures alone are being written again, as
// such a write: `edit` is the edit version of the copy it was made from,
// `previous` that copy's version (the store gives the write one more).
void mark_figures_rewrite(json::object& rewritten, std::uint64_t previous, std::uint64_t edit);

}  // namespace oak
