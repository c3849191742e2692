// The academic side's rows in one area: subjects and structure, exams and
// results, the timetable and learning items. Their folders sit side by side
// and may not include each other, so they are put together here.
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> academic_commands();

}  // namespace oak
