#include "sync/engine/push_writes.hpp"

#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "core/ids.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/incoming_ids.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/engine/pending_writes.hpp"
#include "sync/engine/school_filter.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak {
namespace {

constexpr std::size_t kWriteBatch = 1000;

// Every form each id may have remotely (remote_id_forms): a text id and the
// object id it spells are one id.
std::vector<json::value> id_forms(std::span<const json::value> ids) {
  std::vector<json::value> forms;
  for (const json::value& id : ids) {
    const std::optional<std::string_view> text = id_view(id);
    if (!text) {
      forms.push_back(id);
      continue;
    }
    for (json::value& form : remote_id_forms(canonical_id_text(*text))) forms.push_back(std::move(form));
  }
  return forms;
}

// Whether a remote record at a derived id is no school's record of the
// thing: only a record whose `_id` is text, whose school member is text and
// whose `_id` is that school's derivation of its key, spelt as this program
// spells both, is some school's. An object id, a school named in another
// spelling, by a number or not at all block nobody.
bool unfounded_holder(std::string_view collection, const json::value& holder) {
  const json::object* object = holder.if_object();
  if (object == nullptr) return false;
  const json::value* id = object->if_contains("_id");
  if (id == nullptr || !id->is_string()) return true;
  const std::string_view held(id->get_string());
  // A school's own record is the one whose `_id` is the school.
  if (collection == kOrgs) return canonical_id_text(held) != held || document_school(collection, holder) != held;
  const json::value* org = object->if_contains("orgId");
  const json::value* school = org != nullptr && !org->is_null() ? org : object->if_contains("companyId");
  if (school == nullptr || !school->is_string()) return true;
  const std::string_view named(school->get_string());
  if (canonical_id_text(named) != named) return true;
  return natural_id_of(collection, holder, named) != held;
}

}  // namespace

Status fits_remote_database(const bson_t& document) {
  if (document.len <= kLargestRemoteDocument) return {};
  return fail("too large for the remote database: " + std::to_string(document.len) + " bytes (at most " +
              std::to_string(kLargestRemoteDocument) + ")");
}

Result<BsonPtr> remote_document(const json::value& document) {
  OAK_ASSIGN_OR_RETURN(BsonPtr converted, json_to_bson_document(document));
  OAK_TRY(fits_remote_database(*converted.get()));
  return converted;
}

std::string cannot_hold_reason(std::string_view error) {
  return "the remote database cannot hold it: " + std::string(error);
}

std::string refused_reason(std::string_view error) { return "the remote database refused it: " + std::string(error); }

Status delete_school_copies(RemoteCollection& remote, std::string_view collection, std::string_view org_id,
                            std::span<const json::value> ids) {
  if (ids.empty()) return {};
  OAK_ASSIGN_OR_RETURN(BsonPtr filter, school_ids_filter(collection, org_id, ids));
  return remote.delete_many(*filter);
}

PushWrites::PushWrites(RemoteCollection& remote, RemoteCollection& pending, std::string_view org_id,
                       std::string_view collection)
    : remote_(remote), pending_(pending), org_id_(org_id), collection_(collection) {}

void PushWrites::remove(const json::value& id) {
  removed_.push_back(id);
  ++operations_;
}

Status PushWrites::write(const json::value& id, const json::value& document, const RemoteRecord* replaced) {
  Result<BsonPtr> converted = remote_document(document);
  if (!converted) {
    // Passed over by name and counted as failed on every run until it
    // fits; its remote copy stays as it is.
    skipped_.push_back({id, cannot_hold_reason(converted.error())});
    ++failed_;
    return {};
  }
  if (Status valid = insertable(*converted->get()); !valid) {
    // The driver would refuse the whole batch for it without sending a byte.
    skipped_.push_back({id, refused_reason(valid.error())});
    ++failed_;
    return {};
  }
  // The school's own organisation record is under the id its school is.
  const std::optional<std::string> derived =
      collection_ == kOrgs ? std::optional<std::string>(org_id_) : natural_id_of(collection_, document, org_id_);
  Outgoing out{id, std::move(*converted), {}, BsonPtr(), derived && derived == id_value(id)};
  if (replaced != nullptr) {
    out.replaced_ids = replaced->ids;
    if (Result<BsonPtr> previous = json_to_bson_document(replaced->newest)) out.previous = std::move(*previous);
    ++operations_;  // its delete
  }
  outgoing_.push_back(std::move(out));
  ++operations_;
  return operations_ >= kWriteBatch ? flush() : Status{};
}

Status PushWrites::flush() {
  if (removed_.empty() && outgoing_.empty()) return {};
  OAK_TRY(delete_school_copies(remote_, collection_, org_id_, removed_));
  removed_.clear();
  std::vector<std::size_t> positions(outgoing_.size());
  std::iota(positions.begin(), positions.end(), std::size_t{0});
  Status written = write_batch(positions);
  outgoing_.clear();
  operations_ = 0;
  return written;
}

Status PushWrites::write_batch(std::span<const std::size_t> batch_positions) {
  if (batch_positions.empty()) return {};
  const std::string batch = new_random_id();
  std::vector<std::size_t> positions(batch_positions.begin(), batch_positions.end());
  std::vector<std::size_t> replacing_positions;
  for (std::size_t position : positions) {
    if (!outgoing_[position].replaced_ids.empty()) replacing_positions.push_back(position);
  }
  if (!replacing_positions.empty()) {
    std::vector<const bson_t*> replacing;
    for (std::size_t position : replacing_positions) replacing.push_back(outgoing_[position].document.get());
    OAK_ASSIGN_OR_RETURN(const InsertRefusals refused,
                         record_pending_writes(pending_, org_id_, collection_, batch, sync_clock().now_text(),
                                               replacing));
    if (refused.whole) {
      // Nothing is deleted yet: the halves are tried on their own.
      OAK_TRY(remove_pending_batch(pending_, org_id_, batch));
      return write_halves(positions, *refused.whole);
    }
    // A copy whose pending record the server refused, named by its index,
    // stays out of the batch and its remote copy in place.
    std::unordered_set<std::size_t> left_out;
    auto leave_out = [&](std::size_t in_pending, const std::string& text) {
      refuse(replacing_positions[in_pending], text);
      left_out.insert(replacing_positions[in_pending]);
    };
    for (const InsertRefusals::Duplicate& duplicate : refused.duplicates) leave_out(duplicate.position, duplicate.text);
    for (const auto& [in_pending, text] : refused.refused) leave_out(in_pending, text);
    if (!left_out.empty()) {
      std::erase_if(positions, [&](std::size_t position) { return left_out.contains(position); });
      std::erase_if(replacing_positions, [&](std::size_t position) { return left_out.contains(position); });
    }
  }
  std::vector<const bson_t*> documents;
  std::vector<json::value> replaced_ids;
  for (std::size_t position : positions) documents.push_back(outgoing_[position].document.get());
  for (std::size_t position : replacing_positions) {
    const std::vector<json::value>& ids = outgoing_[position].replaced_ids;
    replaced_ids.insert(replaced_ids.end(), ids.begin(), ids.end());
  }
  OAK_TRY(delete_school_copies(remote_, collection_, org_id_, replaced_ids));
  OAK_ASSIGN_OR_RETURN(const InsertRefusals refusals, remote_.insert_many_unordered(documents));
  // A copy the server refused gives its place back to the one it was to replace.
  std::vector<const bson_t*> restored;
  auto give_back = [&](std::size_t in_batch) {
    const Outgoing& out = outgoing_[positions[in_batch]];
    if (out.previous) restored.push_back(out.previous.get());
  };
  if (refusals.whole) {
    for (std::size_t in_batch = 0; in_batch < positions.size(); ++in_batch) give_back(in_batch);
  } else {
    OAK_ASSIGN_OR_RETURN(const std::vector<bool> elsewhere, held_elsewhere(refusals.duplicates, positions));
    std::vector<std::size_t> contested;  // derived ids another school's record holds
    for (std::size_t i = 0; i < refusals.duplicates.size(); ++i) {
      const InsertRefusals::Duplicate& duplicate = refusals.duplicates[i];
      if (duplicate.key == DuplicateKey::on_id || elsewhere[i]) {
        if (outgoing_[positions[duplicate.position]].derived) {
          contested.push_back(positions[duplicate.position]);
          continue;
        }
        // The record never leaves the device while the other school holds its id.
        skipped_.push_back({outgoing_[positions[duplicate.position]].id, std::string(kHeldByAnotherSchool)});
        ++failed_;
        continue;
      }
      refuse(positions[duplicate.position], duplicate.text);
      give_back(duplicate.position);
    }
    for (const auto& [in_batch, text] : refusals.refused) {
      refuse(positions[in_batch], text);
      give_back(in_batch);
    }
    written_ += positions.size() - refusals.duplicates.size() - refusals.refused.size();
    OAK_TRY(take_derived_ids(contested));
  }
  if (!restored.empty()) OAK_TRY(remote_.insert_many_unordered(restored));
  if (!replacing_positions.empty()) OAK_TRY(remove_pending_batch(pending_, org_id_, batch));
  return refusals.whole ? write_halves(positions, *refusals.whole) : Status{};
}

Status PushWrites::write_halves(std::span<const std::size_t> positions, const std::string& text) {
  if (positions.size() == 1) {
    refuse(positions.front(), text);
    return {};
  }
  const std::size_t half = positions.size() / 2;
  OAK_TRY(write_batch(positions.first(half)));
  return write_batch(positions.subspan(half));
}

void PushWrites::refuse(std::size_t position, std::string_view text) {
  skipped_.push_back({outgoing_[position].id, refused_reason(text)});
  ++failed_;
}

Status PushWrites::take_derived_ids(std::span<const std::size_t> positions) {
  if (positions.empty()) return {};
  std::vector<json::value> ids;
  for (std::size_t position : positions) ids.push_back(outgoing_[position].id);
  BsonPtr filter(bson_new());
  OAK_TRY(append_id_in(filter.get(), id_forms(ids)));
  // Of each id, the exact `_id` of every record there that is no school's
  // record of the thing (unfounded_holder): the copy in the way is removed by
  // that `_id` alone, as no school's condition names it.
  std::unordered_map<std::string, std::vector<json::value>> unfounded;
  OAK_TRY(remote_.find_all(static_cast<std::uint32_t>(kWriteBatch), [&](json::object document) {
    const json::value holder(std::move(document));
    const std::optional<json::value> id = document_sync_id(holder);
    if (id && unfounded_holder(collection_, holder)) unfounded[id_compare_key(*id)].push_back(*id);
    return true;
  }, filter.get()));
  std::vector<const bson_t*> taking;
  std::vector<std::size_t> taken;
  for (std::size_t position : positions) {
    const Outgoing& out = outgoing_[position];
    const auto found = unfounded.find(id_compare_key(out.id));
    if (found == unfounded.end()) {
      skipped_.push_back({out.id, std::string(kHeldByAnotherSchool)});
      ++failed_;
      continue;
    }
    BsonPtr held(bson_new());
    OAK_TRY(append_id_in(held.get(), found->second));
    OAK_TRY(remote_.delete_many(*held));
    taking.push_back(out.document.get());
    taken.push_back(position);
  }
  if (taking.empty()) return {};
  OAK_ASSIGN_OR_RETURN(const InsertRefusals refusals, remote_.insert_many_unordered(taking));
  if (refusals.whole) {
    for (std::size_t position : taken) refuse(position, *refusals.whole);
    return {};
  }
  for (const InsertRefusals::Duplicate& duplicate : refusals.duplicates) {
    skipped_.push_back({outgoing_[taken[duplicate.position]].id, std::string(kHeldByAnotherSchool)});
    ++failed_;
  }
  for (const auto& [in_batch, text] : refusals.refused) refuse(taken[in_batch], text);
  written_ += taken.size() - refusals.duplicates.size() - refusals.refused.size();
  return {};
}

Result<std::vector<bool>> PushWrites::held_elsewhere(const std::vector<InsertRefusals::Duplicate>& duplicates,
                                                     std::span<const std::size_t> positions) {
  std::vector<bool> elsewhere(duplicates.size(), false);
  std::vector<json::value> unnamed;
  for (const InsertRefusals::Duplicate& duplicate : duplicates) {
    if (duplicate.key == DuplicateKey::unnamed) unnamed.push_back(outgoing_[positions[duplicate.position]].id);
  }
  if (unnamed.empty()) return elsewhere;
  BsonPtr filter(bson_new());
  OAK_TRY(append_id_in(filter.get(), id_forms(unnamed)));
  std::unordered_set<std::string> held;
  OAK_TRY(remote_.find_all(static_cast<std::uint32_t>(kWriteBatch), [&](json::object document) {
    if (const json::value* id = document.if_contains("_id")) held.insert(id_compare_key(*id));
    return true;
  }, filter.get()));
  for (std::size_t i = 0; i < duplicates.size(); ++i) {
    elsewhere[i] = duplicates[i].key == DuplicateKey::unnamed &&
                   held.contains(id_compare_key(outgoing_[positions[duplicates[i].position]].id));
  }
  return elsewhere;
}

}  // namespace oak
