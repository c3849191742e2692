// The three ways into the program. Each runs the setup step, then hands calls
// to the one dispatcher.
#pragma once

#include <string>
#include <vector>

namespace oak {

// `invoke COMMAND [JSON-OBJECT]`: one command on the data folder; prints the
// answer and gives 0, or prints the rejection on standard error and gives 1.
int run_invoke(const std::vector<std::string>& args);

// `serve [--port N]`: the pages and the command bridge on 127.0.0.1.
int run_serve(const std::vector<std::string>& args);

// The desktop window; returns when it closes. Only `starlingoak-window`
// links it (see app/launch/window_handover.hpp).
int run_window();

}  // namespace oak
