// The HTTP way in: the embedded pages and the command bridge on 127.0.0.1.
// Accepts a request only when its Host (and its Origin, when sent) is the
// loopback address it listens on, which keeps other sites in the same browser
// and DNS-rebinding pages out; a bridge call must also carry the per-launch
// token. Every call goes to the one dispatcher, which runs them one at a time.
// run() blocks; stop() may be called from any thread.
#pragma once

#include <memory>
#include <string>

#include "base/result.hpp"
#include "lib/dispatcher.hpp"
#include "pages/page_table.hpp"

namespace oak {

class BridgeServer {
 public:
  BridgeServer(const PageTable& pages, Dispatcher& dispatcher, std::string token);
  ~BridgeServer();
  BridgeServer(const BridgeServer&) = delete;
  BridgeServer& operator=(const BridgeServer&) = delete;

  // Binds 127.0.0.1:`port` (0 picks a free port). Gives the bound port, or
  // "cannot listen on 127.0.0.1:PORT".
  Result<int> bind_loopback(int port);

  // Serves until stop(); gives false when the server could not run.
  bool run();
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace oak
