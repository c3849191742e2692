// The HTTP library's server with each request's head read first and judged on
// its bytes (is_well_formed_head): a malformed head is answered 400 and the
// connection closed, before the library parses it and before a byte of the
// body is read; a well-formed one goes on to the library as it came. A
// connection otherwise runs as the library runs it: up to the keep-alive
// count of requests, each read and written within the server's time-outs.
// Thread-safe as the library's server.
#pragma once

#include <httplib.h>

namespace oak {

class StrictHttpServer : public httplib::Server {
 private:
  bool process_and_close_socket(socket_t sock) override;
};

}  // namespace oak
