#include "app/serve/strict_http_server.hpp"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "app/serve/request_head.hpp"

namespace oak {
namespace {

// A head longer than this is refused; every head our pages send is far shorter.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;
// How often a connection waiting for its next request looks whether the server stopped.
constexpr int kStopCheckMillis = 100;
constexpr std::string_view kBadRequestAnswer =
    "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 11\r\n"
    "Connection: close\r\n\r\nBad Request";
// After a refusal, what the client still sends is read and dropped for a
// moment, so closing does not reset the connection before it reads the answer:
// until it is silent for kDrainMillis, up to kMaxDrainBytes, within kMaxDrainMillis.
constexpr int kDrainMillis = 200;
constexpr std::size_t kMaxDrainBytes = 1 << 20;
constexpr auto kMaxDrainMillis = std::chrono::milliseconds(2000);

// Set when the answer to the request under way refuses it.
thread_local bool close_after_this_answer = false;

int millis_of(time_t seconds, time_t microseconds) { return static_cast<int>(seconds * 1000 + microseconds / 1000); }

// Whether `events` came on the socket within `timeout_ms`.
bool wait_for(socket_t sock, short events, int timeout_ms) {
  pollfd descriptor{sock, events, 0};
  for (;;) {
    const int ready = ::poll(&descriptor, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0;
  }
}

ssize_t receive(socket_t sock, char* into, std::size_t size, int flags) {
  for (;;) {
    const ssize_t got = ::recv(sock, into, size, flags);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

void address_text(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

enum class HeadRead { taken, malformed, ended };

// The connection as the library reads it: first the head this server took
// and judged, then the socket.
class HeadFirstStream : public httplib::Stream {
 public:
  HeadFirstStream(socket_t sock, int read_ms, int write_ms) : sock_(sock), read_ms_(read_ms), write_ms_(write_ms) {}

  bool is_readable() const override { return head_at_ < head_.size() || wait_for(sock_, POLLIN, read_ms_); }
  bool is_writable() const override { return wait_for(sock_, POLLOUT, write_ms_); }

  ssize_t read(char* ptr, size_t size) override {
    if (head_at_ < head_.size()) {
      const std::size_t count = std::min(size, head_.size() - head_at_);
      std::memcpy(ptr, head_.data() + head_at_, count);
      head_at_ += count;
      return static_cast<ssize_t>(count);
    }
    if (!is_readable()) return -1;
    return receive(sock_, ptr, size, 0);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    for (;;) {
      const ssize_t sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      return sent;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) address_text(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) address_text(address, ip, port);
  }
  socket_t socket() const override { return sock_; }

  // Takes the next request's head off the socket, up to and with its empty
  // line and not a byte more: what follows (the body, the next request) stays
  // for the library to read.
  HeadRead take_head() {
    head_.clear();
    head_at_ = 0;
    char buffer[8192];
    for (;;) {
      if (!wait_for(sock_, POLLIN, read_ms_)) return HeadRead::ended;
      const ssize_t peeked = receive(sock_, buffer, sizeof buffer, MSG_PEEK);
      if (peeked <= 0) return HeadRead::ended;
      const std::size_t before = head_.size();
      head_.append(buffer, static_cast<std::size_t>(peeked));
      const std::size_t end = head_.find(kHeadEnd, before >= kHeadEnd.size() ? before - (kHeadEnd.size() - 1) : 0);
      const std::size_t take = end == std::string::npos ? static_cast<std::size_t>(peeked)
                                                        : end + kHeadEnd.size() - before;
      head_.resize(before + take);
      if (receive(sock_, buffer, take, MSG_WAITALL) != static_cast<ssize_t>(take)) return HeadRead::ended;
      if (end != std::string::npos) return is_well_formed_head(head_) ? HeadRead::taken : HeadRead::malformed;
      if (head_.size() > kMaxHeadBytes) return HeadRead::malformed;
    }
  }

  void refuse() {
    std::string_view answer = kBadRequestAnswer;
    while (!answer.empty()) {
      const ssize_t sent = write(answer.data(), answer.size());
      if (sent <= 0) return;
      answer.remove_prefix(static_cast<std::size_t>(sent));
    }
    end_after_answer();
  }

  // Ends the sending side after an answer and drops what the client still
  // sends (an unread body among it) for a moment: a close with unread bytes
  // would reset the connection before the client reads the answer.
  void end_after_answer() {
    ::shutdown(sock_, SHUT_WR);
    char buffer[8192];
    const auto deadline = std::chrono::steady_clock::now() + kMaxDrainMillis;
    for (std::size_t drained = 0; drained < kMaxDrainBytes && std::chrono::steady_clock::now() < deadline &&
                                  wait_for(sock_, POLLIN, kDrainMillis);) {
      const ssize_t got = receive(sock_, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      drained += static_cast<std::size_t>(got);
    }
  }

 private:
  socket_t sock_;
  int read_ms_;
  int write_ms_;
  std::string head_;
  std::size_t head_at_ = 0;
};

}  // namespace

StrictHttpServer::StrictHttpServer() {
  // Asked before the library writes an answer of status 400 or above, its
  // own refusals among them, whose request's body may be unread.
  set_error_handler(HandlerWithResponse([](const httplib::Request& req, httplib::Response&) {
    // The library writes "Connection: close" (and no Keep-Alive) for a
    // request that asks for it: the request is made to ask. It is the
    // library's own object, passed as const.
    auto& headers = const_cast<httplib::Headers&>(req.headers);
    headers.erase("Connection");
    headers.emplace("Connection", "close");
    close_after_this_answer = true;
    return httplib::Server::HandlerResponse::Unhandled;  // the answer stays as it is
  }));
}

bool StrictHttpServer::process_and_close_socket(socket_t sock) {
  HeadFirstStream stream(sock, millis_of(read_timeout_sec_, read_timeout_usec_),
                         millis_of(write_timeout_sec_, write_timeout_usec_));
  // Between requests the connection may stay silent for the keep-alive time;
  // a stopped server ends it sooner.
  const auto next_request_comes = [&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (svr_sock_ != INVALID_SOCKET) {
      if (wait_for(sock, POLLIN, kStopCheckMillis)) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
    }
    return false;
  };
  bool answered = false;
  for (std::size_t left = keep_alive_max_count_; left > 0 && next_request_comes(); --left) {
    const HeadRead head = stream.take_head();
    if (head == HeadRead::ended) break;
    if (head == HeadRead::malformed) {
      stream.refuse();
      break;
    }
    bool closed = false;
    close_after_this_answer = false;
    answered = process_request(stream, left == 1, closed, nullptr);
    if (answered && close_after_this_answer) {
      // What follows a refused head may be its body, never a request.
      stream.end_after_answer();
      break;
    }
    if (!answered || closed) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return answered;
}

}  // namespace oak
