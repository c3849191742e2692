// The generic record life: stamps, required fields, defaults, protected keys,
// counts, and that another school's records are never read or changed.
#include "record_life/record_life.hpp"

#include "store/collection_store.hpp"
#include "store_fixture.hpp"

namespace oak {
namespace {

// Drives the generic create, get, list, update, delete and count calls with one made-up kind of
// record, kTickets, which bundles the field rules below with the hook note_change. Every test
// starts with a single ticket of org2 and an empty seen_changes. Calling as org1 or as org2 then
// shows what a school may reach. Results are checked in the returned record, in the stored
// collection and in the changes the hook noted.
constexpr std::string_view kRequired[] = {"title"};
constexpr FieldDefault kDefaults[] = {{"status", "open"}};
constexpr std::string_view kProtected[] = {"code"};

// Lives outside the fixture because note_change is a free function. It outlasts a test, so SetUp
// has to clear it.
std::vector<std::string> seen_changes;
void note_change(const AppState&, const Caller&, RecordChange change, const json::value& document) {
  // The change's numeric value picks the name, so this order must match the enum's, and a new kind
  // of change needs a name here.
  const char* names[] = {"created", "updated", "deleted"};
  seen_changes.push_back(std::string(names[static_cast<int>(change)]) + " " +
                         std::string(document.at("_id").as_string()));
}

// The word appears in the messages, as in "Invalid ticket payload", and is capitalised in "Ticket
// not found".
const RecordKind kTickets{.collection = "tickets",
                          .word = "ticket",
                          .required_fields = kRequired,
                          .defaults = kDefaults,
                          .protected_keys = kProtected,
                          .after_write = note_change};

class RecordLife : public testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    seen_changes.clear();
    // Stored directly and not through create_record, so the hook does not run and seen_changes
    // stays empty.
    ASSERT_TRUE(store_collection(db_dir(), "tickets", parse_array(R"([
      {"_id":"theirs","orgId":"org2","title":"Other school","status":"open","code":"T-2"}])")));
  }
  const Caller ours_ = organisation_caller("org1");
};

TEST_F(RecordLife, CreateStampsFillsDefaultsAndNeedsTheRequiredTexts) {
  EXPECT_EQ(create_record(app_, ours_, kTickets, json::array{}).error(), "Invalid ticket payload");
  // A title of blanks counts as missing.
  EXPECT_EQ(create_record(app_, ours_, kTickets, json::object{{"title", "  "}}).error(), "title is required");

  auto created = create_record(app_, ours_, kTickets, json::object{{"title", "Fix"}, {"orgId", "org2"}, {"_id", "x"}});
  ASSERT_TRUE(created) << created.error();
  EXPECT_NE(created->at("_id").as_string(), "x");
  EXPECT_EQ(created->at("orgId").as_string(), "org1");  // the caller's organisation, whatever the payload says
  EXPECT_EQ(created->at("status").as_string(), "open");
  // Equality requires one clock reading for both stamps, since two readings could fall in
  // different milliseconds.
  EXPECT_EQ(created->at("createdAt"), created->at("updatedAt"));
  auto stored = load_collection(db_dir(), "tickets");
  ASSERT_EQ(stored->size(), 2u);
  EXPECT_EQ(stored->back(), json::value(*created));
  // The two refused creates above must not have reached the hook, so there is exactly one entry.
  EXPECT_EQ(seen_changes, std::vector<std::string>{"created " + std::string(created->at("_id").as_string())});
}

TEST_F(RecordLife, AnotherSchoolsRecordIsNotFoundAndStaysAsItWas) {
  const std::string before = read_file(db_dir() / "tickets.collection.json");
  // The record exists, but org1 gets the same answer as for an unknown id.
  EXPECT_EQ(get_record(app_, ours_, kTickets, "theirs").error(), "Ticket not found");
  EXPECT_EQ(update_record(app_, ours_, kTickets, "theirs", json::object{{"title", "mine"}}).error(),
            "Ticket not found");
  EXPECT_EQ(delete_record(app_, ours_, kTickets, "theirs").error(), "Ticket not found");
  EXPECT_EQ(list_records(app_, ours_, kTickets)->size(), 0u);
  // The bytes are compared, so even a rewrite that changed nothing but the file's form would show.
  EXPECT_EQ(read_file(db_dir() / "tickets.collection.json"), before);
  EXPECT_TRUE(seen_changes.empty());
}

TEST_F(RecordLife, UpdateKeepsTheProtectedKeysAndDeleteRemovesOnlyOurs) {
  const Caller theirs = organisation_caller("org2");
  EXPECT_EQ(update_record(app_, theirs, kTickets, "theirs", json::value(5)).error(), "Invalid ticket patch");
  // Of the four members just the title is taken. The code stays T-2 and the organisation org2, and
  // createdAt is not added although the seeded ticket has none.
  auto updated = update_record(app_, theirs, kTickets, "theirs",
                               json::object{{"title", "New"}, {"code", "X"}, {"orgId", "org1"}, {"createdAt", "then"}});
  ASSERT_TRUE(updated) << updated.error();
  EXPECT_EQ(updated->at("title").as_string(), "New");
  EXPECT_EQ(updated->at("code").as_string(), "T-2");
  EXPECT_EQ(updated->at("orgId").as_string(), "org2");
  EXPECT_FALSE(updated->as_object().contains("createdAt"));
  EXPECT_TRUE(updated->as_object().contains("updatedAt"));

  ASSERT_TRUE(delete_record(app_, theirs, kTickets, "theirs"));
  EXPECT_EQ(load_collection(db_dir(), "tickets")->size(), 0u);
  // The refused patch, the number 5, left no entry.
  EXPECT_EQ(seen_changes, (std::vector<std::string>{"updated theirs", "deleted theirs"}));
}

TEST_F(RecordLife, CountsEachEnumeratedValueBesideTheTotal) {
  // The status odd is accepted on create although it is not among the values counted below.
  for (const char* status : {"open", "closed", "open", "odd"}) {
    ASSERT_TRUE(create_record(app_, ours_, kTickets, json::object{{"title", "t"}, {"status", status}}));
  }
  constexpr std::string_view kStatuses[] = {"open", "closed", "waiting"};
  auto counts = count_records(app_, ours_, kTickets, "status", kStatuses);
  ASSERT_TRUE(counts);
  // odd shows up just in the total: 2 open, 1 closed and 1 odd make 4. The seeded open ticket of
  // org2 is left out, or open would be 3 and the total 5.
  EXPECT_EQ(json::value(*counts), parse_json(R"({"open":2,"closed":1,"waiting":0,"total":4})").value());
}

}  // namespace
}  // namespace oak
