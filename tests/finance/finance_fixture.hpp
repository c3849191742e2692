// A fresh data root with the real command table, and small helpers to lay out
// finance collections and read them back.
#pragma once

#include <string>
#include <string_view>

#include "auth/identity_fixture.hpp"
#include "store/collection_names.hpp"
#include "json/json_reader.hpp"

namespace oak::testing {

inline json::value parse(std::string_view text) {
  auto parsed = parse_json(text);
  EXPECT_TRUE(parsed) << text;
  return parsed ? *parsed : json::value();
}

class FinanceStoreTest : public IdentityTest {
 protected:
  // Makes the collection's file unreadable: a collection that exists but
  // cannot be decrypted.
  void corrupt_collection(std::string_view name) {
    write_text(app_.db_dir() / local_collection_file_name(name), "not an envelope");
  }
};

}  // namespace oak::testing
