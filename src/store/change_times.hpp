// The time of a record's last change, for a record that keeps no `updatedAt`
// (a pupil's register mark): a member of the program's own, stamped by each
// change, which the synchronisation reads as the copy's time, so of two
// devices' changes of one record at equal versions the later wins.
#pragma once

#include <string_view>

namespace oak {

inline constexpr std::string_view kChangedAtKey = "changedAt";

}  // namespace oak
