// The communications log: announcements, SMS, e-mail and WhatsApp messages
// and templates, each with its audience and delivery status. Records only:
// nothing is sent anywhere. Every function works on the caller's
// organisation. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "lists/record_reader.hpp"
#include "lists/shared_filters.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// The filters of the communications list, read by the record reader (by keys
// from an object, by position from an array).
using CommunicationsFilters = KindStatusFilters;
inline constexpr auto kCommunicationsFiltersShape = kKindStatusFiltersShape.named("CommunicationsFilters");

// The records, newest `updatedAt` first, filtered by kind and status.
Result<json::array> list_communications(const AppState& app, const Caller& caller,
                                        const std::optional<CommunicationsFilters>& filters);

// The record kind the command rows bind. A record created, or left by a
// patch, "published" or "sent" without `sentAt` is stamped now.
// Create: "Invalid communication payload", "title is required", "kind must
// be announcement, sms, email, whatsapp, or template". Update: "Invalid
// patch", "Invalid kind", "Invalid status", "Communication not found".
// Delete: "Communication not found".
extern const RecordKind kCommunicationKind;

// {total, announcement, sms, email, whatsapp, template, published}.
Result<json::object> communications_stats(const AppState& app, const Caller& caller);

}  // namespace oak
