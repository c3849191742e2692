// Hostels through the command table: the room's readings, the capacity and
// one-active-allocation tests on create and on update, the occupancy recount
// of every room an allocation touches, and the unreadable files.
#include "campus/campus_fixture.hpp"
#include "core/clock.hpp"

namespace oak::testing {
namespace {

// Runs hostel rooms and allocations through their commands. A room is created, students are
// allocated to it, and patches check them out, reserve, move or reactivate them; after a step the
// tests read the room's stored `occupied` to see that it was recounted. Capacity, the one active
// allocation per student and the room's existence are tested on update as well as on create,
// because a patch can make a resident active again. The last tests place records directly to show
// which of them the figures and the delete guard read.
class Hostel : public CampusTest {
 protected:
  // The fields follow a comma, so at least one member must be given.
  std::string room(const std::string& fields) {
    return id_of("hostel_create_room_cmd", R"({"hostelName":"East","roomNumber":"1",)" + fields + "}");
  }
  // Sends the two ids alone, leaving the status and the check-in date to the command.
  std::string allocate(const std::string& room_id, const std::string& student_id) {
    return id_of("hostel_create_allocation_cmd",
                 R"({"roomId":")" + room_id + R"(","studentId":")" + student_id + R"("})");
  }
  std::string allocation_error(const std::string& room_id, const std::string& student_id) {
    return error("hostel_create_allocation_cmd",
                 R"({"input":{"roomId":")" + room_id + R"(","studentId":")" + student_id + R"("}})");
  }
  // Reads the stored collection instead of a command's answer, so it shows what the recount wrote.
  // The -1 for an unknown room matches no count expected here.
  std::int64_t occupied(const std::string& room_id) {
    for (const auto& stored : collection("school_hostel_rooms")) {
      if (text_of(stored, "_id") == room_id) return integer_of(stored, "occupied");
    }
    return -1;
  }
  json::value patch_allocation(const std::string& id, const std::string& patch) {
    return answer("hostel_update_allocation_cmd", R"({"allocationId":")" + id + R"(","input":)" + patch + "}");
  }
};

TEST_F(Hostel, RoomCreateReadsCapacityAndGender) {
  // Zero and negative capacities are raised to 1. A fraction, a text or a missing capacity gives
  // the default of 4; the text "6" is not converted.
  const std::pair<std::string, std::int64_t> capacities[] = {
      {R"("capacity":0)", 1}, {R"("capacity":-3)", 1}, {R"("capacity":2.5)", 4},
      {R"("capacity":"6")", 4}, {R"("notes":null)", 4}, {R"("capacity":12)", 12},
  };
  // The rooms share one hostel name and number, and each create still succeeds.
  for (const auto& [fields, capacity] : capacities) {
    json::value created = data("hostel_create_room_cmd", R"({"input":{"hostelName":"E","roomNumber":"1",)" + fields + "}}");
    EXPECT_EQ(integer_of(created, "capacity"), capacity) << fields;
  }
  // The gender is compared exactly, with its case and its spaces, although the hostel name is
  // trimmed before it is tested for being blank.
  const std::pair<std::string, std::string> refused[] = {
      {R"(null)", "Invalid room payload"},
      {R"({"hostelName":"  ","roomNumber":"1"})", "hostelName is required"},
      {R"({"hostelName":"E"})", "roomNumber is required"},
      {R"({"hostelName":"E","roomNumber":"1","gender":"Male"})", "Invalid gender"},
      {R"({"hostelName":"E","roomNumber":"1","gender":" male"})", "Invalid gender"},
  };
  for (const auto& [input, message] : refused) {
    EXPECT_EQ(error("hostel_create_room_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  // A gender that is not text becomes "mixed" instead of being refused, and the given `occupied`
  // is ignored. `block` is placed before `notes`, whatever order the input had.
  json::value created = data("hostel_create_room_cmd", R"({"input":{"notes":"n","hostelName":" East wing ",)"
                                                       R"("roomNumber":"2","gender":7,"occupied":5,"block":"B"}})");
  EXPECT_EQ(keys_in(created), (std::vector<std::string>{"_id", "orgId", "hostelName", "roomNumber", "capacity",
                                                        "occupied", "gender", "recordedBy", "createdAt", "updatedAt",
                                                        "block", "notes"}));
  EXPECT_EQ(text_of(created, "hostelName"), "East wing");
  EXPECT_EQ(text_of(created, "gender"), "mixed");
  EXPECT_EQ(integer_of(created, "occupied"), 0);
  // An update copies as given, but never the count or the creator.
  json::value patched = data("hostel_update_room_cmd", R"({"roomId":")" + text_of(created, "_id") +
                                                           R"(","input":{"occupied":9,"recordedBy":"x","capacity":0,"gender":"any"}})");
  EXPECT_EQ(integer_of(patched, "occupied"), 0);
  EXPECT_EQ(text_of(patched, "recordedBy"), owner_id_);
  // The floor of 1 belongs to create; an update stores the 0.
  EXPECT_EQ(integer_of(patched, "capacity"), 0);
}

TEST_F(Hostel, AFullRoomTakesNoOneUntilABedIsFree) {
  // Two beds for Ada and Ben, so the third student is the first one refused.
  const std::string r = room(R"("capacity":2)");
  const std::string first = allocate(r, ada_);
  allocate(r, ben_);
  EXPECT_EQ(occupied(r), 2);
  const std::string third = student(R"("firstName":"Ana","lastName":"Phiri")");
  EXPECT_EQ(allocation_error(r, third), "Room is full");

  // Checking out stamps today's date and frees the bed, which the recount below shows.
  json::value out = patch_allocation(first, R"({"status":"checked_out"})");
  EXPECT_EQ(text_of(out.at("data"), "checkOutDate"), today_date_text());
  EXPECT_EQ(occupied(r), 1);
  // The asked-for "reserved" is ignored, since a new allocation is active, but the check-in date
  // is kept as given, even though it is no date.
  json::value placed = data("hostel_create_allocation_cmd",
                            R"({"input":{"roomId":")" + r + R"(","studentId":")" + third + R"(","status":"reserved","checkInDate":"x"}})");
  EXPECT_EQ(text_of(placed, "status"), "active");
  EXPECT_EQ(text_of(placed, "checkInDate"), "x");
  EXPECT_EQ(text_of(placed, "studentName"), "Ana Phiri");
  EXPECT_EQ(occupied(r), 2);

  // Checked out, Ada can be placed again elsewhere, but not made active here again.
  EXPECT_EQ(to_compact_json(patch_allocation(first, R"({"status":"active"})")),
            R"({"success":false,"error":"Room is full"})");
  // Ada's earlier allocation is still checked out after the refusal, so a room with a single bed
  // can take her.
  const std::string other = room(R"("roomNumber":"2","capacity":1)");
  allocate(other, ada_);
  EXPECT_EQ(occupied(other), 1);
}

// Both rooms have three beds, so a lack of space cannot be the reason for either refusal.
TEST_F(Hostel, OneActiveAllocationPerStudentOnCreateAndUpdate) {
  const std::string a = room(R"("capacity":3)");
  const std::string b = room(R"("roomNumber":"2","capacity":3)");
  const std::string first = allocate(a, ada_);
  EXPECT_EQ(allocation_error(b, ada_), "Student already has an active hostel allocation");
  // A reserved allocation does not count as active, which frees Ada for a place in the other room.
  patch_allocation(first, R"({"status":"reserved"})");
  const std::string second = allocate(b, ada_);
  EXPECT_EQ(to_compact_json(patch_allocation(first, R"({"status":"active"})")),
            R"({"success":false,"error":"Student already has an active hostel allocation"})");
  // The refused patch must leave the stored status alone; the first allocation made is the first
  // one stored.
  EXPECT_EQ(text_of(collection("school_hostel_allocations")[0], "status"), "reserved");
  (void)second;
}

// A move changes two rooms, so both counts have to follow it: the old room falls to 0 and the new
// one rises to 1.
TEST_F(Hostel, AMoveTakesTheNewRoomsNamesAndRecountsBoth) {
  const std::string a = room(R"("capacity":2)");
  const std::string b = id_of("hostel_create_room_cmd", R"({"hostelName":"West","roomNumber":"9","capacity":1})");
  const std::string full = id_of("hostel_create_room_cmd", R"({"hostelName":"North","roomNumber":"1","capacity":1})");
  allocate(full, ben_);
  const std::string id = allocate(a, ada_);
  // The patch names the room alone; the hostel name and room number in the allocation are taken
  // from that room.
  json::value moved = patch_allocation(id, R"({"roomId":")" + b + R"("})");
  EXPECT_EQ(text_of(moved.at("data"), "hostelName"), "West");
  EXPECT_EQ(text_of(moved.at("data"), "roomNumber"), "9");
  EXPECT_EQ(occupied(a), 0);
  EXPECT_EQ(occupied(b), 1);
  EXPECT_EQ(to_compact_json(patch_allocation(id, R"({"roomId":")" + full + R"("})")),
            R"({"success":false,"error":"Room is full"})");
  // An unknown id, an empty one, a number and a null get the same answer. The entries are raw
  // JSON, which is why the texts carry their own quotes.
  for (const char* nowhere : {R"("nowhere")", R"("")", "7", "null"}) {
    EXPECT_EQ(to_compact_json(patch_allocation(id, std::string(R"({"roomId":)") + nowhere + "}")),
              R"({"success":false,"error":"Room not found"})")
        << nowhere;
  }
  // Ben's allocation was stored first, so Ada's is at index 1. The refused moves left it in the
  // room she had reached.
  EXPECT_EQ(text_of(collection("school_hostel_allocations")[1], "roomId"), b);
  EXPECT_EQ(occupied(b), 1);
  data("hostel_delete_allocation_cmd", R"({"allocationId":")" + id + R"("})");
  EXPECT_EQ(occupied(b), 0);
}

// A checked-out allocation does not hold back the room's delete, so it can outlive its room.
// Making it active later has to look the room up again and is refused.
TEST_F(Hostel, AResidentIsNeverMadeActiveAgainInADeletedRoom) {
  const std::string gone = room(R"("capacity":2)");
  const std::string id = allocate(gone, ada_);
  patch_allocation(id, R"({"status":"checked_out"})");
  EXPECT_TRUE(data("hostel_delete_room_cmd", R"({"roomId":")" + gone + R"("})").is_null());
  EXPECT_EQ(to_compact_json(patch_allocation(id, R"({"status":"active"})")),
            R"({"success":false,"error":"Room not found"})");
  EXPECT_EQ(text_of(collection("school_hostel_allocations")[0], "status"), "checked_out");
}

TEST_F(Hostel, CreateChecksInOrder) {
  // Room `full` has no allocations but is expected to count as full with its capacity written as
  // 2.0. Room `theirs` belongs to another school and is therefore not found.
  put_collection("school_hostel_rooms", R"([{"_id":"full","orgId":")" + company_ +
                                            R"(","capacity":2.0,"occupied":0},{"_id":"theirs","orgId":"elsewhere","capacity":4}])");
  const std::string open = room(R"("capacity":2)");
  // Each case passes the earlier checks and fails the next. The fifth has a full room and an
  // unknown student, and the room is reported first. A numeric student id counts as missing, and
  // in the last case the leading space is not trimmed, so Ada is not found.
  const std::pair<std::string, std::string> cases[] = {
      {R"("x")", "Invalid allocation payload"},
      {R"({"roomId":"","studentId":"s"})", "roomId is required"},
      {R"({"roomId":"full","studentId":7})", "studentId is required"},
      {R"({"roomId":"theirs","studentId":"s"})", "Room not found"},
      {R"({"roomId":"full","studentId":"nobody"})", "Room is full"},
      {R"({"roomId":")" + open + R"(","studentId":" )" + ada_ + R"("})", "Student not found"},
  };
  for (const auto& [input, message] : cases) {
    EXPECT_EQ(error("hostel_create_allocation_cmd", R"({"input":)" + input + "}"), message) << input;
  }
  EXPECT_TRUE(collection("school_hostel_allocations").empty());
  // No allocation "x" exists, so the status is checked before the record is looked up.
  EXPECT_EQ(to_compact_json(patch_allocation("x", R"({"status":"gone"})")),
            R"({"success":false,"error":"Invalid status"})");
}

TEST_F(Hostel, FiguresAndTheDeleteGuardReadTheAllocations) {
  // Without rooms the percentage is 0.0; there is no capacity to divide by.
  EXPECT_EQ(to_compact_json(data("hostel_get_stats_cmd")),
            R"({"rooms":0,"capacity":0,"occupied":0,"available":0,"residents":0,"occupancyPct":0.0})");
  put_collection("school_hostel_rooms", R"([{"_id":"a","orgId":")" + company_ + R"(","capacity":8,"occupied":2},)"
                                            R"({"_id":"b","orgId":")" + company_ + R"(","capacity":0,"occupied":1}])");
  put_collection("school_hostel_allocations",
                 R"([{"_id":"1","orgId":")" + company_ + R"(","roomId":"a","status":"reserved"},)"
                 R"({"_id":"2","orgId":")" + company_ + R"(","roomId":"b","status":"active"}])");
  json::value figures = data("hostel_get_stats_cmd");
  // The capacities add up to 8 and the occupied counts to 3, which leaves 5.
  EXPECT_EQ(integer_of(figures, "available"), 5);
  // 3 of 8 is 37.5 percent, rounded to the whole number 38.
  EXPECT_EQ(figures.at("occupancyPct").as_double(), 38.0);
  // Residents are counted from the active allocations, not from the rooms' `occupied`, which adds
  // up to 3; the reserved one is left out.
  EXPECT_EQ(integer_of(figures, "residents"), 1);

  // Room a can go despite its stored count of 2, because the guard looks for active allocations
  // and finds a reserved one.
  EXPECT_TRUE(data("hostel_delete_room_cmd", R"({"roomId":"a"})").is_null());
  EXPECT_EQ(error("hostel_delete_room_cmd", R"({"roomId":"b"})"), "Cannot delete a room with active residents");
  // With the allocations unreadable the guard cannot tell whether anyone lives in room b, so the
  // delete must fail and the room stay.
  damage("school_hostel_allocations");
  EXPECT_FALSE(error("hostel_delete_room_cmd", R"({"roomId":"b"})").empty());
  EXPECT_FALSE(error("hostel_get_stats_cmd").empty());
  EXPECT_EQ(collection("school_hostel_rooms").size(), 1u);
}

}  // namespace
}  // namespace oak::testing
