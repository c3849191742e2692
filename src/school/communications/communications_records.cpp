/*
 * Sets how communication records are checked, completed, listed and counted. The record kind
 * carries two hooks: one rebuilds a new record from its payload, the other runs on the record a
 * patch has been merged into. Both use the same test of delivery to decide whether a sending time
 * is due. The list and the figures read through the same kind, then filter or count in memory.
 */
#include "school/communications/communications_records.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "json/json_members.hpp"
#include "core/clock.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "record_life/record_fields.hpp"
#include "record_life/record_counts.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr std::array<std::string_view, 5> kKinds = {"announcement", "sms", "email", "whatsapp", "template"};
constexpr std::array<std::string_view, 5> kStatuses = {"draft", "scheduled", "published", "sent", "archived"};
constexpr std::array<std::string_view, 5> kAudiences = {"all", "students", "parents", "staff", "class"};
constexpr std::array<std::string_view, 1> kCommunicationProtected = {"recordedBy"};
constexpr std::array<PatchEnumeration, 2> kCommunicationPatch = {{
    {"kind", kKinds, "Invalid kind"},
    {"status", kStatuses, "Invalid status"},
}};

bool is_delivered(const json::object& record) {
  const std::optional<std::string_view> status = text_member(record, "status");
  return status == "published" || status == "sent";
}

Status prepare_communication(const AppState&, const Caller& caller, RecordChange change, json::object& document) {
  if (change != RecordChange::created) return {};
  // The payload is set aside and the document built anew, so a member that neither record_ids_of
  // nor the lines below take over is dropped.
  const json::object payload = std::move(document);
  const std::optional<std::string> title = trimmed_text(payload, "title");
  if (!title) return fail("title is required");
  const json::value* kind = payload.if_contains("kind");
  if (!is_text_among(kind, kKinds)) return fail("kind must be announcement, sms, email, whatsapp, or template");
  const json::value* status = payload.if_contains("status");
  const json::value* audience = payload.if_contains("audience");
  document = record_ids_of(payload);
  document["title"] = *title;
  document["kind"] = *kind;
  // Unlike a wrong kind, a wrong status or audience does not fail the create: a status of "posted"
  // is stored as "draft". In a patch it fails with "Invalid status".
  document["status"] = is_text_among(status, kStatuses) ? *status : json::value("draft");
  document["audience"] = is_text_among(audience, kAudiences) ? *audience : json::value("all");
  // Taken from the caller, whatever the payload says; kCommunicationProtected names the same
  // member for patches.
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  // `sentAt` is copied before the delivery check, so a time the payload gives is kept and only a
  // missing one is stamped.
  copy_given(document, payload, {"body", "channel", "scheduledAt", "sentAt"});
  // Created as delivered, it was delivered now.
  if (is_delivered(document) && !document.contains("sentAt")) document["sentAt"] = now_iso_string();
  copy_given(document, payload, {"classId", "className", "recipientCount", "templateId", "notes"});
  return {};
}

Status settle_communication(const HeldRecords&, json::object& record) {
  // Only a missing `sentAt` is filled in, so a record sent, archived and then set to "sent" again
  // keeps its first time.
  if (is_delivered(record) && !record.contains("sentAt")) record["sentAt"] = now_iso_string();
  return {};
}

}  // namespace

const RecordKind kCommunicationKind{
    .collection = kSchoolCommunications,
    .word = "communication",
    .patch_message = kInvalidPatchText,
    .protected_keys = kCommunicationProtected,
    .patch_enumerations = kCommunicationPatch,
    .prepare = &prepare_communication,
    .after_merge = &settle_communication,
};

Result<json::array> list_communications(const AppState& app, const Caller& caller,
                                        const std::optional<CommunicationsFilters>& filters) {
  return filtered_in_order(list_records(app, caller, kCommunicationKind), filters, sort_by_updated_at_desc,
                           match_kind_status_filters, &CommunicationsFilters::kind, &CommunicationsFilters::status);
}

Result<json::object> communications_stats(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array records, list_records(app, caller, kCommunicationKind));
  json::object figures = total_and_counts(records, "kind", kKinds);
  // Counts both delivered statuses, not "published" alone: 2 published, 3 sent and 1 draft give 5.
  figures["published"] = static_cast<std::int64_t>(std::count_if(
      records.begin(), records.end(),
      [](const json::value& record) { return record.is_object() && is_delivered(record.get_object()); }));
  return figures;
}

}  // namespace oak
