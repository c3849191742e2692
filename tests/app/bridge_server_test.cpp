// The HTTP bridge, started in this process on a free loopback port.
#include "app/serve/bridge_server.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "app/serve/bridge_token.hpp"
#include "app/serve/content_coding.hpp"
#include "app/serve/request_head.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"
#include "lib/command_table.hpp"
#include "support/fake_page_table.hpp"

namespace oak {
namespace {

// Drives the HTTP bridge over real sockets: the fixture starts a server on its own thread, and
// tests reach it through an HTTP client or, where the exact bytes matter, through RawConnection. A
// call passes checks on its head, its Host and Origin, the token and the stated length before its
// body is read and handed to the dispatcher. Refusals at that stage are plain HTTP errors, while a
// refusal by the dispatcher is a 200 reply with resolved set to false. The last tests check the
// helpers for heads, tokens and content codings without a server.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
constexpr const char* kHealthCall = R"({"command":"health_check","args":{}})";

// A bare client connection, for requests the HTTP client would not send as
// they are: headers alone, a body that never comes.
class RawConnection {
 public:
  // A failed connect is kept in connected_ and does not throw, so the test decides whether it
  // matters. Port and address go in as network byte order, as the socket calls expect.
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A generous bound: an answer that takes longer counts as none.
    timeval limit{30, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  // A copy would close the same descriptor a second time, perhaps after the system had given its
  // number to another connection.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  // The result is dropped on purpose, and the negation keeps the compiler from warning about it,
  // which a plain cast to void may not do. A request that did not get through shows up as a
  // missing status line.
  void send(const std::string& bytes) { (void)!::write(fd_, bytes.data(), bytes.size()); }
  // The answer's status line, or "" when none came within the bound.
  std::string status_line() {
    std::string line;
    // Reads one byte at a time so that nothing after the line is consumed: a test can read the
    // first status line here and the rest with until_closed().
    for (char c; line.find("\r\n") == std::string::npos && ::read(fd_, &c, 1) == 1;) line += c;
    return line.substr(0, line.find("\r\n"));
  }
  // Every byte the server sends until it closes (or the bound passes).
  std::string until_closed() {
    std::string bytes;
    char buffer[4096];
    // Zero means that the server closed, and a negative result means that the time limit passed or
    // the read failed. Either way the bytes so far are returned.
    for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
  }

 private:
  int fd_;
  bool connected_ = false;
};

class BridgeServerTest : public ::testing::Test {
 protected:
  // Port 0 lets the system choose a free port, which bind_loopback hands back. Binding comes
  // before the thread starts, so the port is known to the tests, and run() gets its own thread
  // because it blocks while the server works.
  void SetUp() override {
    app_.data_root = std::filesystem::temp_directory_path() / "oak-bridge-server-test";
    auto bound = server_.bind_loopback(0);
    ASSERT_TRUE(bound) << bound.error();
    port_ = *bound;
    thread_ = std::thread([this] { server_.run(); });
    // stop() only reaches a server that has started running.
    for (int waited = 0; !server_.is_running() && waited < 5000; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(server_.is_running());
  }
  void TearDown() override {
    // Stopping has to come before joining, or the join would wait for a run() that does not
    // return. If binding failed, no thread was started, which the joinable check allows for.
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  httplib::Client client() {
    httplib::Client c("127.0.0.1", port_);
    c.set_connection_timeout(5);
    return c;
  }
  // An origin is scheme, host and port without a closing slash. Tests compose it into headers, so
  // the form has to match what a browser sends.
  std::string our_origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Ends with its line break, so the raw requests can join header lines without adding one.
  std::string host_line() const { return "Host: 127.0.0.1:" + std::to_string(port_) + "\r\n"; }

  // Only the given headers are passed on; a Host that is not among them is filled in by the client
  // with the address it connects to. Cases can thus leave Host out or replace it.
  httplib::Result call(const httplib::Headers& headers, const std::string& body = kHealthCall) {
    return client().Post("/__oak/invoke", headers, body, "application/json");
  }

  // Members are built from top to bottom and destroyed in reverse, and the later ones depend on
  // the earlier: the dispatcher keeps pointers to the app and session state, and the server is
  // made from the page table and the dispatcher. Keep this order when adding members.
  testing::FakePageTable pages_{{
      {"/index.html", "<!doctype html><html><head><title>Start</title></head><body></body></html>"},
      {"/dashboard/index.html", "<html><head>\n<title>Dashboard</title></head></html>"},
      {"/assets/app.js", "console.log('app');"},
  }};
  AppState app_;
  SessionState session_;
  Dispatcher dispatcher_{command_table(), &app_, &session_};
  BridgeServer server_{pages_.table(), dispatcher_, kToken};
  std::thread thread_;
  int port_ = 0;
};

TEST_F(BridgeServerTest, AnswersAGoodCall) {
  auto res = call({{"X-Oak-Token", kToken}, {"Origin", our_origin()}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, R"({"resolved":true,"value":{"ok":true,"version":"0.1.0","backend":"webkitgtk"}})");

  // Both loopback names are accepted, each with the port the server is bound to. Host and Origin
  // are changed together here, as a page opened under localhost would send them.
  auto via_localhost = call({{"X-Oak-Token", kToken},
                             {"Host", "localhost:" + std::to_string(port_)},
                             {"Origin", "http://localhost:" + std::to_string(port_)}});
  ASSERT_TRUE(via_localhost);
  EXPECT_EQ(via_localhost->status, 200);
}

// The status tells two failures apart: a readable call to an unknown command is a 200 with an
// unresolved reply, while a call that cannot be read is a 400. Both bodies have the same shape, so
// the page needs one reader for them.
TEST_F(BridgeServerTest, RejectionsArriveAsUnresolvedReplies) {
  auto unknown = call({{"X-Oak-Token", kToken}}, R"({"command":"no_such_cmd","args":{}})");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 200);
  EXPECT_EQ(unknown->body, R"({"resolved":false,"error":"Command no_such_cmd not found"})");

  auto malformed = call({{"X-Oak-Token", kToken}}, R"({"args":{}})");
  ASSERT_TRUE(malformed);
  EXPECT_EQ(malformed->status, 400);
  EXPECT_EQ(malformed->body, R"({"resolved":false,"error":"the bridge call needs a `command` text"})");
}

TEST_F(BridgeServerTest, RefusesCallsWithoutTheTokenOrFromAnotherAddress) {
  const std::string port = std::to_string(port_);
  // As long as the real token, so the refusal has to come from the content and not from the
  // length.
  const std::string wrong_token(64, 'f');
  // The first four rows fail on the token. The rest carry the right one, so each can be refused
  // just for its Origin or Host: another name, port or scheme, the origin "null", a Host without a
  // port, or the wildcard address.
  const httplib::Headers refused[] = {
      {},
      {{"X-Oak-Token", ""}},
      {{"X-Oak-Token", wrong_token}},
      {{"X-Oak-Token", std::string(kToken).substr(0, 63)}},
      {{"X-Oak-Token", kToken}, {"Origin", "http://evil.example"}},
      {{"X-Oak-Token", kToken}, {"Origin", "http://127.0.0.1:1"}},
      {{"X-Oak-Token", kToken}, {"Origin", "https://127.0.0.1:" + port}},
      {{"X-Oak-Token", kToken}, {"Origin", "null"}},
      {{"X-Oak-Token", kToken}, {"Host", "evil.example:" + port}},
      {{"X-Oak-Token", kToken}, {"Host", "127.0.0.1"}},
      {{"X-Oak-Token", kToken}, {"Host", "0.0.0.0:" + port}},
  };
  for (const auto& headers : refused) {
    auto res = call(headers);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
    // The refusal must not look like a bridge reply, or the page could take it for a command's
    // answer.
    EXPECT_EQ(res->body.find("resolved"), std::string::npos);
  }
}

// The connection still goes to the loopback address; just the Host header names another site, as
// happens when a foreign name is made to resolve to this machine. Every page carries the token, so
// the check covers pages as well as calls.
TEST_F(BridgeServerTest, PagesAreRefusedToForeignHostsSoTheTokenCannotLeak) {
  auto rebound = client().Get("/", {{"Host", "attacker.example:" + std::to_string(port_)}});
  ASSERT_TRUE(rebound);
  EXPECT_EQ(rebound->status, 403);
  EXPECT_EQ(rebound->body.find(kToken), std::string::npos);
}

TEST_F(BridgeServerTest, ServesPagesWithTheTokenAndThePolicy) {
  // An unknown route gets the start page with status 200, so the app's own routing can take over
  // in the browser.
  auto start = client().Get("/no/such/route");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->status, 200);
  EXPECT_EQ(start->get_header_value("Content-Type"), "text/html; charset=utf-8");
  // The whole body is compared: the token tag goes in right after the head tag, and the rest of
  // the stored page is unchanged.
  EXPECT_EQ(start->body, std::string("<!doctype html><html><head><meta name=\"oak-bridge-token\" content=\"") + kToken +
                             "\"><title>Start</title></head><body></body></html>");
  const std::string policy = start->get_header_value("Content-Security-Policy");
  EXPECT_NE(policy.find("script-src 'self' 'unsafe-eval';"), std::string::npos);
  EXPECT_NE(policy.find("default-src 'self';"), std::string::npos);
  // The page contains the token, which belongs to this server alone, so no copy may be kept and
  // reused later.
  EXPECT_EQ(start->get_header_value("Cache-Control"), "no-store");

  // %64 is the letter d, so the path is decoded before the lookup, the query is left out of it,
  // and a directory leads to its index page.
  auto dashboard = client().Get("/%64ashboard/?tab=1");
  ASSERT_TRUE(dashboard);
  EXPECT_NE(dashboard->body.find("<title>Dashboard</title>"), std::string::npos);
  EXPECT_NE(dashboard->body.find(kToken), std::string::npos);

  auto script = client().Get("/assets/app.js");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->body, "console.log('app');");
  EXPECT_EQ(script->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
}

// Without this rule an unknown API path would get the start page with status 200, and a caller
// would see success. The escaped rows, where %61%70%69 spells api, show that the test is made on
// the decoded path.
TEST_F(BridgeServerTest, ApiPathsAreNotFound) {
  for (const char* path : {"/api/x", "/api/", "/api/health_check?x=1", "/%61pi/x", "/%61%70%69/health_check"}) {
    auto res = client().Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
  }
  // A right token makes no difference to the path: calls are taken at the invoke address and not
  // here.
  auto post = client().Post("/api/x", {{"X-Oak-Token", kToken}}, kHealthCall, "application/json");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 404);
}

TEST_F(BridgeServerTest, PagesGoOutAsStoredToBrotliClientsAndPlainToOthers) {
  httplib::Client c = client();
  c.set_decompress(false);  // see the bytes as sent
  // The bytes equal the compressed form in the page table, so nothing is compressed anew for this
  // answer. Vary tells caches to keep it apart from the plain one.
  auto stored = c.Get("/assets/app.js", {{"Accept-Encoding", "gzip, deflate, br"}});
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_header_value("Content-Encoding"), "br");
  EXPECT_EQ(stored->body, testing::FakePageTable::compress("console.log('app');"));
  EXPECT_EQ(stored->get_header_value("Vary"), "Accept-Encoding");

  // Naming br is not enough: with weight 0 it is a refusal. An empty header also gets plain bytes,
  // and the missing Content-Encoding keeps the client from trying to decode them.
  for (const char* refuses_brotli : {"gzip, deflate", "br;q=0, gzip", "identity", ""}) {
    auto plain = c.Get("/assets/app.js", {{"Accept-Encoding", refuses_brotli}});
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->has_header("Content-Encoding")) << refuses_brotli;
    EXPECT_EQ(plain->body, "console.log('app');") << refuses_brotli;
  }

  // Pages with the token and command answers are never compressed on the way.
  auto page = c.Get("/", {{"Accept-Encoding", "br, gzip"}});
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->has_header("Content-Encoding"));
  EXPECT_NE(page->body.find(kToken), std::string::npos);
  auto answer = c.Post("/__oak/invoke", {{"X-Oak-Token", kToken}, {"Accept-Encoding", "br, gzip"}}, kHealthCall,
                       "application/json");
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->has_header("Content-Encoding"));
  EXPECT_EQ(answer->body, R"({"resolved":true,"value":{"ok":true,"version":"0.1.0","backend":"webkitgtk"}})");
}

TEST_F(BridgeServerTest, DecidesFromTheHeadersBeforeReadingABody) {
  // Each request announces a body it never sends: a server that waited for
  // the body would answer nothing (or 400 after its time-out).
  const std::string post = "POST /__oak/invoke HTTP/1.1\r\n" + host_line();
  const std::string token = std::string("X-Oak-Token: ") + kToken + "\r\n";
  const std::pair<std::string, const char*> cases[] = {
      {post + "Content-Length: 1000000\r\n\r\n", "HTTP/1.1 403 Forbidden"},
      {post + token + "Content-Length: " + std::to_string(BridgeServer::kMaxCallBytes + 1) + "\r\n\r\n",
       "HTTP/1.1 413 Payload Too Large"},
      {post + token + "Transfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411 Length Required"},
      {post + token + "Content-Encoding: gzip\r\nContent-Length: 100\r\n\r\n",
       "HTTP/1.1 415 Unsupported Media Type"},
      {"PUT /index.html HTTP/1.1\r\n" + host_line() + "Content-Length: 1000000\r\n\r\n", "HTTP/1.1 404 Not Found"},
      {"POST /__oak/invoke HTTP/1.1\r\nHost: evil.example\r\n" + token + "Content-Length: 100\r\n\r\n",
       "HTTP/1.1 403 Forbidden"},
      // A second Host or Origin, even behind a right one, is a bad request.
      {post + "Host: evil.example\r\n" + token + "Content-Length: 100\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {post + host_line() + token + "Content-Length: 100\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {post + "Origin: " + our_origin() + "\r\nOrigin: http://evil.example\r\n" + token +
           "Content-Length: 100\r\n\r\n",
       "HTTP/1.1 400 Bad Request"},
      {"GET / HTTP/1.1\r\n" + host_line() + "Origin: " + our_origin() + "\r\norigin: " + our_origin() + "\r\n\r\n",
       "HTTP/1.1 400 Bad Request"},
  };
  // A new connection for each row keeps one refusal from affecting the next. A server waiting for
  // the body would leave this read to its time limit and yield an empty status line.
  for (const auto& [request, status] : cases) {
    RawConnection connection(port_);
    ASSERT_TRUE(connection.connected());
    connection.send(request);
    EXPECT_EQ(connection.status_line(), status) << request;
  }

  // A body within the cap is read and answered.
  RawConnection connection(port_);
  // The stated length equals the bytes sent after the head, so the server can finish reading. It
  // shows that the refusals above are not simply how every raw request ends.
  connection.send(post + token + "Content-Length: " + std::to_string(std::string(kHealthCall).size()) + "\r\n\r\n" +
                  kHealthCall);
  EXPECT_EQ(connection.status_line(), "HTTP/1.1 200 OK");
}

TEST_F(BridgeServerTest, AMalformedHeadIsABadRequestThoughItsCallWouldBeAnswered) {
  // Each is a whole health call behind a right Host and token, which the
  // library alone would answer 200.
  const std::string post = "POST /__oak/invoke HTTP/1.1\r\n" + host_line();
  const std::string token = std::string("X-Oak-Token: ") + kToken + "\r\n";
  const std::string size = std::to_string(std::string(kHealthCall).size());
  const std::string length = "Content-Length: " + size + "\r\n\r\n";
  // In each row two readers could disagree about a header that decides the outcome: which Host or
  // Origin holds, where the body ends, or which token was given. Refusing the head avoids having
  // to pick one meaning.
  const std::string malformed[] = {
      post + " evil.example\r\n" + token + length,                                     // Host folded on
      post + "Origin: " + our_origin() + "\r\n\tevil.example\r\n" + token + length,   // Origin folded on
      "POST /__oak/invoke HTTP/1.1\r\nHost : evil.example\r\n" + host_line() + token + length,
      post + token + "Content-Length: " + size + "\r\nContent-Length: 5\r\n\r\n",
      post + token + "Content-Length: +" + size + "\r\n\r\n",
      post + token + "X-Oak-Token: wrong\r\n" + length,
  };
  for (const std::string& head : malformed) {
    RawConnection connection(port_);
    ASSERT_TRUE(connection.connected());
    connection.send(head + kHealthCall);
    EXPECT_EQ(connection.status_line(), "HTTP/1.1 400 Bad Request") << head;
  }
  RawConnection connection(port_);
  // The same parts without any damage are answered with 200, so the rows above fail for their
  // altered line and not for the rest of the request.
  connection.send(post + token + length + kHealthCall);
  EXPECT_EQ(connection.status_line(), "HTTP/1.1 200 OK");
}

// How many answers `bytes` holds: each begins with a status line.
std::size_t answers_in(const std::string& bytes) {
  std::size_t count = 0;
  for (std::size_t at = bytes.find("HTTP/1.1 "); at != std::string::npos; at = bytes.find("HTTP/1.1 ", at + 1)) ++count;
  return count;
}

TEST_F(BridgeServerTest, ARefusedRequestEndsItsConnectionSoItsBodyNeverRuns) {
  // Each refused request carries, as its body, a whole call the server would
  // answer: read as the next request, it would run.
  const std::string token = std::string("X-Oak-Token: ") + kToken + "\r\n";
  // A complete request, token included, that serves as the body of the outer one. Its own length
  // covers the health call, while the length below covers head and call together.
  const std::string inner = "POST /__oak/invoke HTTP/1.1\r\n" + host_line() + token +
                            "Content-Length: " + std::to_string(std::string(kHealthCall).size()) + "\r\n\r\n" +
                            kHealthCall;
  const std::string length = "Content-Length: " + std::to_string(inner.size()) + "\r\n";
  const std::string post = "POST /__oak/invoke HTTP/1.1\r\n" + host_line();
  // The rows are refused at different points: by the head check, by the address and token checks,
  // by the path, and by the library's own parser. Each of these has to close the connection,
  // because the unread body would otherwise be taken as the next request.
  const std::pair<std::string, const char*> cases[] = {
      {post + length + "\r\n", "HTTP/1.1 403 Forbidden"},
      {"POST /__oak/invoke HTTP/1.1\r\nHost: evil.example\r\n" + token + length + "\r\n", "HTTP/1.1 403 Forbidden"},
      {post + token + "Content-Encoding: gzip\r\n" + length + "\r\n", "HTTP/1.1 415 Unsupported Media Type"},
      {post + token + "Expect: 100-continue\r\nContent-Encoding: gzip\r\n" + length + "\r\n",
       "HTTP/1.1 415 Unsupported Media Type"},
      // A request line the library itself refuses.
      {"POST /__oak/invoke HTTP/1.1 extra\r\n" + host_line() + token + length + "\r\n", "HTTP/1.1 400 Bad Request"},
      {"PUT /index.html HTTP/1.1\r\n" + host_line() + length + "\r\n", "HTTP/1.1 404 Not Found"},
      {"POST /elsewhere HTTP/1.1\r\n" + host_line() + token + length + "\r\n", "HTTP/1.1 404 Not Found"},
      {post + token + "Transfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411 Length Required"},
      {post + token + "Transfer-Encoding: chunked\r\n" + length + "\r\n", "HTTP/1.1 400 Bad Request"},
      {post + token + length + "Transfer-Encoding: identity\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET / HTTP/1.1\r\n" + host_line() + length + "\r\n", "HTTP/1.1 400 Bad Request"},
      {"HEAD / HTTP/1.1\r\n" + host_line() + length + "\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET / HTTP/1.1\r\n" + host_line() + "Transfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 400 Bad Request"},
  };
  // Waiting until the server closes is part of the check. Had the inner call run as well, a second
  // status line would follow and the count would be 2.
  for (const auto& [head, status] : cases) {
    RawConnection connection(port_);
    ASSERT_TRUE(connection.connected());
    connection.send(head + inner);
    const std::string answer = connection.until_closed();
    EXPECT_EQ(answer.substr(0, answer.find("\r\n")), status) << head;
    // The client has to be told of the close too, so that it does not send its next request on
    // this connection.
    EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("Keep-Alive"), std::string::npos) << answer;
    EXPECT_EQ(answers_in(answer), 1u) << answer;
  }

  // The 413 case: a stated length above the cap, with the call right behind the head.
  RawConnection oversized(port_);
  // The stated length is larger than what follows, so the server cannot wait for the body to end:
  // it must answer from the number and close, without running the call in between.
  oversized.send(post + token + "Content-Length: " + std::to_string(BridgeServer::kMaxCallBytes + 1) +
                 "\r\n\r\n" + inner);
  const std::string answer = oversized.until_closed();
  EXPECT_EQ(answer.substr(0, answer.find("\r\n")), "HTTP/1.1 413 Payload Too Large");
  EXPECT_EQ(answers_in(answer), 1u) << answer;

  // A GET without a body (or with an empty one) keeps its connection for the next request.
  RawConnection kept(port_);
  // The counterpart to the refusals: here the second request is meant to run. It asks for the
  // connection to be closed, so until_closed() ends soon after its answer and does not sit out the
  // time limit.
  kept.send("GET / HTTP/1.1\r\n" + host_line() + "Content-Length: 0\r\n\r\n" + post + token +
            "Connection: close\r\nContent-Length: " + std::to_string(std::string(kHealthCall).size()) +
            "\r\n\r\n" + kHealthCall);
  EXPECT_EQ(kept.status_line(), "HTTP/1.1 200 OK");
  // status_line() stopped after the first line, so this holds the rest of the page followed by the
  // whole second answer.
  std::string rest = kept.until_closed();
  EXPECT_NE(rest.find(R"({"resolved":true)"), std::string::npos) << rest;
}

TEST(WellFormedHead, JudgesEachHeaderLineOnItsBytes) {
  // Already holds a Host line, so a row that adds "host: other" tests a repeat, and it shows that
  // header names are compared without regard to case. The last row is this text alone, which lacks
  // the empty line that ends a head.
  const std::string start = "POST /x HTTP/1.1\r\nHost: h\r\n";
  // A length is made of digits, with blanks allowed around them: " 12 " passes, while "+1", "1, 1"
  // and an empty value do not. GET and HEAD may state a length of zero, also as "00", but no body.
  // The row with a zero byte passes its size of 11, since the string would otherwise end at that
  // byte.
  const struct {
    std::string head;
    bool well_formed;
  } cases[] = {
      {start + "\r\n", true},
      {"GET / HTTP/1.1\r\n\r\n", true},
      {start + "Content-Length:  12 \r\nX-Empty:\r\n\r\n", true},
      {start + "X-A: 1\r\nx-a: 2\r\n\r\n", true},  // only the deciding headers must be single
      {start + " folded\r\n\r\n", false},
      {start + "\tfolded: on\r\n\r\n", false},
      {start + "X-A : 1\r\n\r\n", false},
      {start + "X A: 1\r\n\r\n", false},
      {start + ": no name\r\n\r\n", false},
      {start + "no colon\r\n\r\n", false},
      {start + "X-A: 1\nX-B: 2\r\n\r\n", false},  // a lone line feed
      {start + std::string("X-A: 1\0\r\n\r\n", 11), false},
      {start + "host: other\r\n\r\n", false},
      {start + "Content-Length: 1\r\ncontent-length: 1\r\n\r\n", false},
      {start + "Content-Length: +1\r\n\r\n", false},
      {start + "Content-Length: -1\r\n\r\n", false},
      {start + "Content-Length: 1, 1\r\n\r\n", false},
      {start + "Content-Length: \r\n\r\n", false},
      {start + "X-Oak-Token: a\r\nX-OAK-TOKEN: b\r\n\r\n", false},
      {start + "Origin: a\r\nOrigin: a\r\n\r\n", false},
      {start + "Transfer-Encoding: chunked\r\n\r\n", true},
      {start + "transfer-encoding: chunked\r\nContent-Length: 3\r\n\r\n", false},
      {"GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", true},
      {"GET / HTTP/1.1\r\nContent-Length: 00\r\n\r\n", true},
      {"GET / HTTP/1.1\r\nContent-Length: 1\r\n\r\n", false},
      {"HEAD / HTTP/1.1\r\ncontent-length: 7\r\n\r\n", false},
      {"GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", false},
      {start, false},  // no empty line
  };
  for (const auto& c : cases) EXPECT_EQ(is_well_formed_head(c.head), c.well_formed) << c.head;
}

TEST_F(BridgeServerTest, SlowAndIdleConnectionsDoNotHoldUpACall) {
  // Held by pointer because RawConnection can be neither copied nor moved. The list lives to the
  // end of the test, so all 220 connections stay open while the call is made.
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 200; ++i) held.push_back(std::make_unique<RawConnection>(port_));  // silent
  for (int i = 0; i < 20; ++i) {
    // Headers that never end.
    held.push_back(std::make_unique<RawConnection>(port_));
    // The header line is left open, so the server keeps waiting for the rest of the head. Unlike
    // the silent connections, these have already begun a request.
    held.back()->send("GET / HTTP/1.1\r\n" + host_line() + "X-Slow: ");
  }
  for (const auto& connection : held) ASSERT_TRUE(connection->connected());

  // The longer limits allow for a busy machine; a call that waits behind the held connections
  // would still run into them and fail.
  httplib::Client c("127.0.0.1", port_);
  c.set_connection_timeout(30);
  c.set_read_timeout(30);
  auto res = c.Post("/__oak/invoke", {{"X-Oak-Token", kToken}}, kHealthCall, "application/json");
  ASSERT_TRUE(res) << "the call got no answer while other connections were held";
  EXPECT_EQ(res->status, 200);
  // A page is asked for as well, since it is served by another route than the call.
  auto page = c.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
}

// 64 hex digits stand for 32 bytes. Two tokens made in a row must differ, so a token from one
// start does not fit the next.
TEST(BridgeToken, IsFreshLongHexEveryTime) {
  auto first = new_bridge_token();
  auto second = new_bridge_token();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->size(), 64u);
  EXPECT_EQ(first->find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(*first, *second);
  // Two empty texts are equal but must not match, or a server without a token would accept a call
  // that sends an empty one.
  EXPECT_FALSE(bridge_token_matches("", ""));
}

TEST(AcceptsBrotli, ReadsTheCodingsAndTheirWeights) {
  // A weight above zero accepts, down to 0.001, and zero refuses in whatever form it is written.
  // The star stands for codings not named, so "*, br;q=0" is a refusal: the entry for br itself
  // goes first.
  const std::pair<const char*, bool> cases[] = {
      {"br", true},           {"gzip, deflate, br", true}, {"BR;q=0.5", true},  {"gzip;q=1.0, br;q=0.001", true},
      {"*", true},            {"gzip, *;q=0.1", true},     {"", false},         {"gzip, deflate", false},
      {"br;q=0", false},      {"br; q=0.000", false},      {"*, br;q=0", false}, {"brotli", false},
      {"*;q=0", false},
  };
  for (const auto& [header, accepted] : cases) EXPECT_EQ(accepts_brotli(header), accepted) << header;
}

TEST(BridgeToken, GoesRightAfterTheHeadTag) {
  // META marks the place where the tag is expected. The search has to ignore case, step over the
  // attributes of the head tag and not mistake header for head; a page without a head gets the tag
  // at its very start.
  const std::pair<const char*, const char*> cases[] = {
      {"<html><head><title>x</title></head></html>", "<html><head>META<title>x</title></head></html>"},
      {"<HTML><HEAD lang=\"en\">x</HEAD>", "<HTML><HEAD lang=\"en\">METAx</HEAD>"},
      {"<header>h</header><head>x", "<header>h</header><head>METAx"},
      {"no head at all", "METAno head at all"},
  };
  for (const auto& [html, expected] : cases) {
    std::string want = expected;
    // The 4 is the length of the word META, which is swapped for the real tag before the
    // comparison.
    want.replace(want.find("META"), 4, "<meta name=\"oak-bridge-token\" content=\"t0k\">");
    EXPECT_EQ(with_bridge_token(html, "t0k"), want);
  }
}

}  // namespace
}  // namespace oak
