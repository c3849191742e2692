// Document ids: 24 lower-case hex characters, new ones from the secure random
// source. Thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace oak {

// 12 random bytes as 24 lower-case hex characters. A failing random source
// ends the process: an id must never repeat.
std::string new_random_id();
// `count` such ids from one draw of the random source: for a batch of new
// documents, where a draw per id would cost more than the rest of the write.
std::vector<std::string> new_random_ids(std::size_t count);
// The id every device derives alike from `seed`: the first 12 bytes of its
// SHA-256 as 24 lower-case hex characters, shaped as an ObjectId. For a
// record that two devices may each make on their own and that must be one.
std::string derived_id(std::string_view seed);

}  // namespace oak
