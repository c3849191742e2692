// The synchronisation tests' remote database: the project's FerretDB test
// server (tools/mongo_test_server, built by scripts/setup.sh), started on
// 127.0.0.1 on a free port with a temporary folder, waited for until it
// answers a ping, and stopped by its process id.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "sync/engine/remote_client.hpp"

// Runs a server process for as long as one object lives. The constructor makes a temporary folder
// and calls start(), which retries spawn() until a client's ping succeeds; the destructor stops
// the process before removing the folder. A pid_ above zero means a child that is still to be
// stopped and reaped, and stop() and running() both go by it. A test may call stop() and then
// start() to restart the server, but must then read uri() or port() again, since each spawn picks
// a new port.
extern char** environ;

namespace oak::testing {

#ifndef OAK_MONGO_TEST_SERVER
#define OAK_MONGO_TEST_SERVER ""
#endif

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads back. The
// socket is closed before returning, so the port is not reserved.
inline int free_loopback_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class MongoTestServer {
 public:
  MongoTestServer() {
    // Shared by all instances in the process; with the process id it gives each server its own
    // folder name.
    static int counter = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("oak-mongo-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder_);
    start();
  }
  ~MongoTestServer() {
    stop();
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // A copy would hold the same pid_ and folder_, and both destructors would act on them.
  MongoTestServer(const MongoTestServer&) = delete;
  MongoTestServer& operator=(const MongoTestServer&) = delete;

  // mongodb://127.0.0.1:PORT/
  std::string uri() const { return "mongodb://127.0.0.1:" + std::to_string(port_) + "/"; }
  int port() const { return port_; }
  bool running() const { return pid_ > 0; }

  // Starts the server on a free port; a port taken between the pick and the
  // server's bind makes it exit, and another port is tried.
  void start() {
    const std::string binary = OAK_MONGO_TEST_SERVER;
    if (binary.empty() || !std::filesystem::exists(binary)) {
      throw std::runtime_error("the FerretDB test server is not built (" + binary +
                               "): run scripts/setup.sh, which builds it with Go 1.26 or later");
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (spawn(binary)) return;
    }
    throw std::runtime_error("the FerretDB test server did not answer a ping within 60 seconds");
  }

  // Waits for the child to end, so it is reaped and no longer writing when the folder goes. A
  // second call does nothing.
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  bool spawn(const std::string& binary) {
    port_ = free_loopback_port();
    const std::string address = "127.0.0.1:" + std::to_string(port_);
    // Named by port, so a restart on another port begins with a new data folder.
    const std::string data = (folder_ / ("data-" + std::to_string(port_))).string();
    std::filesystem::create_directories(data);
    const std::string log = (folder_ / "server.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams open the same log separately; O_APPEND keeps them, and later attempts, from
    // overwriting each other.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const char* argv[] = {binary.c_str(), address.c_str(), data.c_str(), nullptr};
    const int spawned =
        posix_spawn(&pid_, binary.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start the FerretDB test server");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      // WNOHANG returns at once while the child runs. An exited child is reaped here, so pid_ is
      // cleared to keep stop() from signalling that id.
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {  // it exited: the port was taken
        pid_ = -1;
        return false;
      }
      // Short timeouts bring the loop back quickly to the exit check and the deadline.
      RemoteOptions options{.uri = uri(), .server_selection_timeout_ms = 300, .connect_timeout_ms = 300};
      if (auto client = RemoteClient::open(options); client && (*client)->ping()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Ends the silent child before start() tries again.
    stop();
    return false;
  }

  std::filesystem::path folder_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace oak::testing
