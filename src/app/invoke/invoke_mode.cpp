#include <iostream>

#include "app/modes.hpp"
#include "json/json_reader.hpp"
#include "lib/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "lib/startup.hpp"

namespace oak {

int run_invoke(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) {
    std::cerr << "usage: starlingoak invoke COMMAND [JSON-OBJECT]" << std::endl;
    return 2;
  }
  json::object arguments;
  if (args.size() == 2) {
    auto parsed = parse_json(args[1]);
    if (!parsed || !parsed->is_object()) {
      std::cerr << "invoke: the arguments must be one JSON object"
                << (parsed ? std::string() : ": " + parsed.error()) << std::endl;
      return 2;
    }
    arguments = std::move(parsed->get_object());
  }

  // One command and out: the background thread would never get to its first pass.
  auto runtime = setup_app(BackgroundSync::skip);
  if (!runtime) exit_startup_failure(runtime.error());

  Dispatcher dispatcher(command_table(), &(*runtime)->app, &(*runtime)->session);
  CommandReply reply = dispatcher.dispatch(args[0], arguments);
  if (!reply.resolved) {
    std::cerr << reply.text << std::endl;
    return 1;
  }
  std::cout << reply.text << std::endl;
  return 0;
}

}  // namespace oak
