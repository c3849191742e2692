// Every command the pages call, built or still to come, in name order. The
// generated page client types the built ones and lists the rest as pending,
// so building a command turns its calls typed. Read-only; thread-safe.
#pragma once

#include <span>
#include <string_view>

namespace oak {

std::span<const std::string_view> planned_command_names();

}  // namespace oak
