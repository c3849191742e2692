/*
 * Decides whether an application may move from one status to another. A patch is first reduced to
 * the stored status and the requested one, then the pair is judged: the rules around "enrolled"
 * come first, and the step table settles the rest. Nothing is changed here; the answer is a pass
 * or a failure with its message.
 */
#include "school/admissions/admission_status.hpp"

#include <array>
#include <string>
#include <utility>

#include "json/json_members.hpp"

namespace oak {
namespace {

constexpr std::string_view kEnrolled = "enrolled";

// Steps are directed and compared exactly: "pending" to "waitlisted" is listed, "waitlisted" to
// "pending" is not. A new row needs the array size raised with it, or the code does not compile.
bool is_allowed_step(std::string_view current, std::string_view requested) {
  using Step = std::pair<std::string_view, std::string_view>;
  static constexpr std::array<Step, 15> kSteps = {{
      {"pending", "interview"},   {"pending", "accepted"},    {"pending", "rejected"},
      {"pending", "waitlisted"},  {"interview", "pending"},   {"interview", "accepted"},
      {"interview", "rejected"},  {"interview", "waitlisted"}, {"waitlisted", "interview"},
      {"waitlisted", "accepted"}, {"waitlisted", "rejected"}, {"accepted", "pending"},
      {"accepted", "rejected"},   {"rejected", "pending"},    {"rejected", "accepted"},
  }};
  for (const auto& [from, to] : kSteps) {
    if (from == current && to == requested) return true;
  }
  return false;
}

// The view points into `application`, which must outlive it.
std::string_view stored_status(const json::object& application) {
  return text_member(application, "status").value_or("pending");
}

}  // namespace

Status check_admission_status_change(std::string_view current, std::string_view requested) {
  // Tested before the table, which has no "enrolled" row and would refuse with the general message
  // instead.
  if (current == kEnrolled) {
    if (requested == kEnrolled) return {};
    return fail("Enrolled applications cannot change status");
  }
  if (requested == kEnrolled) return fail("Use enrol to create a student record from an accepted application");
  // Repeating the current status passes even for a text the table does not know, so a record sent
  // back unchanged is not refused.
  if (requested == current || is_allowed_step(current, requested)) return {};
  return fail("Cannot change status from " + std::string(current) + " to " + std::string(requested));
}

Status check_status_patch(const json::object& application, const json::object& patch) {
  const json::value* requested = patch.if_contains("status");
  if (requested == nullptr) return {};
  const std::string_view current = stored_status(application);
  if (requested->is_string()) return check_admission_status_change(current, requested->get_string());
  if (current == kEnrolled) return fail("Enrolled applications cannot change status");
  return {};
}

}  // namespace oak
