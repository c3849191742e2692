#include "app/serve/bridge_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "app/bridge/bridge_message.hpp"
#include "app/serve/bridge_token.hpp"
#include "pages/content_type.hpp"
#include "pages/page_content.hpp"
#include "pages/page_policy.hpp"

namespace oak {
namespace {

constexpr const char* kInvokePath = "/__oak/invoke";
constexpr const char* kTokenHeader = "X-Oak-Token";

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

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

}  // namespace

struct BridgeServer::Impl {
  const PageTable& pages;
  Dispatcher& dispatcher;
  std::string token;
  httplib::Server http;
  std::array<std::string, 2> allowed_hosts;    // "127.0.0.1:PORT", "localhost:PORT"
  std::array<std::string, 2> allowed_origins;  // the same with "http://"

  Impl(const PageTable& p, Dispatcher& d, std::string t) : pages(p), dispatcher(d), token(std::move(t)) {}

  void allow_port(int port) {
    const std::string suffix = ":" + std::to_string(port);
    allowed_hosts = {"127.0.0.1" + suffix, "localhost" + suffix};
    allowed_origins = {"http://127.0.0.1" + suffix, "http://localhost" + suffix};
  }

  bool from_our_address(const httplib::Request& req) const {
    const std::string host = lower(req.get_header_value("Host"));
    if (std::find(allowed_hosts.begin(), allowed_hosts.end(), host) == allowed_hosts.end()) return false;
    if (!req.has_header("Origin")) return true;
    const std::string origin = lower(req.get_header_value("Origin"));
    return std::find(allowed_origins.begin(), allowed_origins.end(), origin) != allowed_origins.end();
  }

  void invoke(const httplib::Request& req, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    if (!bridge_token_matches(token, req.get_header_value(kTokenHeader))) return answer_text(res, 403, "Forbidden");
    auto call = parse_bridge_call(req.body);
    if (!call) {
      res.status = 400;
      res.set_content(bridge_refusal_text(call.error()), "application/json");
      return;
    }
    CommandReply reply = dispatcher.dispatch(call->command, call->args);
    res.set_content(bridge_reply_text(reply), "application/json");
  }

  void serve_page(const httplib::Request& req, httplib::Response& res) {
    const std::string_view path = target_path(req.target);
    if (path.starts_with("/api/")) return answer_text(res, 404, "Not Found");
    auto page = read_page_for_request(pages, path);
    if (!page) return answer_text(res, 404, "Not Found");
    res.set_header("Content-Security-Policy", std::string(kPageContentSecurityPolicy));
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
    if (is_html_path(page->path)) {
      // The token changes with every launch: never keep a page with an old one.
      res.set_header("Cache-Control", "no-store");
      res.set_content(with_bridge_token(std::move(page->body), token), std::string(page->content_type));
    } else {
      res.set_header("Cache-Control", "no-cache");
      res.set_content(std::move(page->body), std::string(page->content_type));
    }
  }
};

BridgeServer::BridgeServer(const PageTable& pages, Dispatcher& dispatcher, std::string token)
    : impl_(std::make_unique<Impl>(pages, dispatcher, std::move(token))) {
  Impl& impl = *impl_;
  impl.http.set_pre_routing_handler([&impl](const httplib::Request& req, httplib::Response& res) {
    if (impl.from_our_address(req)) return httplib::Server::HandlerResponse::Unhandled;
    answer_text(res, 403, "Forbidden");
    return httplib::Server::HandlerResponse::Handled;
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
  impl_->allow_port(bound);
  return bound;
}

bool BridgeServer::run() { return impl_->http.listen_after_bind(); }

void BridgeServer::stop() { impl_->http.stop(); }

}  // namespace oak
