// The profile command rows: the read and the edit answer the envelope, the
// display name a bare text.
#include "user_profile/profile_commands.hpp"

#include "core/command_row.hpp"
#include "lists/record_reader.hpp"
#include "user_profile/profile.hpp"

namespace oak {
namespace {

using namespace row;

// As an array: the five values in this order.
constexpr auto kUserProfileInputShape =
    record_shape("UserProfileInput", field("firstName", &UserProfileInput::first_name),
                 field("lastName", &UserProfileInput::last_name), field("username", &UserProfileInput::username),
                 field("phone", &UserProfileInput::phone), field("imageUrl", &UserProfileInput::image_url));

}  // namespace

std::span<const CommandSpec> user_profile_commands() {
  static const std::vector<CommandSpec> kRows = {
      bind<&get_current_profile>("user_profile_get_current_cmd", open(), envelope("UserProfile"), app, session),
      bind<&get_display_name>("user_profile_get_display_name_cmd", open(), bare("string"), app, session),
      bind<&update_current_profile>("user_profile_update_current_cmd", open(), envelope("UserProfile"), app, session,
                                    input_record<kUserProfileInputShape>("input")),
  };
  return kRows;
}

}  // namespace oak
