// Every command of the table, each on a fresh copy of a small school, called
// with the numbers at the edges of a double in every number it takes (its
// number parameters and every number of its records, free-form members
// included, beside a number beyond a double written as text): after every
// accepted call every collection of the store still reads as the lists and
// figures read it, so nothing a command stores from its arguments can make a
// collection unreadable. A command added to the table later is covered as it is.
#include "commit/every_command_fixture.hpp"
#include "store/collection_names.hpp"
#include "store/collection_text.hpp"

namespace oak::testing {
namespace {

class BadInputSweep : public EveryCommandTest {
 protected:
  void SetUp() override {
    EveryCommandTest::SetUp();
    owner_session_ = session_.current();
  }

  // Every collection read as the lists and figures read it: the index, else
  // the full way and the index of the store's own text.
  void expect_every_collection_reads(const std::string& after) {
    for (std::string_view name : known_collection_names()) {
      auto text = read_collection_text(app_.db_dir(), name);
      EXPECT_TRUE(text) << after << ": " << name << ": " << text.error();
    }
  }

  std::optional<StoredSession> owner_session_;
};

TEST_F(BadInputSweep, EveryCollectionReadsAfterEveryAcceptedCall) {
  const double numbers[] = {1e301, -1.797e308, 5e-324};
  int accepted = 0;
  for (const auto& entry : command_table().entries()) {
    const CommandSpec& command = *entry;
    fresh_trial();
    for (double number : numbers) {
      session_.replace(owner_session_);  // as the owner, whatever the call before did
      const std::string args = arguments_of(command, number);
      if (!call(command.name, args).resolved) continue;
      ++accepted;
      expect_every_collection_reads(command.name + " " + args);
    }
  }
  RecordProperty("accepted", accepted);
  EXPECT_GT(accepted, 500);
}

}  // namespace
}  // namespace oak::testing
