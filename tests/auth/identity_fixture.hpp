// A fresh data root and the real command table per test: identity tests call
// commands by name with JSON text and compare the exact JSON that comes back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "store/collection_store.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "core/app_state.hpp"
#include "lib/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "core/session_state.hpp"

namespace oak::testing {

namespace fs = std::filesystem;

class IdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A raw key: the store pays no key stretching in tests.
    ::setenv("LOCAL_DB_ENCRYPTION_KEY", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "oak-identity-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = fs::temp_directory_path() / name;
    fs::remove_all(root_);
    fs::create_directories(root_ / "db" / "starlingoak");
    fs::create_directories(root_ / "secrets");
    app_.data_root = root_;
  }
  void TearDown() override { fs::remove_all(root_); }

  CommandReply call(std::string_view command, std::string_view args = "{}") {
    auto parsed = parse_json(args);
    EXPECT_TRUE(parsed && parsed->is_object()) << args;
    return dispatcher_.dispatch(command, parsed->get_object());
  }

  // The resolved answer, parsed; fails the test on a rejection.
  json::value answer(std::string_view command, std::string_view args = "{}") {
    CommandReply reply = call(command, args);
    EXPECT_TRUE(reply.resolved) << command << " rejected: " << reply.text;
    if (!reply.resolved) return nullptr;
    return *parse_json(reply.text);
  }

  // The rejection text; fails the test when the call resolved.
  std::string rejection(std::string_view command, std::string_view args = "{}") {
    CommandReply reply = call(command, args);
    EXPECT_FALSE(reply.resolved) << command << " resolved: " << reply.text;
    return reply.text;
  }

  // Registers an owner with a new school and leaves them signed in; gives
  // the SignedInUser answer.
  json::object register_owner(const std::string& email, const std::string& company = "Oak School",
                              const std::string& password = "pw-owner") {
    json::object args{{"email", email}, {"password", password}, {"companyName", company}};
    return answer("auth_register_owner", to_compact_json(args)).as_object();
  }

  json::object register_member(const std::string& email, const std::string& company_id,
                               const std::string& owner_id, const std::string& password = "pw-member") {
    json::object args{{"email", email},          {"password", password}, {"companyId", company_id},
                      {"companyName", "Oak School"}, {"ownerId", owner_id}};
    return answer("auth_register_join", to_compact_json(args)).as_object();
  }

  void sign_in(const std::string& identifier, const std::string& password) {
    json::object args{{"identifier", identifier}, {"password", password}};
    answer("auth_login", to_compact_json(args));
  }

  json::array collection(std::string_view name) {
    auto documents = load_collection(app_.db_dir(), name);
    EXPECT_TRUE(documents) << (documents ? "" : documents.error());
    return documents ? *documents : json::array{};
  }

  void put_collection(std::string_view name, std::string_view documents_json) {
    auto parsed = parse_json(documents_json);
    ASSERT_TRUE(parsed && parsed->is_array());
    ASSERT_TRUE(store_collection(app_.db_dir(), name, parsed->get_array()));
  }

  fs::path secrets(const char* file) const { return root_ / "secrets" / file; }

  std::string read_text(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void write_text(const fs::path& path, const std::string& text) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  json::array offline_users() {
    auto parsed = parse_json(read_text(secrets("offline-users.json")));
    EXPECT_TRUE(parsed && parsed->is_array());
    return parsed ? parsed->as_array() : json::array{};
  }

  fs::path root_;
  AppState app_;
  SessionState session_;
  Dispatcher dispatcher_{command_table(), &app_, &session_};
};

// The text member `key` of an object value.
inline std::string text_of(const json::value& value, std::string_view key) {
  return std::string(value.as_object().at(key).as_string());
}

}  // namespace oak::testing
