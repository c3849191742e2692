// Transport through the command table: the integer seat limit, the one
// active allocation per student on create and on update, and the route
// delete guard.
#include "campus/campus_fixture.hpp"

namespace oak::testing {
namespace {

// Runs the route and allocation commands against the fixture's store, then checks the answer's
// text, the allocations left stored or the stats. route and assign give back new ids for later
// calls, assign_error the refusal text, and patch the whole answer, so a test can expect success
// or refusal from it. Where a test needs a given set of allocations, it writes the collection
// directly.
class Transport : public CampusTest {
 protected:
  // `fields` follows a comma, so it must hold at least one JSON member.
  std::string route(const std::string& fields) { return id_of("transport_create_route_cmd", R"({"name":"North",)" + fields + "}"); }
  std::string assign(const std::string& route_id, const std::string& student_id) {
    // id_of is given the bare fields, as in the other creates here, while error and answer get
    // them under "input".
    return id_of("transport_create_allocation_cmd",
                 R"({"routeId":")" + route_id + R"(","studentId":")" + student_id + R"("})");
  }
  std::string assign_error(const std::string& route_id, const std::string& student_id) {
    return error("transport_create_allocation_cmd",
                 R"({"input":{"routeId":")" + route_id + R"(","studentId":")" + student_id + R"("}})");
  }
  json::value patch(const std::string& id, const std::string& input) {
    return answer("transport_update_allocation_cmd", R"({"allocationId":")" + id + R"(","input":)" + input + "}");
  }
};

TEST_F(Transport, OnlyAnIntegerCapacityLimitsTheRoute) {
  // How many of two students a route seats before "Route is at capacity".
  const std::pair<std::string, std::size_t> cases[] = {
      {R"("capacity":1)", 1},   {R"("capacity":0)", 0},   {R"("capacity":-2)", 0},
      {R"("capacity":1.0)", 2}, {R"("capacity":"1")", 2}, {R"("notes":"none")", 2},
  };
  // Capacity 1 seats Ada and refuses Ben; 0 and -2 refuse both. 1.0, "1" and a missing capacity
  // are not integers, so they set no limit and both ride.
  for (const auto& [fields, seats] : cases) {
    // Without this, Ada and Ben would still ride the last case's route and be refused as already
    // allocated.
    put_collection("school_transport_allocations", "[]");
    const std::string r = route(fields);
    const std::string riders[] = {ada_, ben_};
    for (std::size_t i = 0; i < 2; ++i) {
      if (i < seats) {
        assign(r, riders[i]);
      } else {
        EXPECT_EQ(assign_error(r, riders[i]), "Route is at capacity") << fields;
      }
    }
  }
}

TEST_F(Transport, CreateChecksInOrderAndCopiesTheNames) {
  const std::string full = route(R"("capacity":0)");
  const std::string open = route(R"("capacity":5)");
  const std::pair<std::string, std::string> cases[] = {
      {R"(null)", "Invalid allocation payload"},
      {R"({"studentId":"s"})", "routeId is required"},
      {R"({"routeId":"r","studentId":""})", "studentId is required"},
      {R"({"routeId":"nowhere","studentId":"nobody"})", "Route not found"},
      {R"({"routeId":")" + full + R"(","studentId":"nobody"})", "Route is at capacity"},
      {R"({"routeId":")" + open + R"(","studentId":"nobody"})", "Student not found"},
  };
  // Some inputs break more than one rule, and the message shows which is tested first: the full
  // route with an unknown student answers with capacity, not the student.
  for (const auto& [input, message] : cases) {
    EXPECT_EQ(error("transport_create_allocation_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  // A pickupStop sent as a number reads back as empty text, and the status sent is ignored: a new
  // allocation starts active.
  json::value made = data("transport_create_allocation_cmd", R"({"input":{"routeId":")" + open + R"(","studentId":")" +
                                                                 ada_ + R"(","pickupStop":3,"status":"inactive"}})");
  EXPECT_EQ(keys_in(made), (std::vector<std::string>{"_id", "orgId", "routeId", "routeName", "studentId", "studentName",
                                                     "studentNumber", "status", "pickupStop", "recordedBy",
                                                     "createdAt", "updatedAt"}));
  EXPECT_EQ(text_of(made, "routeName"), "North");
  EXPECT_EQ(text_of(made, "status"), "active");
  EXPECT_EQ(text_of(made, "pickupStop"), "");
  // The route is full as well, so the one-allocation test comes before the capacity test.
  EXPECT_EQ(assign_error(full, ada_), "Student already allocated to a route");
}

TEST_F(Transport, AnUpdateThatSeatsAStudentAgainRunsTheCreatesTests) {
  const std::string small = route(R"("capacity":1)");
  const std::string big = route(R"("capacity":9)");
  const std::string ada_seat = assign(small, ada_);
  EXPECT_TRUE(patch(ada_seat, R"({"status":"inactive"})").at("success").as_bool());
  // Ada's inactive allocation takes no seat, so Ben gets the single one and her return to it is
  // refused.
  const std::string ben_seat = assign(small, ben_);
  EXPECT_EQ(to_compact_json(patch(ada_seat, R"({"status":"active"})")),
            R"({"success":false,"error":"Route is at capacity"})");
  const std::string ada_again = assign(big, ada_);
  EXPECT_TRUE(patch(ben_seat, R"({"routeId":")" + big + R"(","notes":"x"})").at("success").as_bool());
  // Ada now rides the big route under another allocation, so the refusal is for the student, not
  // for the nine seats.
  EXPECT_EQ(to_compact_json(patch(ada_seat, R"({"status":"active","routeId":")" + big + R"("})")),
            R"({"success":false,"error":"Student already allocated to a route"})");
  // A patch that leaves the seat as it is runs no test.
  EXPECT_TRUE(patch(ada_again, R"({"pickupStop":"Gate"})").at("success").as_bool());
  // A move to a route that does not exist, active or not, is refused and
  // leaves the allocation where it was.
  for (const char* route_id : {R"("ghost")", R"("")", "5", "null"}) {
    for (const std::string& seat : {ada_again, ada_seat}) {
      EXPECT_EQ(to_compact_json(patch(seat, std::string(R"({"routeId":)") + route_id + "}")),
                R"({"success":false,"error":"Route not found"})")
          << route_id;
    }
  }
  // The refused moves changed nothing: ada_seat is still on small, while ada_again and Ben's moved
  // allocation are on big.
  for (const json::value& stored : collection("school_transport_allocations")) {
    EXPECT_EQ(text_of(stored, "routeId"), text_of(stored, "_id") == ada_seat ? small : big);
  }
}

TEST_F(Transport, ARiderIsNeverSeatedAgainOnADeletedRoute) {
  const std::string gone = route(R"("capacity":5)");
  const std::string seat = assign(gone, ada_);
  // The seat must be inactive first, as an active rider blocks the delete.
  EXPECT_TRUE(patch(seat, R"({"status":"inactive"})").at("success").as_bool());
  EXPECT_TRUE(data("transport_delete_route_cmd", R"({"routeId":")" + gone + R"("})").is_null());
  // A status that reads as active, whatever its form, needs the route.
  for (const char* status : {R"("active")", "null", "1"}) {
    EXPECT_EQ(to_compact_json(patch(seat, std::string(R"({"status":)") + status + "}")),
              R"({"success":false,"error":"Route not found"})")
        << status;
  }
  EXPECT_EQ(text_of(collection("school_transport_allocations")[0], "status"), "inactive");
  EXPECT_EQ(to_compact_json(data("transport_get_stats_cmd")),
            R"({"routes":0,"vehicles":0,"students":0,"allocations":1})");
  // The student is free to ride elsewhere, and the old seat may still move there.
  const std::string other = route(R"("capacity":5)");
  const std::string again = assign(other, ada_);
  // Deleting the new allocation leaves Ada with no active one; the patch below would otherwise be
  // refused.
  data("transport_delete_allocation_cmd", R"({"allocationId":")" + again + R"("})");
  EXPECT_TRUE(patch(seat, R"({"status":"active","routeId":")" + other + R"("})").at("success").as_bool());
}

TEST_F(Transport, ARouteWithActiveRidersStays) {
  const std::string r = route(R"("capacity":3,"driverName":null)");
  put_collection("school_transport_allocations",
                 R"([{"_id":"1","orgId":")" + company_ + R"(","routeId":")" + r + R"(","status":"inactive"},)"
                 R"({"_id":"2","orgId":")" + company_ + R"(","routeId":"gone"}])");
  // No route "gone" is stored, so the guard on allocations runs before the route is looked up; the
  // allocation's missing status counts as active.
  EXPECT_EQ(error("transport_delete_route_cmd", R"({"routeId":"gone"})"),
            "Cannot delete a route with active student allocations");
  EXPECT_EQ(error("transport_delete_route_cmd", R"({"routeId":""})"), "Route not found");
  damage("school_transport_allocations");
  // A damaged allocations collection refuses the delete instead of passing for a route with no
  // riders; with the collection emptied below, the same delete succeeds.
  EXPECT_FALSE(error("transport_delete_route_cmd", R"({"routeId":")" + r + R"("})").empty());
  EXPECT_FALSE(error("transport_get_stats_cmd").empty());
  put_collection("school_transport_allocations", "[]");
  EXPECT_TRUE(data("transport_delete_route_cmd", R"({"routeId":")" + r + R"("})").is_null());
  EXPECT_EQ(to_compact_json(data("transport_get_stats_cmd")),
            R"({"routes":0,"vehicles":0,"students":0,"allocations":0})");
}

}  // namespace
}  // namespace oak::testing
