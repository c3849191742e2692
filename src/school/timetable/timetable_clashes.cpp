#include "school/timetable/timetable_clashes.hpp"

#include <array>
#include <deque>
#include <functional>

#include <boost/unordered/unordered_flat_map.hpp>

#include "core/ids.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

// What a slot brings to a comparison: class, teacher and room, each only
// when it can clash at all.
struct SlotShares {
  std::array<std::optional<std::string_view>, 3> values;  // class, teacher, room

  explicit SlotShares(const json::object& slot) : SlotShares(ValueMembers(slot)) {}
  template <MemberReader Slot>
  explicit SlotShares(const Slot& slot)
      : values{slot.text("classId"), non_empty(slot.text("teacherName")), non_empty(slot.text("room"))} {}

 private:
  static std::optional<std::string_view> non_empty(std::optional<std::string_view> text) {
    return text && !text->empty() ? text : std::nullopt;
  }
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

// The values of one combination (the others 0) within one day and period,
// each text by its number (see count_conflicts).
struct ShareKey {
  std::uint32_t bucket;
  std::uint32_t mask;
  std::array<std::uint32_t, 3> values;
  bool operator==(const ShareKey&) const = default;
};
struct ShareKeyHash {
  std::size_t operator()(const ShareKey& key) const {
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = ((std::uint64_t{key.bucket} << 3) | key.mask) * kMix;
    for (std::uint32_t value : key.values) hash = (hash ^ value) * kMix;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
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

namespace {

// Over readers kept alive together: the counts' keys view their texts, and a
// reader of an index owns the texts it had to unescape.
template <MemberReader Slot>
std::int64_t count_conflicts(const std::deque<Slot>& slots) {
  // For each day and period, how many earlier slots hold each combination of
  // class, teacher and room values. A later slot conflicts with the earlier
  // ones sharing at least one value: by inclusion and exclusion over the
  // combinations it holds, each pair counted once however much it shares.
  // Each text is numbered once, so the combinations hash and compare as
  // numbers; the numbering and the buckets view the slots' own texts, so
  // nothing is copied.
  // Flat tables: one per slot's seven combinations, the counting is mostly
  // table look-ups.
  boost::unordered_flat_map<std::string_view, std::uint32_t, std::hash<std::string_view>> numbers;
  boost::unordered_flat_map<DayPeriod, std::uint32_t, DayPeriodHash> buckets;
  boost::unordered_flat_map<ShareKey, std::int64_t, ShareKeyHash> earlier;
  earlier.reserve(slots.size() * 2);
  auto bucket_of = [&](std::string_view day, std::int64_t period) {
    return buckets.try_emplace(DayPeriod{day, period}, static_cast<std::uint32_t>(buckets.size())).first->second;
  };
  std::int64_t conflicts = 0;
  for (const Slot& slot : slots) {
    if (!slot.is_object()) continue;
    const SlotShares shares(slot);
    unsigned present = 0;
    std::array<std::uint32_t, 3> numbered{};
    for (unsigned i = 0; i < 3; ++i) {
      if (!shares.values[i]) continue;
      present |= 1u << i;
      numbered[i] = numbers.try_emplace(*shares.values[i], static_cast<std::uint32_t>(numbers.size())).first->second;
    }
    auto key_of = [&](std::uint32_t bucket, unsigned mask) {
      ShareKey key{bucket, mask, {}};
      for (unsigned i = 0; i < 3; ++i) {
        if (mask & (1u << i)) key.values[i] = numbered[i];
      }
      return key;
    };

    // As the later slot of a pair its day must be a text and its period an integer.
    const auto day = slot.text("day");
    const auto period = slot.integer("period");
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

}  // namespace

std::int64_t count_timetable_conflicts(const json::array& slots) {
  std::deque<ValueMembers> readers;
  for (const json::value& slot : slots) readers.emplace_back(slot);
  return count_conflicts(readers);
}

std::int64_t count_timetable_conflicts(const IndexedDocuments& slots) {
  std::deque<IndexedMembers> readers;
  for (std::size_t position : slots.positions) readers.emplace_back(*slots.index, slots.text, position);
  return count_conflicts(readers);
}

}  // namespace oak
