// `starlingoak serve [--port N]`: the set-up step, then the pages and the
// command bridge on 127.0.0.1 until the process is stopped.
#include <charconv>
#include <iostream>
#include <optional>

#include "app/modes.hpp"
#include "app/serve/bridge_server.hpp"
#include "app/serve/bridge_token.hpp"
#include "lib/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "lib/startup.hpp"
#include "pages/page_table.hpp"
#include "store/kept_reads.hpp"

namespace oak {
namespace {

// The port of `--port N` (0 when absent), or nothing when the line is wrong.
std::optional<int> requested_port(const std::vector<std::string>& args) {
  if (args.empty()) return 0;
  if (args.size() != 2 || args[0] != "--port") return std::nullopt;
  int port = -1;
  const std::string& text = args[1];
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

int run_serve(const std::vector<std::string>& args) {
  const std::optional<int> port = requested_port(args);
  if (!port) {
    std::cerr << "usage: starlingoak serve [--port N]   (N from 0 to 65535; 0 picks a free port)" << std::endl;
    return 2;
  }

  // A long-running program keeps what it read while the files stay as read.
  keep_collection_reads(kept_reads_setting());
  auto runtime = setup_app(BackgroundSync::start);
  if (!runtime) exit_startup_failure(runtime.error());
  warn_when_key_does_not_open_folder((*runtime)->app);

  auto token = new_bridge_token();
  if (!token) exit_startup_failure(token.error());

  Dispatcher dispatcher(command_table(), &(*runtime)->app, &(*runtime)->session);
  BridgeServer server(embedded_pages(), dispatcher, std::move(token).value());
  auto bound = server.bind_loopback(*port);
  if (!bound) exit_startup_failure(bound.error());

  std::cout << "Starling Oak School is serving at http://127.0.0.1:" << *bound << "/" << std::endl;
  return server.run() ? 0 : 1;
}

}  // namespace oak
