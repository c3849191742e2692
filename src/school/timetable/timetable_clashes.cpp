#include "school/timetable/timetable_clashes.hpp"

#include <array>
#include <functional>
#include <unordered_map>

#include "core/ids.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

// What a slot brings to a comparison: class, teacher and room, each only
// when it can clash at all.
struct SlotShares {
  std::array<std::optional<std::string_view>, 3> values;  // class, teacher, room

  explicit SlotShares(const json::object& slot)
      : values{text_member(slot, "classId"), non_empty_text_member(slot, "teacherName"), non_empty_text_member(slot, "room")} {}
};

struct DayPeriod {
  std::string_view day;
  std::int64_t period;
  bool operator==(const DayPeriod&) const = default;
};
struct DayPeriodHash {
  std::size_t operator()(const DayPeriod& key) const {
    return std::hash<std::string_view>{}(key.day) * 31 + std::hash<std::int64_t>{}(key.period);
  }
};

// The values of one combination (the others empty) within one day and period.
struct ShareKey {
  std::uint32_t bucket;
  unsigned mask;
  std::array<std::string_view, 3> values;
  bool operator==(const ShareKey&) const = default;
};
struct ShareKeyHash {
  std::size_t operator()(const ShareKey& key) const {
    std::size_t hash = key.bucket * 8 + key.mask;
    for (std::string_view value : key.values) hash = hash * 1000003 ^ std::hash<std::string_view>{}(value);
    return hash;
  }
};

}  // namespace

std::vector<std::string> check_timetable_clashes(const json::array& documents, std::string_view org_id,
                                                 const json::object& candidate,
                                                 std::optional<std::string_view> excluded_id) {
  const std::string_view day = text_member(candidate, "day").value_or("");
  const std::int64_t period = integer_member(candidate, "period").value_or(0);
  const SlotShares shares(candidate);
  std::vector<std::string> messages;
  for (const json::value& document : documents) {
    const json::object* slot = document.if_object();
    if (slot == nullptr || !belongs_to_org(document, org_id)) continue;
    if (excluded_id && document_id(document) == *excluded_id) continue;
    if (text_member(*slot, "day") != day || integer_member(*slot, "period") != period) continue;
    const SlotShares stored(*slot);
    if (shares.values[0] && stored.values[0] == shares.values[0]) {
      messages.emplace_back("Class already has a lesson in this period");
    }
    if (shares.values[1] && text_member(*slot, "teacherName") == shares.values[1]) {
      messages.push_back("Teacher " + std::string(*shares.values[1]) + " is already scheduled in this period");
    }
    if (shares.values[2] && text_member(*slot, "room") == shares.values[2]) {
      messages.push_back("Room " + std::string(*shares.values[2]) + " is already booked in this period");
    }
  }
  return messages;
}

std::int64_t count_timetable_conflicts(const json::array& slots) {
  // For each day and period, how many earlier slots hold each combination of
  // class, teacher and room values. A later slot conflicts with the earlier
  // ones sharing at least one value: by inclusion and exclusion over the
  // combinations it holds, each pair counted once however much it shares.
  // The keys view the slots' own texts, so nothing is copied.
  std::unordered_map<DayPeriod, std::uint32_t, DayPeriodHash> buckets;
  std::unordered_map<ShareKey, std::int64_t, ShareKeyHash> earlier;
  auto bucket_of = [&](std::string_view day, std::int64_t period) {
    return buckets.try_emplace(DayPeriod{day, period}, static_cast<std::uint32_t>(buckets.size())).first->second;
  };
  std::int64_t conflicts = 0;
  for (const json::value& value : slots) {
    const json::object* slot = value.if_object();
    if (slot == nullptr) continue;
    const SlotShares shares(*slot);
    unsigned present = 0;
    for (unsigned i = 0; i < 3; ++i) present |= shares.values[i] ? (1u << i) : 0u;
    auto key_of = [&](std::uint32_t bucket, unsigned mask) {
      ShareKey key{bucket, mask, {}};
      for (unsigned i = 0; i < 3; ++i) {
        if (mask & (1u << i)) key.values[i] = *shares.values[i];
      }
      return key;
    };

    // As the later slot of a pair its day must be a text and its period an integer.
    const auto day = text_member(*slot, "day");
    const auto period = integer_member(*slot, "period");
    if (day && period) {
      if (auto found_bucket = buckets.find(DayPeriod{*day, *period}); found_bucket != buckets.end()) {
        for (unsigned mask = present; mask != 0; mask = (mask - 1) & present) {
          auto found = earlier.find(key_of(found_bucket->second, mask));
          if (found == earlier.end()) continue;
          conflicts += (__builtin_popcount(mask) % 2 == 1 ? 1 : -1) * found->second;
        }
      }
    }
    // As the earlier slot a day that is not a text counts as "", a period
    // that is not an integer as 0.
    const std::uint32_t bucket = bucket_of(day.value_or(""), period.value_or(0));
    for (unsigned mask = present; mask != 0; mask = (mask - 1) & present) ++earlier[key_of(bucket, mask)];
  }
  return conflicts;
}

}  // namespace oak
