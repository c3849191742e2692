// Background synchronisation: one pass runs a "full" run for
// each organisation whose stored settings have mode "hybrid", `autoSync` and
// `backgroundSync`, and gives the wait after it. Registered with
// set_background_pass at start-up by the database service.
#pragma once

#include <chrono>
#include <filesystem>

#include "json/json.hpp"

namespace oak {

// The wait after a pass for these stored settings: the first document with
// mode "hybrid" and backgroundSync true gives syncIntervalSeconds less 60
// (0 below 60) when that is a JSON integer of 0 or more; otherwise 240 s.
std::chrono::seconds background_wait_after_pass(const json::array& settings);

// One pass: nothing while a run is in progress; else the qualifying
// organisations' runs one after the other. Gives the wait after the pass.
std::chrono::seconds background_sync_pass(const std::filesystem::path& data_root);

}  // namespace oak
