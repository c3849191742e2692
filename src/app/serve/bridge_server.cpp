#include "app/serve/bridge_server.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "app/bridge/bridge_message.hpp"
#include "app/serve/bridge_token.hpp"
#include "app/serve/connection_threads.hpp"
#include "app/serve/content_coding.hpp"
#include "app/serve/strict_http_server.hpp"
#include "pages/content_type.hpp"
#include "pages/page_content.hpp"
#include "pages/page_policy.hpp"
#include "pages/page_resolver.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr const char* kInvokePath = "/__oak/invoke";


// The request target without its query and fragment, still percent-encoded:
// the page resolver does the decoding.
std::string_view target_path(const std::string& target) {
  std::string_view path(target);
  return path.substr(0, path.find_first_of("?#"));
}

void answer_text(httplib::Response& res, int status, const char* text) {
  res.status = status;
  res.set_content(text, "text/plain; charset=utf-8");
}

// Sends bytes as they are: a body of known size is never compressed by the
// HTTP library (stored pages are compressed already; answers on the loopback
// gain nothing from it). `keep` holds the bytes until they are sent.
void send_bytes(httplib::Response& res, std::string_view bytes, std::string_view content_type,
                std::shared_ptr<const void> keep) {
  if (bytes.empty()) return res.set_content("", std::string(content_type));
  res.set_content_provider(bytes.size(), std::string(content_type),
                           [bytes, keep = std::move(keep)](size_t offset, size_t length, httplib::DataSink& sink) {
                             return sink.write(bytes.data() + offset, length);
                           });
}

// The HTTP library listens with a backlog of 5; a page opening many
// connections at once (or a burst of idle ones) then sees connects dropped and
// retried a second later. Listening again on the bound socket deepens it.
class HttpServer : public StrictHttpServer {
 public:
  void deepen_listen_backlog(int backlog) { ::listen(svr_sock_, backlog); }
};

}  // namespace

struct BridgeServer::Impl {
  DecodedPages pages;
  Dispatcher& dispatcher;
  std::string token;
  HttpServer http;
  std::array<std::string, 2> allowed_hosts;    // "127.0.0.1:PORT", "localhost:PORT"
  std::array<std::string, 2> allowed_origins;  // the same with "http://"

  Impl(const PageTable& p, Dispatcher& d, std::string t) : pages(p), dispatcher(d), token(std::move(t)) {}

  void allow_port(int port) {
    const std::string suffix = ":" + std::to_string(port);
    allowed_hosts = {"127.0.0.1" + suffix, "localhost" + suffix};
    allowed_origins = {"http://127.0.0.1" + suffix, "http://localhost" + suffix};
  }

  bool from_our_address(const httplib::Request& req) const {
    const std::string host = ascii_lowered(req.get_header_value("Host"));
    if (std::find(allowed_hosts.begin(), allowed_hosts.end(), host) == allowed_hosts.end()) return false;
    if (!req.has_header("Origin")) return true;
    const std::string origin = ascii_lowered(req.get_header_value("Origin"));
    return std::find(allowed_origins.begin(), allowed_origins.end(), origin) != allowed_origins.end();
  }

  // Everything decided from the request line and the headers, before a byte
  // of the body is read: the refusal's status and text, or nothing to let the
  // request through. Only a bridge call with the launch's token ever has its
  // body read, and then only up to kMaxCallBytes.
  std::optional<std::pair<int, const char*>> refusal_from_headers(const httplib::Request& req) const {
    // A head HTTP/1.1 calls malformed (two Host or Origin headers among them,
    // a length stated twice over, a GET or HEAD with a body) never gets here:
    // the server answers it 400 before it is parsed.
    if (!from_our_address(req)) return std::pair(403, "Forbidden");
    if (req.method == "GET" || req.method == "HEAD") return std::nullopt;
    if (req.method != "POST" || req.path != kInvokePath) return std::pair(404, "Not Found");
    if (!bridge_token_matches(token, req.get_header_value(std::string(kBridgeTokenHeader)))) return std::pair(403, "Forbidden");
    if (req.has_header("Content-Encoding") && ascii_lowered(req.get_header_value("Content-Encoding")) != "identity") {
      return std::pair(415, "Unsupported Media Type");
    }
    // A body without a stated length (chunked) could not be capped before it is read.
    if (!req.has_header("Content-Length") || req.has_header("Transfer-Encoding")) {
      return std::pair(411, "Length Required");
    }
    if (req.get_header_value<uint64_t>("Content-Length") > kMaxCallBytes) return std::pair(413, "Payload Too Large");
    return std::nullopt;
  }

  void invoke(const httplib::Request& req, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    auto call = parse_bridge_call(req.body);
    if (!call) {
      res.status = 400;
      res.set_content(bridge_refusal_text(call.error()), "application/json");
      return;
    }
    auto reply = std::make_shared<const CommandReply>(dispatcher.dispatch(call->command, call->args));
    if (!reply->resolved) return res.set_content(bridge_reply_text(*reply), "application/json");
    // The answer goes out between its two wrapping pieces, not copied into a
    // second text: a whole school's list is large.
    static constexpr std::string_view kHead = R"({"resolved":true,"value":)";
    static constexpr std::string_view kTail = "}";
    const size_t size = kHead.size() + reply->text.size() + kTail.size();
    res.set_content_provider(size, "application/json",
                             [reply](size_t offset, size_t length, httplib::DataSink& sink) {
                               const std::string_view parts[] = {kHead, reply->text, kTail};
                               for (std::string_view part : parts) {
                                 if (offset >= part.size()) {
                                   offset -= part.size();
                                   continue;
                                 }
                                 const size_t take = std::min(length, part.size() - offset);
                                 if (!sink.write(part.data() + offset, take)) return false;
                                 length -= take;
                                 offset = 0;
                                 if (length == 0) break;
                               }
                               return true;
                             });
  }

  void serve_page(const httplib::Request& req, httplib::Response& res) {
    const std::string_view path = target_path(req.target);
    if (is_api_path(path)) return answer_text(res, 404, "Not Found");
    const EmbeddedPage* page = resolve_page(pages.table(), path);
    if (page == nullptr) return answer_text(res, 404, "Not Found");
    res.set_header("Content-Security-Policy", std::string(kPageContentSecurityPolicy));
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Vary", "Accept-Encoding");
    const std::string_view content_type = content_type_for(page->path);
    if (is_html_path(page->path)) {
      // The token changes with every launch: never keep a page with an old one.
      res.set_header("Cache-Control", "no-store");
      auto plain = pages.bytes_of(*page);
      if (!plain) return answer_text(res, 500, "Internal Server Error");
      auto html = std::make_shared<const std::string>(with_bridge_token(**plain, token));
      return send_bytes(res, *html, content_type, html);
    }
    res.set_header("Cache-Control", "no-cache");
    if (accepts_brotli(req.get_header_value("Accept-Encoding"))) {
      res.set_header("Content-Encoding", "br");
      const std::string_view stored(reinterpret_cast<const char*>(page->compressed.data()), page->compressed.size());
      return send_bytes(res, stored, content_type, nullptr);
    }
    auto plain = pages.bytes_of(*page);
    if (!plain) return answer_text(res, 500, "Internal Server Error");
    send_bytes(res, **plain, content_type, *plain);
  }
};

BridgeServer::BridgeServer(const PageTable& pages, Dispatcher& dispatcher, std::string token)
    : impl_(std::make_unique<Impl>(pages, dispatcher, std::move(token))) {
  Impl& impl = *impl_;
  impl.http.new_task_queue = [] { return new ConnectionThreads(kMaxConnections); };
  impl.http.set_read_timeout(kReadTimeoutSeconds);
  impl.http.set_write_timeout(kReadTimeoutSeconds);
  impl.http.set_keep_alive_timeout(kKeepAliveSeconds);
  impl.http.set_keep_alive_max_count(1000);
  impl.http.set_payload_max_length(kMaxCallBytes);
  impl.http.set_pre_routing_handler([&impl](const httplib::Request& req, httplib::Response& res) {
    auto refusal = impl.refusal_from_headers(req);
    if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
    answer_text(res, refusal->first, refusal->second);
    return httplib::Server::HandlerResponse::Handled;
  });
  // A client that asks before it sends the body gets the same verdict first.
  impl.http.set_expect_100_continue_handler([&impl](const httplib::Request& req, httplib::Response& res) {
    auto refusal = impl.refusal_from_headers(req);
    if (!refusal) return 100;
    answer_text(res, refusal->first, refusal->second);
    return refusal->first;
  });
  impl.http.Post(kInvokePath, [&impl](const httplib::Request& req, httplib::Response& res) { impl.invoke(req, res); });
  impl.http.Get(".*", [&impl](const httplib::Request& req, httplib::Response& res) { impl.serve_page(req, res); });
}

BridgeServer::~BridgeServer() { stop(); }

Result<int> BridgeServer::bind_loopback(int port) {
  int bound = port;
  if (port == 0) {
    bound = impl_->http.bind_to_any_port("127.0.0.1");
    if (bound <= 0) return fail("cannot listen on 127.0.0.1:0");
  } else if (!impl_->http.bind_to_port("127.0.0.1", port)) {
    return fail("cannot listen on 127.0.0.1:" + std::to_string(port));
  }
  impl_->http.deepen_listen_backlog(static_cast<int>(kMaxConnections));
  impl_->allow_port(bound);
  return bound;
}

bool BridgeServer::run() { return impl_->http.listen_after_bind(); }

bool BridgeServer::is_running() const { return impl_->http.is_running(); }

void BridgeServer::stop() { impl_->http.stop(); }

}  // namespace oak
