// The HTTP library's server with each request's head read first and judged on
// its bytes (is_well_formed_head): a malformed head is answered 400 and the
// connection closed, before the library parses it and before a byte of the
// body is read; a well-formed one goes on to the library as it came. A
// connection otherwise runs as the library runs it: up to the keep-alive
// count of requests, each read and written within the server's time-outs,
// until a handler answers a request without reading its body
// (close_after_answer): the connection then ends after that answer, so the
// unread body is never read as the next request.
// Thread-safe as the library's server.
#pragma once

#include <httplib.h>

namespace oak {

class StrictHttpServer : public httplib::Server {
 public:
  // For a handler in the connection's thread that answers before the body is
  // read: the answer says "Connection: close" and the connection ends after it.
  static void close_after_answer(const httplib::Request& req);

 private:
  bool process_and_close_socket(socket_t sock) override;
};

}  // namespace oak
