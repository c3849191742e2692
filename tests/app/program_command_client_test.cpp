// The pages' command types are generated from the native table and committed;
// this keeps the two from drifting apart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/program_process.hpp"

namespace oak::testing {
namespace {

TEST(CommandClient, CommittedTypesMatchTheCommandTable) {
  Finished generated = run_program({"command-client"}, {});
  ASSERT_EQ(generated.exit_code, 0) << generated.err;
  std::ifstream committed_file(std::string(OAK_TEST_SOURCE_DIR) + "/ui/src/api/commands.generated.ts");
  std::stringstream committed;
  committed << committed_file.rdbuf();
  EXPECT_EQ(generated.out, committed.str()) << "run `make command-client` and commit ui/src/api/commands.generated.ts";
}

}  // namespace
}  // namespace oak::testing
