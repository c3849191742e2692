// The HTTP way in: the embedded pages and the command bridge on 127.0.0.1.
// Accepts a request only when its Host (and its Origin, when sent) is the
// loopback address it listens on, which keeps other sites in the same browser
// and DNS-rebinding pages out; a bridge call must also carry the per-launch
// token. All of it is decided from the headers, before the body is read, and a
// call's body is capped; a head HTTP/1.1 calls malformed (a folded line, a
// space before a colon, a second Host, Origin, token or Content-Length, a
// Content-Length not of digits alone) is answered 400 first. Every call goes to the one dispatcher, which runs
// them one at a time. Each connection has a thread of its own (up to
// kMaxConnections), and connections that stay silent are closed after a few
// seconds, so slow or idle clients cannot hold up the page.
// Pages go out as stored (Brotli) to clients that accept it, otherwise
// decompressed once and kept.
// run() blocks; stop() may be called from any thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "base/result.hpp"
#include "lib/dispatcher.hpp"
#include "pages/page_table.hpp"

namespace oak {

class BridgeServer {
 public:
  // The largest bridge call body taken (a store import carries a whole school);
  // a larger one is refused with 413 before it is read.
  static constexpr std::size_t kMaxCallBytes = 256u << 20;
  static constexpr std::size_t kMaxConnections = 512;
  // How long a connection may stay silent: within a request, and between two.
  static constexpr int kReadTimeoutSeconds = 5;
  static constexpr int kKeepAliveSeconds = 5;

  BridgeServer(const PageTable& pages, Dispatcher& dispatcher, std::string token);
  ~BridgeServer();
  BridgeServer(const BridgeServer&) = delete;
  BridgeServer& operator=(const BridgeServer&) = delete;

  // Binds 127.0.0.1:`port` (0 picks a free port). Gives the bound port, or
  // "cannot listen on 127.0.0.1:PORT".
  Result<int> bind_loopback(int port);

  // Serves until stop(); gives false when the server could not run.
  bool run();
  bool is_running() const;
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace oak
