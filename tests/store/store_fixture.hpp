// A fresh data root per test under the temporary folder, and a helper to pin
// the key material for the duration of a test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "store/collection_store.hpp"
#include "json/json_reader.hpp"
#include "core/app_state.hpp"

namespace oak::testing {

namespace fs = std::filesystem;

// 64 hex digits: a raw key, so tests pay no scrypt.
inline constexpr const char* kTestHexKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

class ScopedKeyMaterial {
 public:
  explicit ScopedKeyMaterial(const char* value) {
    if (const char* old = std::getenv("LOCAL_DB_ENCRYPTION_KEY")) previous_ = old;
    if (value == nullptr) {
      ::unsetenv("LOCAL_DB_ENCRYPTION_KEY");
    } else {
      ::setenv("LOCAL_DB_ENCRYPTION_KEY", value, 1);
    }
  }
  ~ScopedKeyMaterial() {
    if (previous_) {
      ::setenv("LOCAL_DB_ENCRYPTION_KEY", previous_->c_str(), 1);
    } else {
      ::unsetenv("LOCAL_DB_ENCRYPTION_KEY");
    }
  }

 private:
  std::optional<std::string> previous_;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "oak-store-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = fs::temp_directory_path() / name;
    fs::remove_all(root_);
    fs::create_directories(root_);
    app_.data_root = root_;
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path db_dir() const { return app_.db_dir(); }

  static std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void write_file(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static json::array parse_array(std::string_view text) { return parse_json(text).value().as_array(); }

  ScopedKeyMaterial key_{kTestHexKey};
  fs::path root_;
  AppState app_;
};

// A change that adds one document {"mark": mark}.
inline Result<WriteBack> append_mark(json::array& documents, int mark) {
  documents.emplace_back(json::object{{"mark", mark}});
  return WriteBack::yes;
}

// How many documents `collection` holds (999 when it cannot be read).
inline std::size_t count_of(const fs::path& db_dir, std::string_view collection) {
  auto documents = load_collection(db_dir, collection);
  return documents ? documents->size() : 999;
}

}  // namespace oak::testing
