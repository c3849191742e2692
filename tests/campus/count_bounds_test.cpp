// Counts a school keeps on its records (copies, beds, seats) stay within
// what every reader holds exactly: a larger one is refused when a command
// would store it, and the figures add whatever the records hold without
// wrapping.
#include "campus/campus_fixture.hpp"

namespace oak::testing {
namespace {

// Tests the limits on counts from two sides. The first test goes through the create and update
// commands of the library, the hostel and the transport routes, and expects a count above 2^53 - 1
// to be refused with nothing stored. The second writes records straight into the collections, past
// the checks of those commands, and expects the sums in the figures to stop at the 64-bit limit
// instead of wrapping round.
class CountBounds : public CampusTest {};

constexpr const char* kLargest = "9007199254740991";  // 2^53 - 1
// 2^53 is the first value refused. From here on a double no longer tells neighbours apart: 2^53 +
// 1 rounds to this same number.
constexpr const char* kAbove = "9007199254740992";
constexpr const char* kInt64Max = "9223372036854775807";

// Each count is tried on a create and on an update, since both commands can store it. The refusals
// are followed by the largest allowed value, which fixes the limit from both sides.
TEST_F(CountBounds, ACountAboveTheLargestIsRefusedOnCreateAndUpdate) {
  // These three records are the targets of the updates. They are also the sole record of their
  // collections, which the size checks at the end rely on.
  const std::string book = id_of("library_create_book_cmd", R"({"title":"Atlas"})");
  const std::string room = id_of("hostel_create_room_cmd", R"({"hostelName":"East","roomNumber":"1"})");
  const std::string route = id_of("transport_create_route_cmd", R"({"name":"North"})");
  const struct {
    const char* create;
    const char* update;
    // `id_key` names the member that carries the record's id in the update request, and
    // `create_fields` holds the members a create requires, so that the count is the one thing
    // wrong with it.
    std::string id_key, id, create_fields;
    // The count's JSON member name, which also opens the refusal message.
    const char* count;
  } kinds[] = {
      {"library_create_book_cmd", "library_update_book_cmd", "bookId", book, R"("title":"T")", "copies"},
      {"library_create_book_cmd", "library_update_book_cmd", "bookId", book, R"("title":"T")", "available"},
      {"hostel_create_room_cmd", "hostel_update_room_cmd", "roomId", room, R"("hostelName":"E","roomNumber":"2")",
       "capacity"},
      {"transport_create_route_cmd", "transport_update_route_cmd", "routeId", route, R"("name":"South")", "capacity"},
  };
  for (const auto& kind : kinds) {
    const std::string refused =
        std::string(kind.count) + " is out of range: a count must be at most 9,007,199,254,740,991";
    // However a number is written, one the store cannot keep is refused,
    // never stored as the record's default count.
    for (const char* count : {kAbove, kInt64Max, "18446744073709551615", "99999999999999999999", "1e20",
                              "9007199254740993.5"}) {
      // The number goes in as raw text, so the command meets each spelling as written: beyond
      // signed 64 bits, beyond unsigned 64 bits, with an exponent and with a fraction.
      const std::string field = "\"" + std::string(kind.count) + "\":" + count;
      EXPECT_EQ(error(kind.create, "{\"input\":{" + kind.create_fields + "," + field + "}}"), refused) << kind.create;
      EXPECT_EQ(error(kind.update, "{\"" + kind.id_key + "\":\"" + kind.id + "\",\"input\":{" + field + "}}"), refused)
          << kind.update;
    }
    // The limit itself is accepted; the last line of the test reads it back from the stored book.
    const std::string largest = "\"" + std::string(kind.count) + "\":" + kLargest;
    data(kind.update, "{\"" + kind.id_key + "\":\"" + kind.id + "\",\"input\":{" + largest + "}}");
  }
  // A size of 1 proves that none of the refused creates left a record behind.
  EXPECT_EQ(collection("school_library_books").size(), 1u);
  EXPECT_EQ(collection("school_hostel_rooms").size(), 1u);
  EXPECT_EQ(collection("school_transport_routes").size(), 1u);
  EXPECT_EQ(integer_of(collection("school_library_books")[0], "copies"), 9007199254740991);
}

TEST_F(CountBounds, FiguresAddWhateverTheRecordsHoldWithoutWrapping) {
  const std::string max = kInt64Max;
  // The owner member shared by the records below; without the school's id they would not be this
  // school's to count.
  const std::string own = R"("orgId":")" + company_ + "\"";
  // Written by another device or an older file: the figures still add.
  put_collection("school_library_books", "[{\"_id\":\"a\"," + own + ",\"copies\":" + max + ",\"available\":" + max +
                                             "},{\"_id\":\"b\"," + own + ",\"copies\":" + max + ",\"available\":" +
                                             max + "}]");
  json::value books = data("library_get_stats_cmd");
  // Two books of 2^63 - 1 copies each would overflow a signed sum, so the figure stays at the
  // maximum.
  EXPECT_EQ(integer_of(books, "catalogue"), INT64_MAX);
  EXPECT_EQ(integer_of(books, "available"), INT64_MAX);

  put_collection("school_hostel_rooms", "[{\"_id\":\"a\"," + own + ",\"capacity\":" + max + ",\"occupied\":-" + max +
                                            "},{\"_id\":\"b\"," + own + ",\"capacity\":" + max + ",\"occupied\":1}]");
  json::value rooms = data("hostel_get_stats_cmd");
  EXPECT_EQ(integer_of(rooms, "capacity"), INT64_MAX);
  // A total within the range is exact: -(2^63 - 1) + 1, with no limit applied.
  EXPECT_EQ(integer_of(rooms, "occupied"), -INT64_MAX + 1);
  // Taking a negative `occupied` from the capacity adds to it and passes the maximum, so this
  // figure is held at the limit too.
  EXPECT_EQ(integer_of(rooms, "available"), INT64_MAX);

  // Sums of either sign meet in the middle, exactly.
  put_collection("school_hostel_rooms", "[{\"_id\":\"a\"," + own + ",\"capacity\":" + max + ",\"occupied\":" + max +
                                            "},{\"_id\":\"b\"," + own + ",\"capacity\":" + max + ",\"occupied\":" +
                                            max + "},{\"_id\":\"c\"," + own + ",\"capacity\":-" + max +
                                            ",\"occupied\":-" + max + "}]");
  rooms = data("hostel_get_stats_cmd");
  // max + max - max is max. A sum cut to the limit after each step would reach max at the second
  // room and then fall to 0 at the third, so the limit may be applied only to the finished total.
  EXPECT_EQ(integer_of(rooms, "capacity"), INT64_MAX);
  EXPECT_EQ(integer_of(rooms, "occupied"), INT64_MAX);
  // Capacity and occupied both come to max, which leaves no bed free.
  EXPECT_EQ(integer_of(rooms, "available"), 0);
}

}  // namespace
}  // namespace oak::testing
