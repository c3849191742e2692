// New document ids: 24 lower-case hex characters from the secure random
// source. Thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace oak {

// 12 random bytes as 24 lower-case hex characters. A failing random source
// ends the process: an id must never repeat.
std::string new_random_id();
// `count` such ids from one draw of the random source: for a batch of new
// documents, where a draw per id would cost more than the rest of the write.
std::vector<std::string> new_random_ids(std::size_t count);

}  // namespace oak
