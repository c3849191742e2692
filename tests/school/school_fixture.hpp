// A data folder of its own per test, with helpers to seed and read collections.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/collection_store.hpp"
#include "json/json_reader.hpp"
#include "core/app_state.hpp"

namespace oak::testing {

// Bad JSON marks the test as failed and prints the text, then returns null so that the caller
// keeps running.
inline json::value parse(const std::string& text) {
  auto parsed = parse_json(text);
  EXPECT_TRUE(parsed) << text;
  return parsed ? *parsed : json::value();
}

// Keeps the keys in document order, so tests can pin the order of the fields as well as which ones
// are present.
inline std::vector<std::string> keys_of(const json::value& value) {
  std::vector<std::string> keys;
  for (const auto& member : value.as_object()) keys.emplace_back(member.key());
  return keys;
}

class SchoolStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A raw key: the store pays no key stretching in tests.
    ::setenv("LOCAL_DB_ENCRYPTION_KEY", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id keep parallel runs apart. Names of parameterised tests
    // contain slashes, so the path can be several folders deep, and create_directories makes them
    // all.
    root_ = std::filesystem::temp_directory_path() / ("oak-school-" + std::string(info->test_suite_name()) + "-" +
                                                      info->name() + "-" + std::to_string(::getpid()));
    // A crashed run with the same process id may have left files here, and they would show up as
    // stored documents.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    app_.data_root = root_;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Replaces the whole collection and does not add to it. The ASSERT leaves only this helper, so
  // the test body carries on after a failure.
  void seed(std::string_view collection, const std::string& documents_json) {
    auto status = store_collection(app_.db_dir(), collection, parse(documents_json).as_array());
    ASSERT_TRUE(status) << status.error();
  }

  // A collection that cannot be read fails the test and returns an empty array, so an expectation
  // of emptiness cannot hide the read error.
  json::array stored(std::string_view collection) {
    auto documents = load_collection(app_.db_dir(), collection);
    EXPECT_TRUE(documents) << (documents ? "" : documents.error());
    return documents ? *documents : json::array();
  }

  // Makes a collection unreadable: a file that does not decrypt.
  void damage(std::string_view collection) {
    // Writing an empty collection first makes sure there is a file to spoil. Documents seeded
    // earlier are lost.
    seed(collection, "[]");
    for (const auto& entry : std::filesystem::directory_iterator(app_.db_dir())) {
      // Matches by part of the file name, so every file whose name contains the collection's name
      // is overwritten.
      if (entry.path().filename().string().find(std::string(collection)) != std::string::npos) {
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "not a collection";
      }
    }
  }

  std::filesystem::path root_;
  AppState app_;
};

}  // namespace oak::testing
