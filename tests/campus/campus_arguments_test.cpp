// What the dispatcher reads for the campus commands: the filter records in
// both forms, the required ids and the optional fine, the module each
// command checks, and the six figures over an unreadable collection.
#include <gmock/gmock.h>

#include "campus/campus_fixture.hpp"

namespace oak::testing {
namespace {

using ::testing::HasSubstr;

// Separates two stages at which a campus command can fail. Arguments of the wrong shape are
// refused while they are read, which the tests see through rejection, and a call that gets past
// that can still fail in the command or its access check, which they see through error. Most tests
// are tables run through one loop, so a new command is covered by adding a row. Tests that need
// stored data write or damage a collection first, then check the message and, for another school's
// records, that nothing changed.
class CampusArguments : public CampusTest {};

TEST_F(CampusArguments, TheTableHoldsFortyTwoCommandsEachBehindItsModule) {
  std::map<std::string, int> per_module;
  for (const auto& entry : command_table().entries()) {
    for (std::string module : {"library", "hostel", "transport", "graduation", "communications", "alumni"}) {
      // With position 0, rfind can match only at the start, so this is a prefix test. The
      // underscore keeps a longer word that begins with the module's name from counting.
      if (entry->name.rfind(module + "_", 0) == 0) {
        ++per_module[module];
        EXPECT_EQ(entry->access.kind, Access::Kind::module) << entry->name;
        EXPECT_EQ(entry->access.module, module) << entry->name;
      }
    }
  }
  // Three modules with 5 commands and three with 9 make 42. The whole map is compared, so an added
  // command fails the test, and so does a module with none, since it gets no entry.
  EXPECT_EQ(per_module, (std::map<std::string, int>{{"alumni", 5}, {"communications", 5}, {"graduation", 5},
                                                    {"hostel", 9}, {"library", 9}, {"transport", 9}}));
}

TEST_F(CampusArguments, FilterRecordsAreReadAsObjectsOrArraysByPosition) {
  // An array must hold one entry for each field, with null where a filter is unset. So
  // ["graduated",null] fits the two graduation fields, ["graduated"] is too short and three
  // entries are too many. An object may leave fields out, and null stands for no filters at all.
  const struct {
    std::string command;
    std::string filters;
    std::string rejection;  // empty: accepted
  } cases[] = {
      {"library_get_books_cmd", "{}", ""},
      {"library_get_books_cmd", "null", ""},
      {"library_get_books_cmd", R"(["x"])", ""},
      {"library_get_books_cmd", "[]", "struct BookFilters with 1 element"},
      {"library_get_books_cmd", R"("x")", "struct BookFilters"},
      {"library_get_loans_cmd", R"([null,null])", "fewer elements in array"},
      {"library_get_loans_cmd", "true", "struct LoanFilters"},
      {"transport_get_allocations_cmd", R"({"routeId":5})", "invalid type"},
      {"transport_get_allocations_cmd", "[]", "struct TransportAllocationFilters with 1 element"},
      {"graduation_get_cmd", R"(["graduated",null])", ""},
      {"graduation_get_cmd", R"(["graduated"])", "struct GraduationFilters with 2 elements"},
      {"graduation_get_cmd", R"(["a","b","c"])", "fewer elements in array"},
      {"communications_get_cmd", "7", "struct CommunicationsFilters"},
      {"communications_get_cmd", R"(["sms"])", "struct CommunicationsFilters with 2 elements"},
      {"hostel_get_rooms_cmd", "[]", "struct RoomFilters with 1 element"},
      {"hostel_get_allocations_cmd", R"({"status":1})", "invalid type"},
      {"alumni_get_cmd", R"(["profile"])", "struct AlumniFilters with 2 elements"},
  };
  for (const auto& c : cases) {
    const std::string args = R"({"filters":)" + c.filters + "}";
    if (c.rejection.empty()) {
      data(c.command, args);
    } else {
      EXPECT_THAT(rejection(c.command, args), HasSubstr(c.rejection)) << c.command << " " << c.filters;
    }
  }
}

TEST_F(CampusArguments, IdsInputsAndTheFineHaveTheirKinds) {
  // A fine sent as text stops while the arguments are read. The number 2 further down gets past
  // that, and the call then fails in the command because there is no such loan.
  EXPECT_THAT(rejection("library_return_loan_cmd", R"({"loanId":"x","fine":"2"})"), HasSubstr("fine"));
  EXPECT_THAT(rejection("graduation_create_cmd", "{}"), HasSubstr("input"));
  EXPECT_THAT(rejection("hostel_delete_room_cmd", R"({"roomId":5})"), HasSubstr("roomId"));
  EXPECT_THAT(rejection("transport_update_route_cmd", R"({"routeId":null,"input":{}})"), HasSubstr("routeId"));
  // A missing input is refused while the arguments are read, but a null one is handed on and
  // refused by the command, hence error here and not rejection.
  EXPECT_EQ(error("graduation_create_cmd", R"({"input":null})"), "Invalid graduation payload");
  EXPECT_EQ(error("library_return_loan_cmd", R"({"loanId":"x","fine":2})"), "Loan not found");
  // An empty id is still a string, so it passes the reading and simply matches no route.
  EXPECT_EQ(error("transport_delete_route_cmd", R"({"routeId":""})"), "Route not found");
  data("library_get_stats_cmd", R"({"anything":1})");
}

TEST_F(CampusArguments, AnotherSchoolsRecordIsNotFoundAndStaysAsItWas) {
  // The id t1 does exist in the collection, so it is the orgId that makes the commands answer "not
  // found", in the same words as for an id that is nowhere.
  const std::string theirs = R"([{"_id":"t1","orgId":"elsewhere","title":"Theirs","status":"active"}])";
  struct Change {
    std::string collection;
    std::string command;
    // The argument that carries the id. Its name differs between the commands, so each row gives
    // its own.
    std::string id_key;
    std::string message;
  };
  const Change cases[] = {
      {"school_library_books", "library_update_book_cmd", "bookId", "Book not found"},
      {"school_hostel_rooms", "hostel_update_room_cmd", "roomId", "Room not found"},
      {"school_hostel_allocations", "hostel_update_allocation_cmd", "allocationId", "Allocation not found"},
      {"school_transport_routes", "transport_update_route_cmd", "routeId", "Route not found"},
      {"school_transport_allocations", "transport_update_allocation_cmd", "allocationId", "Allocation not found"},
      {"school_graduation", "graduation_update_cmd", "recordId", "Graduation record not found"},
      {"school_communications", "communications_update_cmd", "recordId", "Communication not found"},
      {"school_alumni", "alumni_update_cmd", "recordId", "Alumni record not found"},
  };
  for (const auto& c : cases) {
    put_collection(c.collection, theirs);
    EXPECT_EQ(error(c.command, R"({")" + c.id_key + R"(":"t1","input":{"title":"Mine"}})"), c.message) << c.command;
    EXPECT_EQ(text_of(collection(c.collection)[0], "title"), "Theirs");
  }
  // The changes that name only the record: deletes, and the return of a loan.
  const Change by_id[] = {
      {"school_library_books", "library_delete_book_cmd", "bookId", "Book not found"},
      {"school_library_loans", "library_delete_loan_cmd", "loanId", "Loan not found"},
      {"school_library_loans", "library_return_loan_cmd", "loanId", "Loan not found"},
      {"school_hostel_rooms", "hostel_delete_room_cmd", "roomId", "Room not found"},
      {"school_hostel_allocations", "hostel_delete_allocation_cmd", "allocationId", "Allocation not found"},
      {"school_transport_routes", "transport_delete_route_cmd", "routeId", "Route not found"},
      {"school_transport_allocations", "transport_delete_allocation_cmd", "allocationId", "Allocation not found"},
      {"school_graduation", "graduation_delete_cmd", "recordId", "Graduation record not found"},
      {"school_communications", "communications_delete_cmd", "recordId", "Communication not found"},
      {"school_alumni", "alumni_delete_cmd", "recordId", "Alumni record not found"},
  };
  for (const auto& c : by_id) {
    put_collection(c.collection, theirs);
    EXPECT_EQ(error(c.command, R"({")" + c.id_key + R"(":"t1"})"), c.message) << c.command;
    // The text of theirs is already compact and in key order, so the whole collection can be
    // compared with it, and a removed record or a touched field shows at once.
    EXPECT_EQ(to_compact_json(json::value(collection(c.collection))), theirs) << c.command;
  }
}

TEST_F(CampusArguments, FiguresOverAnUnreadableFileFailAndOverAMissingOneAreZero) {
  const std::pair<std::string, std::string> figures[] = {
      {"library_get_stats_cmd", "school_library_loans"},      {"hostel_get_stats_cmd", "school_hostel_rooms"},
      {"transport_get_stats_cmd", "school_transport_routes"}, {"graduation_get_stats_cmd", "school_graduation"},
      {"communications_get_stats_cmd", "school_communications"}, {"alumni_get_stats_cmd", "school_alumni"},
  };
  for (const auto& [command, collection_name] : figures) {
    // This has to come before damage, while the collection is still missing. The command runs
    // twice: once to learn the name of its first figure and once to read that figure, which must
    // be 0.
    EXPECT_EQ(integer_of(data(command), keys_in(data(command))[0]), 0) << command;
    damage(collection_name);
    EXPECT_THAT(error(command), HasSubstr(collection_name)) << command;
  }
}

TEST_F(CampusArguments, EachCommandNeedsItsModule) {
  sign_in_as_member();
  // One reading command for each module, so the check is shown to guard looking at records and not
  // just changing them.
  for (const std::string command : {"library_get_stats_cmd", "hostel_get_stats_cmd", "transport_get_routes_cmd",
                                    "graduation_get_cmd", "communications_get_cmd", "alumni_get_stats_cmd"}) {
    EXPECT_THAT(error(command), HasSubstr("module")) << command;
  }
}

}  // namespace
}  // namespace oak::testing
