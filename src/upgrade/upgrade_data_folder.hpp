// The upgrade: what this build does to data an earlier release or an earlier
// build left, so every page reads it by this build's rules. Each step is
// done once (a marker beside the store) or reads what the data holds, and a
// step that cannot run is reported and the rest go on (its files stay as
// they were, and the next start tries again). The next release's steps go
// here too.
#pragma once

#include "core/app_state.hpp"

namespace oak {

// Runs every step over the data folder; called once by start-up. Under a key
// that does not open the folder nothing is tried: nothing could be read, and
// the key's own text is the one to see.
void upgrade_data_folder(const AppState& app);

}  // namespace oak
