// Calls of the built program as a script or the pages make them: `invoke`
// as a process per call, and `serve` started once with its launch's token,
// both on a data folder of the test's own.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>

#include "app/program_process.hpp"
#include "json/json_reader.hpp"

namespace oak::testing {

namespace fs = std::filesystem;

class ProgramCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("oak-program-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    env_ = {{"OAK_DATA_DIR", (base_ / "data").string()}, {"LOCAL_DB_ENCRYPTION_KEY", std::string(64, 'a')}};
  }
  void TearDown() override {
    stop_serve();
    fs::remove_all(base_);
  }

  // Ends `serve`; gives what it wrote on standard error.
  std::string stop_serve() {
    if (serve_.pid <= 0) return {};
    ::kill(serve_.pid, SIGTERM);
    ::waitpid(serve_.pid, nullptr, 0);
    ::close(serve_.out_fd);
    const std::string err = read_all(serve_.err_fd);
    serve_ = {};
    return err;
  }

  // The answer of `invoke`, parsed; null when the call was rejected.
  json::value invoke(const std::string& command, const std::string& args) {
    const Finished run = run_program({"invoke", command, args}, env_);
    if (run.exit_code != 0) return json::value(run.err);
    auto parsed = parse_json(run.out);
    return parsed ? *parsed : json::value(run.out);
  }

  // Starts `serve` on the data folder and takes the launch's token.
  void start_serve() {
    serve_ = start_program({"serve", "--port", "0"}, env_);
    std::string line;
    for (char c; line.find('\n') == std::string::npos && ::read(serve_.out_fd, &c, 1) == 1;) line += c;
    const std::string prefix = "Starling Oak School is serving at http://127.0.0.1:";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    port_ = std::stoi(line.substr(prefix.size()));
    const std::string page = http("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                                  "\r\nConnection: close\r\n\r\n");
    const std::string mark = "name=\"oak-bridge-token\" content=\"";
    const std::size_t at = page.find(mark);
    ASSERT_NE(at, std::string::npos);
    token_ = page.substr(at + mark.size(), page.find('"', at + mark.size()) - at - mark.size());
  }

  std::string http(const std::string& request) const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string response;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) response.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return response;
  }

  // The answer of a call to `serve`, parsed; the error text when rejected.
  json::value served(const std::string& command, const std::string& args) const {
    const std::string body = R"({"command":")" + command + R"(","args":)" + args + "}";
    const std::string response =
        http("POST /__oak/invoke HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\nX-Oak-Token: " +
             token_ + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
             "\r\nConnection: close\r\n\r\n" + body);
    const std::size_t start = response.find("\r\n\r\n");
    auto reply = parse_json(start == std::string::npos ? "" : response.substr(start + 4));
    if (!reply || !reply->is_object()) return json::value(response);
    if (reply->at("resolved") != true) return reply->at("error");
    auto value = reply->at("value").is_string() ? parse_json(reply->at("value").as_string()) : reply->at("value");
    return value ? *value : json::value(nullptr);
  }

  fs::path base_;
  EnvChanges env_;
  Child serve_;
  int port_ = 0;
  std::string token_;
};

}  // namespace oak::testing
