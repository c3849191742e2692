// `serve` started by a benchmark on a data folder, called through its bridge
// as a page calls it, and stopped at the end.
#pragma once

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/spawned_program.hpp"
#include "json/json_reader.hpp"

namespace oak::bench {

// `serve` on a port of its own over `data_root`, stopped when this ends.
class ServeProcess {
 public:
  explicit ServeProcess(const std::filesystem::path& data_root) {
    ::setenv("OAK_DATA_DIR", data_root.c_str(), 1);
    ::setenv("LOCAL_DB_ENCRYPTION_KEY", std::string(64, 'c').c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    serve_ = spawn_program({OAK_APP_BINARY, "serve", "--port", "0"});
    std::string line;
    for (char c; line.find('\n') == std::string::npos && ::read(serve_.out_fd, &c, 1) == 1;) line += c;
    const std::size_t colon = line.rfind(':');
    if (colon == std::string::npos) std::abort();
    port_ = std::stoi(line.substr(colon + 1));
  }
  ~ServeProcess() {
    ::kill(serve_.pid, SIGTERM);
    ::waitpid(serve_.pid, nullptr, 0);
    ::close(serve_.out_fd);
  }

  // One bridge call's answer value; ends the run on anything else.
  json::value call(const std::string& command, const std::string& args_json) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(600);
    if (token_.empty()) {
      const auto page = client.Get("/");
      const std::string marker = "name=\"oak-bridge-token\" content=\"";
      const std::size_t at = page ? page->body.find(marker) : std::string::npos;
      if (at == std::string::npos) std::abort();
      token_ = page->body.substr(at + marker.size(), 64);
    }
    const std::string origin = "http://127.0.0.1:" + std::to_string(port_);
    const auto reply = client.Post("/__oak/invoke", {{"X-Oak-Token", token_}, {"Origin", origin}},
                                   R"({"command":")" + command + R"(","args":)" + args_json + "}", "application/json");
    if (!reply) std::abort();
    auto answer = parse_json(reply->body);
    if (!answer || answer->at("resolved") != true) std::abort();
    return answer->at("value");
  }

  // The process's VmRSS or VmHWM, in bytes.
  double memory(std::string_view field) const {
    std::ifstream status("/proc/" + std::to_string(serve_.pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with(field)) return std::stod(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
  }

 private:
  SpawnedProgram serve_;  // its output stays open: `serve` may print more
  int port_ = 0;
  std::string token_;
};

}  // namespace oak::bench
