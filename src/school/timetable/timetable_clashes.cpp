#include "school/timetable/timetable_clashes.hpp"

#include <array>
#include <deque>
#include <functional>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "core/school_membership.hpp"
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

// The values of one combination (the others 0), each text by its number
// (see count_conflicts); counted within one day and period at a time.
struct ShareKey {
  std::uint32_t mask;
  std::array<std::uint32_t, 3> values;
  bool operator==(const ShareKey&) const = default;
};
struct ShareKeyHash {
  std::size_t operator()(const ShareKey& key) const {
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = std::uint64_t{key.mask} * kMix;
    for (std::uint32_t value : key.values) hash = (hash ^ value) * kMix;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
  }
};

// What the count needs of one slot, read once.
struct SlotFacts {
  std::uint32_t bucket;  // its day and period (as the earlier slot of a pair)
  bool can_be_later;     // a text day and an integer period
  unsigned present;      // which of class, teacher and room it holds
  std::array<std::uint32_t, 3> numbered;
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
    if (excluded_id && id_member(document, "_id") == *excluded_id) continue;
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
  boost::unordered_flat_map<std::string_view, std::uint32_t, std::hash<std::string_view>> numbers;
  boost::unordered_flat_map<DayPeriod, std::uint32_t, DayPeriodHash> buckets;
  std::vector<SlotFacts> facts;
  facts.reserve(slots.size());
  for (const Slot& slot : slots) {
    if (!slot.is_object()) continue;
    const SlotShares shares(slot);
    SlotFacts fact{};
    for (unsigned i = 0; i < 3; ++i) {
      if (!shares.values[i]) continue;
      fact.present |= 1u << i;
      fact.numbered[i] = numbers.try_emplace(*shares.values[i], static_cast<std::uint32_t>(numbers.size())).first->second;
    }
    // As the later slot of a pair its day must be a text and its period an
    // integer; as the earlier slot a day that is not a text counts as "", a
    // period that is not an integer as 0. For a slot that can be both, the
    // two are one bucket.
    const auto day = slot.text("day");
    const auto period = slot.integer("period");
    fact.can_be_later = day && period;
    fact.bucket = buckets.try_emplace(DayPeriod{day.value_or(""), period.value_or(0)},
                                      static_cast<std::uint32_t>(buckets.size()))
                      .first->second;
    facts.push_back(fact);
  }

  // The slots bucket by bucket, each bucket in stored order, so one small
  // table of combinations serves a bucket at a time and stays in the caches.
  std::vector<std::size_t> starts(buckets.size() + 1, 0);
  for (const SlotFacts& fact : facts) ++starts[fact.bucket + 1];
  for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
  std::vector<std::uint32_t> by_bucket(facts.size());
  std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
  for (std::uint32_t i = 0; i < facts.size(); ++i) by_bucket[next[facts[i].bucket]++] = i;

  boost::unordered_flat_map<ShareKey, std::int64_t, ShareKeyHash> earlier;
  std::int64_t conflicts = 0;
  for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
    earlier.clear();
    for (std::size_t at = starts[b]; at < starts[b + 1]; ++at) {
      const SlotFacts& fact = facts[by_bucket[at]];
      for (unsigned mask = fact.present; mask != 0; mask = (mask - 1) & fact.present) {
        ShareKey key{mask, {}};
        for (unsigned i = 0; i < 3; ++i) {
          if (mask & (1u << i)) key.values[i] = fact.numbered[i];
        }
        std::int64_t& sharing = earlier[key];
        if (fact.can_be_later) conflicts += (__builtin_popcount(mask) % 2 == 1 ? 1 : -1) * sharing;
        ++sharing;
      }
    }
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
