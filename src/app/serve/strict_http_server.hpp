// The HTTP library's server with each request's head read first and judged on
// its bytes (is_well_formed_head): a malformed head is answered 400 and the
// connection closed, before the library parses it and before a byte of the
// body is read; a well-formed one goes on to the library as it came. A
// connection otherwise runs as the library runs it: up to the keep-alive
// count of requests, each read and written within the server's time-outs,
// until an answer of status 400 or above (a refusal, the library's own or a
// handler's): that answer says "Connection: close" and the connection ends
// after it, so a body left unread is never read as the next request. (The
// server's error handler does it: a user sets no other.) Thread-safe as the
// library's server.
#pragma once

#include <httplib.h>

namespace oak {

class StrictHttpServer : public httplib::Server {
 public:
  StrictHttpServer();

 private:
  bool process_and_close_socket(socket_t sock) override;
};

}  // namespace oak
