// Twelve `invoke` workers and eight clients of one `serve` lending and
// returning the same book at once: every call answers, none fails on a
// collection another change holds, and nothing is lost or doubled.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "app/program_process.hpp"
#include "json/json_reader.hpp"

namespace oak {
namespace {

namespace fs = std::filesystem;
using testing::run_program;

class ProgramOneCommit : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("oak-one-commit-" + std::to_string(::getpid()));
    fs::remove_all(base_);
    env_ = {{"OAK_DATA_DIR", (base_ / "data").string()}, {"LOCAL_DB_ENCRYPTION_KEY", std::string(64, 'a')}};
  }
  void TearDown() override {
    if (serve_.pid > 0) {
      ::kill(serve_.pid, SIGTERM);
      ::waitpid(serve_.pid, nullptr, 0);
      ::close(serve_.out_fd), ::close(serve_.err_fd);
    }
    fs::remove_all(base_);
  }

  // The answer of `invoke`, parsed; null when the call was rejected.
  json::value invoke(const std::string& command, const std::string& args) {
    const testing::Finished run = run_program({"invoke", command, args}, env_);
    if (run.exit_code != 0) return json::value(run.err);
    auto parsed = parse_json(run.out);
    return parsed ? *parsed : json::value(run.out);
  }

  void start_serve() {
    serve_ = testing::start_program({"serve", "--port", "0"}, env_);
    std::string line;
    for (char c; line.find('\n') == std::string::npos && ::read(serve_.out_fd, &c, 1) == 1;) line += c;
    const std::string prefix = "Starling Oak School is serving at http://127.0.0.1:";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    port_ = std::stoi(line.substr(prefix.size()));
    const std::string page = http("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                                  "\r\nConnection: close\r\n\r\n");
    const std::string mark = "name=\"oak-bridge-token\" content=\"";
    const std::size_t at = page.find(mark);
    ASSERT_NE(at, std::string::npos);
    token_ = page.substr(at + mark.size(), page.find('"', at + mark.size()) - at - mark.size());
  }

  std::string http(const std::string& request) const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string response;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) response.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return response;
  }

  // The answer of a call to `serve`, parsed; the error text when rejected.
  json::value served(const std::string& command, const std::string& args) const {
    const std::string body = R"({"command":")" + command + R"(","args":)" + args + "}";
    const std::string response =
        http("POST /__oak/invoke HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\nX-Oak-Token: " +
             token_ + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
             "\r\nConnection: close\r\n\r\n" + body);
    const std::size_t start = response.find("\r\n\r\n");
    auto reply = parse_json(start == std::string::npos ? "" : response.substr(start + 4));
    if (!reply || !reply->is_object()) return json::value(response);
    if (reply->at("resolved") != true) return reply->at("error");
    auto value = reply->at("value").is_string() ? parse_json(reply->at("value").as_string()) : reply->at("value");
    return value ? *value : json::value(nullptr);
  }

  // Lends the book and returns the loan `rounds` times through `call`; gives
  // the calls that did not succeed, each reported.
  template <class Call>
  static int lend_and_return(const Call& call, const std::string& book, int rounds) {
    int failed = 0;
    const auto succeeded = [&](const json::value& answer) {
      if (answer.is_object() && answer.as_object().contains("success") && answer.at("success") == true) return true;
      ADD_FAILURE() << json::serialize(answer);
      ++failed;
      return false;
    };
    for (int i = 0; i < rounds; ++i) {
      const json::value lent = call("library_create_loan_cmd", R"({"input":{"bookId":")" + book +
                                                                 R"(","borrowerId":"pupil","dueDate":"2099-01-01"}})");
      if (!succeeded(lent)) continue;
      const std::string loan(lent.at("data").at("_id").as_string());
      succeeded(call("library_return_loan_cmd", R"({"loanId":")" + loan + R"("})"));
    }
    return failed;
  }

  fs::path base_;
  testing::EnvChanges env_;
  testing::Child serve_;
  int port_ = 0;
  std::string token_;
};

TEST_F(ProgramOneCommit, TwelveInvokeWorkersAndEightServeClientsLoseNothing) {
  constexpr int kWorkers = 12, kClients = 8, kRounds = 5;
  ASSERT_EQ(invoke("auth_register_owner", R"({"email":"head@oak.example","password":"pw","companyName":"Oak"})")
                .at("user")
                .is_object(),
            true);
  const json::value book = invoke("library_create_book_cmd", R"({"input":{"title":"Atlas","copies":100}})");
  ASSERT_TRUE(book.is_object() && book.at("success") == true) << json::serialize(book);
  const std::string book_id(book.at("data").at("_id").as_string());
  start_serve();

  std::atomic<int> failed{0};
  std::vector<std::thread> callers;
  for (int w = 0; w < kWorkers; ++w) {
    callers.emplace_back([&] {
      failed += lend_and_return([&](const std::string& c, const std::string& a) { return invoke(c, a); }, book_id, kRounds);
    });
  }
  for (int c = 0; c < kClients; ++c) {
    callers.emplace_back([&] {
      failed += lend_and_return([&](const std::string& c, const std::string& a) { return served(c, a); }, book_id, kRounds);
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(failed.load(), 0);

  const json::value figures = invoke("library_get_stats_cmd", "{}");
  ASSERT_TRUE(figures.is_object()) << json::serialize(figures);
  EXPECT_EQ(figures.at("data").at("available").to_number<std::int64_t>(), 100);
  EXPECT_EQ(figures.at("data").at("activeLoans").to_number<std::int64_t>(), 0);
  const json::value loans = invoke("library_get_loans_cmd", "{}");
  ASSERT_TRUE(loans.is_object()) << json::serialize(loans);
  EXPECT_EQ(loans.at("data").as_array().size(), static_cast<std::size_t>((kWorkers + kClients) * kRounds));
}

}  // namespace
}  // namespace oak
