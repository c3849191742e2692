// The process entry: picks the way in from the command line.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "app/launch/window_handover.hpp"
#include "app/modes.hpp"
#include "json/json_writer.hpp"
#include "lib/command_manifest.hpp"

namespace {

void print_usage() {
  std::cerr << "usage:\n"
               "  starlingoak                      open the desktop window (browser mode without a display)\n"
               "  starlingoak serve [--port N]     serve the pages on 127.0.0.1\n"
               "  starlingoak invoke COMMAND [JSON] run one command and print its answer\n"
               "                                   (JSON \"-\" reads the arguments from standard input)\n"
               "  starlingoak commands             print the command manifest as JSON\n"
               "  starlingoak command-client       print the pages' generated command types\n";
}

}  // namespace

// Without arguments the window is tried first and serving the pages is the fallback; otherwise the
// first argument picks the mode. An unknown mode falls through to the usage text and exit code 2.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    if (!oak::window_available()) return oak::run_serve({});
    // A window that cannot start still leaves the program usable in the browser.
    std::cerr << oak::hand_over_to_window() << "; serving the pages instead" << std::endl;
    return oak::run_serve({});
  }
  const std::string mode = args.front();
  // mode has to be a copy, because this erase moves the next argument into the front slot. For
  // "serve --port 80", run_serve then receives only "--port" and "80".
  args.erase(args.begin());
  if (mode == "invoke") return oak::run_invoke(args);
  if (mode == "serve") return oak::run_serve(args);
  if (mode == "window") {
    std::cerr << oak::hand_over_to_window() << std::endl;
    // Unlike a start without arguments, this mode does not go on to serve the pages; 101 keeps its
    // exit code distinct from the 2 of a usage error.
    return 101;
  }
  if (mode == "commands") {
    std::cout << oak::to_pretty_json(oak::command_manifest(oak::command_table())) << std::endl;
    return 0;
  }
  if (mode == "command-client") {
    std::cout << oak::command_client_typescript(oak::command_table());
    return 0;
  }
  print_usage();
  return 2;
}
