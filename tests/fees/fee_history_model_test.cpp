// Random years of a school's fees against a model of the account written from
// what a bursar expects, not from the code: a term that has begun charges each
// pupil the fee of the class they were in, while active, when it began (or
// when they first became active in a class during it); a fee set for this
// term re-prices it for the class's pupils, one set for the next term stands
// from that term by its id wherever its dates move (and stays above a later
// change of this term's); every payment, refund, withdrawal and amount
// typed on an invoice counts once. The school names its terms and the
// program keeps what began: a calendar saved during a term holds for it at
// once (the term begun keeps its id and takes the school's dates), later
// calendar terms begin on their own start dates (one touching the term before
// too), a past period entered never begins, and when the calendar is emptied
// or runs out the structure's terms follow. Classes change, pupils move,
// leave, come back and graduate, pupils entered by mistake are deleted,
// invoices are raised, typed, lowered, cancelled, restored and deleted, fees
// are set for this term and the next, the calendar is entered mid-term,
// re-dated, replaced, re-entered, back-dated, emptied and left to run out
// under another term structure, a term is inserted and taken out again (the
// same day: as if never entered, the money taken meanwhile filed under the
// term given back its dates; once begun: it keeps its charges and money and
// ends the day before, a pupil admitted during it owing the term given back
// its dates too), and the clock runs through three and a half
// years; after every day every pupil's balance and credit, the balances list,
// the receipt, Outstanding and Collected read what the model says, so no
// change of the present rewrites an earlier term.
// The same runs on two devices of one school synchronised every day (where
// both devices also change one invoice's amount, or take and correct one
// pupil's mark of a day, one naming the class and the other not, and after
// each run both hold what the model says: the greater version, else the
// later change), and over a data folder of the previous release.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "core/clock.hpp"
#include "upgrade/history_upgrade.hpp"
#include "school/school_term/calendar_math.hpp"
#include "sync/engine/device_own_id.hpp"
#include "sync/sync_fixture.hpp"

namespace oak::testing::fee_history_model {

namespace fs = std::filesystem;

constexpr double kCent = 0.005;
constexpr std::int64_t kAtStart = std::numeric_limits<std::int64_t>::min();

struct Term {
  std::string key;
  std::int64_t start = 0;  // day numbers, both inclusive
  std::int64_t end = 0;
};

struct ModelClass {
  std::string id;
  double fee = 0;  // the fee for terms still to begin
  // Fees set for a term still to begin, in the order set: each stands from
  // the term of its key, or, once the school no longer has that term, from
  // the first term to begin on or after the date it was to start.
  struct FeeToCome {
    std::string term;
    std::int64_t from = 0;
    double fee = 0;
  };
  std::vector<FeeToCome> fees_to_come;
  bool deleted = false;
  std::map<std::string, double> term_fee;  // the fee each term charged
};

struct ModelPupil {
  std::string id;
  std::string klass;  // "" without a class
  std::int64_t moved_on = -1;  // the day of its last move, if any
  std::string status = "active";
  bool graduated = false;
  bool deleted = false;
  std::set<std::string> charged;  // terms that charged this pupil
  std::map<std::string, std::string> charged_by;  // the class that charged each term
  std::map<std::string, double> charged_fee;      // what each term charged
  // The day of the step that charged each term (kAtStart: active in a class
  // when it began).
  std::map<std::string, std::int64_t> charged_on;
  // Each day it became active in a class, or was put in one while active,
  // with the class: a term charges a pupil who did so during it, also once
  // a save re-dates the term over the day.
  struct Step {
    std::int64_t on = 0;
    std::string klass;
  };
  std::vector<Step> steps;
  double charges = 0;
  double money = 0;
  bool money_recorded = false;  // a till record or typed money of the pupil, ever
  bool active() const { return status == "active" && !graduated; }
  double owed() const { return std::max(charges - money, 0.0); }
  double credit() const { return std::max(money - charges, 0.0); }
};

struct ModelInvoice {
  std::string id;
  int device = 0;  // where it was raised
  std::string pupil;
  double amount = 0;
  double typed = 0;
  bool cancelled = false;
  bool deleted = false;
};

// A record both devices change between two runs, from the same copy: each
// change raises the device's version of it by one, so the device that
// changed it more often wins, and of equal versions the later change.
template <typename Value>
struct Contest {
  int changes[2] = {0, 0};
  Value value[2] = {};
  int last = 0;  // the device that changed it last
  const Value& winner() const {
    const int device = changes[0] == changes[1] ? last : (changes[0] > changes[1] ? 0 : 1);
    return value[device];
  }
};

// A second device of the school: its own data folder, session and dispatcher.
struct Device {
  explicit Device(fs::path root) { app.data_root = std::move(root); }
  AppState app;
  SessionState session;
  Dispatcher dispatcher{command_table(), &app, &session};
};

std::int64_t day_of(int year, int month, int day) { return *days_from_civil({year, month, day}); }
std::string date_text(std::int64_t day) { return utc_date_text(*first_millisecond_of(civil_from_days(day))); }
double cents(double amount) { return std::round(amount * 100) / 100; }

// The calendars the school saves, by the day it saves them, with its term
// structure; `work_first`: pupils admitted and money taken just before.
struct CalendarSave {
  std::int64_t on;
  std::vector<Term> terms;
  std::string structure = "terms";
  bool work_first = false;
};

std::vector<CalendarSave> calendar_saves() {
  const Term t30_3{"c30-3", day_of(2030, 9, 1), day_of(2030, 12, 12)};
  const Term t31_1{"c31-1", day_of(2031, 1, 12), day_of(2031, 4, 5)};
  const Term t31_2{"c31-2", day_of(2031, 5, 4), day_of(2031, 8, 2)};
  const Term t31_3{"c31-3", day_of(2031, 9, 7), day_of(2031, 11, 29)};
  const Term t31_3_moved{"c31-3", day_of(2031, 9, 12), day_of(2031, 12, 5)};
  const Term t31_3_longer{"c31-3", day_of(2031, 9, 12), day_of(2031, 12, 12)};
  const Term t32_1{"c32-1", day_of(2032, 1, 11), day_of(2032, 4, 3)};
  const Term t32_2{"c32-2", day_of(2032, 5, 2), day_of(2032, 7, 31)};
  const Term t32_3{"c32-3", day_of(2032, 7, 31), day_of(2032, 11, 27)};  // from the day Term 2 ends
  const Term t31_1_again{"c31-1b", t31_1.start, t31_1.end};
  const Term t32_back{"c32-0", day_of(2032, 2, 1), day_of(2032, 2, 20)};
  const Term t33_1{"c33-1", day_of(2033, 1, 10), day_of(2033, 4, 2)};
  // Starts typed in the past, beside the term in progress.
  const Term t32_1_typed{"c32-1", day_of(2031, 10, 1), day_of(2032, 4, 3)};
  const Term t32_3_typed{"c32-3", day_of(2032, 5, 10), day_of(2032, 11, 27)};
  const Term t33_inside{"c33-in", day_of(2033, 3, 1), day_of(2033, 3, 5)};
  // Terms inserted into Term 1, cutting it short, and taken out again.
  const Term t31_1_cut{"c31-1", t31_1.start, day_of(2031, 2, 5)};
  const Term t31_mid{"c31-mid", day_of(2031, 2, 6), day_of(2031, 3, 1)};
  const Term t31_1_cut_later{"c31-1", t31_1.start, day_of(2031, 2, 24)};
  const Term t31_half{"c31-half", day_of(2031, 2, 25), day_of(2031, 3, 20)};
  return {
      {day_of(2030, 9, 20), {t30_3, t31_1, t31_2, t31_3}},      // entered during the derived third term
      {day_of(2031, 2, 10), {t30_3, t31_1_cut, t31_mid, t31_2, t31_3}},  // a term brought in, Term 1 cut short
      {day_of(2031, 2, 10), {t30_3, t31_1, t31_2, t31_3}},     // and taken out again the same day
      {day_of(2031, 2, 18), {t30_3, t31_1_cut_later, t31_half, t31_2, t31_3}},  // a term to come inserted
      {day_of(2031, 3, 2), {t30_3, t31_1_cut_later, t31_half, t31_2, t31_3}, "terms", true},  // saved again as it runs
      {day_of(2031, 3, 9), {t30_3, t31_1, t31_2, t31_3}, "terms", true},  // and taken out once it began
      {day_of(2031, 8, 10), {t31_2, t31_3_moved}},             // a past term dropped, the next one moved
      {day_of(2031, 10, 20), {t31_2, t31_3_longer}},           // the term in progress ends later
      {day_of(2031, 10, 25), {t31_2, t31_3_longer, t32_1_typed}},  // the next term's start typed in the past
      {day_of(2031, 12, 10), {t32_1, t32_2, t32_3}},           // replaced by next year before its last term ends
      {day_of(2032, 4, 10), {t31_1_again, t32_back, t32_1, t32_2, t32_3}},  // past periods entered
      {day_of(2032, 5, 20), {t31_1_again, t32_back, t32_1, t32_2, t32_3_typed}},  // left typed past Term 2's end
      {day_of(2032, 8, 20), {}},                               // emptied during a term
      {day_of(2032, 12, 15), {t33_1}, "trimesters"},           // one term, then the trimesters
      {day_of(2033, 2, 1), {t33_1, t33_inside}, "trimesters"},  // a term inside the running one
  };
}

class FeeHistoryModel : public SyncServerTest {
 protected:
  // A remote database name holds no "/", which a seeded test's name does.
  void SetUp() override {
    SyncServerTest::SetUp();
    std::replace(database_.begin(), database_.end(), '/', '_');
    save_settings(server_->uri());
  }
  void TearDown() override {
    set_clock_offset_millis(0);
    if (second_) fs::remove_all(second_->app.data_root);
    second_.reset();
    SyncServerTest::TearDown();
  }

  // ---- the program ----

  json::value envelope(int device, std::string_view command, const json::object& args) {
    CommandReply reply = device == 0 ? dispatcher_.dispatch(command, args) : second_->dispatcher.dispatch(command, args);
    if (!reply.resolved) return json::object{{"success", false}, {"error", reply.text}};
    return *parse_json(reply.text);
  }
  json::value ok(int device, std::string_view command, const json::object& args) {
    json::value reply = envelope(device, command, args);
    EXPECT_TRUE(reply.at("success") == true) << command << " " << to_compact_json(args) << ": " << to_compact_json(reply);
    return reply.as_object().contains("data") ? reply.at("data") : json::value();
  }
  // The refusal's text; "" when the command succeeded.
  std::string refusal(int device, std::string_view command, const json::object& args) {
    json::value reply = envelope(device, command, args);
    if (reply.at("success") == true) return "";
    return reply.as_object().contains("error") ? std::string(reply.at("error").as_string()) : "refused";
  }
  static double number(const json::value& object, std::string_view key) {
    const json::value* value = object.is_object() ? object.as_object().if_contains(key) : nullptr;
    return value != nullptr && value->is_number() ? value->to_number<double>() : 0.0;
  }

  int devices() const { return second_ ? 2 : 1; }
  // What the day did, shown beside a failure.
  void note(const std::string& step) { day_log_ += "\n  " + step; }
  int any_device() { return pick(devices()); }

  void move_to(std::int64_t day) {
    today_ = day;
    const std::int64_t target = *first_millisecond_of(civil_from_days(day)) + 10 * 3'600'000;
    set_clock_offset_millis(0);
    set_clock_offset_millis(target - now_millis());
    for (int device = 0; device < devices(); ++device) sign_in_on(device);
    begin_terms();
  }

  // A second data folder of the school, copied once everything is pushed,
  // under a device id of its own.
  void add_second_device() {
    sync_all();
    const fs::path root = root_.string() + "-device2";
    fs::remove_all(root);
    fs::copy(root_, root, fs::copy_options::recursive);
    auto settings = load_collection(root / "db" / "starlingoak", kDatabaseSettings);
    ASSERT_TRUE(settings) << settings.error();
    for (json::value& document : *settings) keep_device_id(document, "second-device-of-the-school");
    ASSERT_TRUE(store_collection(root / "db" / "starlingoak", kDatabaseSettings, *settings));
    second_ = std::make_unique<Device>(root);
    sign_in_on(1);
    for (const auto& [id, pupil] : pupils_) synced_.insert(id);
  }
  void sign_in_on(int device) {
    const json::object args{{"identifier", "head@oak.example"}, {"password", "pw-owner"}};
    CommandReply reply = device == 0 ? dispatcher_.dispatch("auth_login", args) : second_->dispatcher.dispatch("auth_login", args);
    ASSERT_TRUE(reply.resolved) << reply.text;
  }
  void sync_all() {
    if (!second_) return;
    for (const fs::path& root : {root_, second_->app.data_root, root_}) {
      auto result = run_sync(root, company_, SyncDirection::full);
      ASSERT_TRUE(result) << result.error();
    }
  }

  // ---- the model's calendar ----

  // The structure's term holding `day`.
  Term derived_term(std::int64_t day) const {
    const CalendarDate date = civil_from_days(day);
    const int y = static_cast<int>(date.year);
    const int m = static_cast<int>(date.month);
    const std::string year = std::to_string(y);
    if (structure_ == "semesters") {
      return m <= 6 ? Term{year + "-S1", day_of(y, 1, 1), day_of(y, 6, 30)}
                    : Term{year + "-S2", day_of(y, 7, 1), day_of(y, 12, 31)};
    }
    const std::string prefix = structure_ == "trimesters" ? "-TRI" : "-T";
    if (m <= 4) return {year + prefix + "1", day_of(y, 1, 1), day_of(y, 4, 30)};
    if (m <= 8) return {year + prefix + "2", day_of(y, 5, 1), day_of(y, 8, 31)};
    return {year + prefix + "3", day_of(y, 9, 1), day_of(y, 12, 31)};
  }
  std::optional<std::int64_t> calendar_end() const {
    std::optional<std::int64_t> end;
    if (calendar_) {
      for (const Term& term : *calendar_) end = std::max(end.value_or(term.end), term.end);
    }
    return end;
  }
  // The school's own terms: its calendar's, and the structure's where there
  // is no calendar or after its last term.
  std::vector<Term> own_terms() const {
    std::vector<Term> terms = calendar_ ? *calendar_ : std::vector<Term>();
    const std::optional<std::int64_t> end = calendar_end();
    // From the run's first day: the school had no terms before it.
    for (Term term = derived_term(std::max(today_ - 400, first_day_)); term.start <= today_ + 400;
         term = derived_term(term.end + 1)) {
      if (!end || term.start > *end) terms.push_back(term);
    }
    return terms;
  }
  static bool holds(const Term& term, std::int64_t day) { return term.start <= day && day <= term.end; }
  // The begun term standing for the school's term: the one of its key, the
  // one that took its dates, else the one of the same period.
  const Term* begun_for(const Term& term) const {
    for (const Term& kept : begun_) {
      if (kept.key == term.key) return &kept;
    }
    for (const auto& [kept, follows] : follows_) {
      if (follows == term.key) {
        for (const Term& begun : begun_) {
          if (begun.key == kept) return &begun;
        }
      }
    }
    for (const Term& kept : begun_) {
      if (kept.start == term.start && kept.end == term.end) return &kept;
    }
    return nullptr;
  }
  Term as_begun(const Term& term) const {
    const Term* kept = begun_for(term);
    if (kept != nullptr) return *kept;
    const std::optional<std::int64_t> on = begins_on(term);
    return on ? Term{term.key, *on, term.end} : term;
  }
  bool school_has_term(const std::string& key) const {
    const std::vector<Term> terms = own_terms();
    return std::any_of(terms.begin(), terms.end(), [&](const Term& term) { return term.key == key; }) ||
           std::any_of(begun_.begin(), begun_.end(), [&](const Term& term) { return term.key == key; });
  }
  // A term not begun yet begins on its start date when that comes after the
  // last save: no save makes a past period a term.
  bool begins_by_clock(const Term& term) const { return !saved_on_ || term.start > *saved_on_; }
  // The end of the begun term holding the last save's day, if any.
  std::optional<std::int64_t> begun_end_on_save() const {
    std::optional<std::int64_t> end;
    for (const Term& term : begun_) {
      if (saved_on_ && holds(term, *saved_on_)) end = std::max(end.value_or(term.end), term.end);
    }
    return end;
  }
  bool in_calendar(const Term& term) const {
    return calendar_ && std::any_of(calendar_->begin(), calendar_->end(),
                                    [&](const Term& entry) { return entry.key == term.key; });
  }
  // The day a term not begun begins by the clock: its start after the last
  // save; a calendar term whose start had passed when a save brought it,
  // while a begun term held that day, begins the day after that term ends,
  // if it still holds then. None when it never begins by the clock.
  std::optional<std::int64_t> begins_on(const Term& term) const {
    if (begins_by_clock(term)) return term.start;
    const std::optional<std::int64_t> held = begun_end_on_save();
    if (!in_calendar(term) || !held || *held >= term.end) return std::nullopt;
    return std::max(term.start, *held + 1);
  }
  // Whether the calendar's term can be the term of `day`: begun, begun by
  // the clock by then, or, with no begun term on the save's day, any (the
  // save begins it).
  bool may_hold(const Term& term, std::int64_t day) const {
    const std::optional<std::int64_t> on = begins_on(term);
    return begun_for(term) != nullptr || (on && *on <= day) || !begun_end_on_save();
  }

  // The current term: the calendar's holding today (the latest to start);
  // else the latest begun term holding today, or the structure's when it
  // began later; else the calendar's next; else the structure's first term
  // after every term the school had.
  Term current_term(std::optional<std::int64_t> on = std::nullopt) const {
    const std::int64_t today = on.value_or(today_);
    const Term* holding = nullptr;
    if (calendar_) {
      for (const Term& term : *calendar_) {
        if (holds(term, today) && may_hold(term, today) && (holding == nullptr || term.start > holding->start)) {
          holding = &term;
        }
      }
    }
    if (holding != nullptr) return as_begun(*holding);
    const Term* latest = nullptr;
    for (const Term& term : begun_) {
      if (holds(term, today) && (latest == nullptr || term.start > latest->start)) latest = &term;
    }
    const Term derived = derived_term(today);
    const std::optional<std::int64_t> end = calendar_end();
    if ((!end || derived.start > *end) && begun_for(derived) == nullptr && begins_by_clock(derived) &&
        (latest == nullptr || derived.start > latest->start)) {
      return derived;
    }
    if (latest != nullptr) return *latest;
    const Term* next = nullptr;
    if (calendar_) {
      for (const Term& term : *calendar_) {
        if (term.start > today && (next == nullptr || term.start < next->start)) next = &term;
      }
    }
    if (next != nullptr) return as_begun(*next);
    std::int64_t last = end.value_or(0);
    for (const Term& term : begun_) last = std::max(last, term.end);
    Term after = derived_term(today);
    while (after.start <= last) after = derived_term(after.end + 1);
    return as_begun(after);
  }
  // The first term to start after today (after the current term's start,
  // between terms) that has not begun, also one inside the current term.
  std::optional<Term> next_term(const Term& current) const {
    std::optional<Term> next;
    for (const Term& term : own_terms()) {
      const std::optional<std::int64_t> on = begins_on(term);
      if (begun_for(term) != nullptr || !on || *on <= std::max(today_, current.start)) continue;
      if (!next || *on < next->start) next = Term{term.key, *on, term.end};
    }
    return next;
  }
  std::optional<Term> term_holding_today() const {
    Term term = current_term();
    if (holds(term, today_)) return term;
    return std::nullopt;
  }
  // A payment of today is filed under the current term.
  std::string filing_term() const { return current_term().key; }
  bool in_term() const { return term_holding_today().has_value(); }

  // Each term that began by today charges the pupils active in a class then,
  // at the fee the class had then.
  void begin_terms() {
    std::vector<Term> terms = own_terms();
    std::stable_sort(terms.begin(), terms.end(), [](const Term& a, const Term& b) { return a.start < b.start; });
    for (const Term& term : terms) {
      const std::optional<std::int64_t> on = begins_on(term);
      if (on && *on <= today_ && begun_for(term) == nullptr) begin({term.key, *on, term.end});
    }
  }
  void begin(const Term& term) {
    begun_.push_back(term);
    if (in_calendar(term)) school_terms_.insert(term.key);
    for (auto& [id, klass] : classes_) {
      std::erase_if(klass.fees_to_come, [&](const ModelClass::FeeToCome& to_come) {
        if (to_come.term != term.key && (school_has_term(to_come.term) || to_come.from > term.start)) return false;
        klass.fee = to_come.fee;
        return true;
      });
      if (!klass.deleted) klass.term_fee[term.key] = klass.fee;
    }
    for (auto& [id, pupil] : pupils_) charge_if_due(pupil, term.key, kAtStart);
  }
  void charge_if_due(ModelPupil& pupil, const std::string& term, std::int64_t on) {
    if (pupil.deleted || !pupil.active() || pupil.klass.empty() || pupil.charged.count(term) != 0) return;
    if (classes_.at(pupil.klass).deleted) return;
    charge(pupil, term, pupil.klass, on);
  }
  void charge(ModelPupil& pupil, const std::string& term, const std::string& class_id, std::int64_t on) {
    const ModelClass& klass = classes_.at(class_id);
    const double fee = klass.term_fee.count(term) != 0 ? klass.term_fee.at(term) : klass.fee;
    pupil.charged.insert(term);
    pupil.charged_by[term] = class_id;
    pupil.charged_fee[term] = fee;
    pupil.charged_on[term] = on;
    pupil.charges += fee;
  }
  void uncharge(ModelPupil& pupil, const std::string& term) {
    if (pupil.charged.erase(term) == 0) return;
    pupil.charges -= pupil.charged_fee[term];
    pupil.charged_by.erase(term);
    pupil.charged_fee.erase(term);
    pupil.charged_on.erase(term);
  }
  // A pupil who becomes active in a class during a term is charged it then:
  // every begun term holding today. `stepped`: the pupil became active in a
  // class, or was put in another, today.
  void charge_current_term(ModelPupil& pupil, bool stepped) {
    if (stepped && pupil.active() && !pupil.klass.empty() && !classes_.at(pupil.klass).deleted) {
      pupil.steps.push_back({today_, pupil.klass});
    }
    for (const Term& term : begun_) {
      if (holds(term, today_)) charge_if_due(pupil, term.key, today_);
    }
  }
  // A begun term given new dates charges by the steps inside them: a pupil
  // charged by a step the period no longer holds is charged by her first
  // step inside it, if any, else not at all; one not charged who stepped in
  // during the period (by today) is charged by the first such step.
  void redate(Term& term, std::int64_t start, std::int64_t end) {
    term.start = start;
    term.end = end;
    for (auto& [id, pupil] : pupils_) {
      if (pupil.deleted) continue;
      const auto on = pupil.charged_on.find(term.key);
      if (on != pupil.charged_on.end() && on->second != kAtStart && (on->second < start || on->second > end)) {
        uncharge(pupil, term.key);
      }
      if (pupil.charged.count(term.key) != 0) continue;
      for (const ModelPupil::Step& step : pupil.steps) {
        if (step.on >= start && step.on <= std::min(end, today_)) {
          charge(pupil, term.key, step.klass, step.on);
          break;
        }
      }
    }
  }

  // The calendar entry a begun term follows: the one of its key, or the one
  // whose dates it took before.
  static const Term* own_entry(const std::vector<Term>& calendar, const std::string& key,
                               const std::map<std::string, std::string>& follows) {
    const auto followed = follows.find(key);
    for (const Term& entry : calendar) {
      if (entry.key == key || (followed != follows.end() && followed->second == entry.key)) return &entry;
    }
    return nullptr;
  }
  // The earliest start a begun term may take: its own, or earlier, but not
  // into the period of a term begun before it.
  std::int64_t start_floor(const Term& self) const {
    std::int64_t floor = std::numeric_limits<std::int64_t>::min();
    for (const Term& other : begun_) {
      if (&other != &self && other.start <= self.start) floor = std::max(floor, other.end + 1);
    }
    return std::min(floor, self.start);
  }
  // The entry that is a school's begun term entered anew: the one of its
  // start, else the one sharing most of its period, of those `free`.
  static const Term* same_term(const std::vector<Term>& calendar, const Term& begun,
                               const std::function<bool(const Term&)>& free) {
    const Term* chosen = nullptr;
    std::int64_t most = -1;
    for (const Term& entry : calendar) {
      if (!free(entry)) continue;
      if (entry.start == begun.start) return &entry;
      const std::int64_t shared = std::min(entry.end, begun.end) - std::max(entry.start, begun.start);
      if (shared > most) {
        most = shared;
        chosen = &entry;
      }
    }
    return chosen;
  }
  // The school took the begun term of `key` out of its calendar: brought in
  // by a save of this day (or beginning today) it is no term at all, its
  // charges gone and its money filed under the term current at its time;
  // begun on an earlier day it keeps its charges and its money, and its
  // period ends the day before the save.
  void take_out(const std::string& key) {
    const auto term = std::find_if(begun_.begin(), begun_.end(), [&](const Term& t) { return t.key == key; });
    const auto brought_in = brought_in_on_.find(key);
    if (term->start < today_ && (brought_in == brought_in_on_.end() || brought_in->second != today_)) {
      redate(*term, term->start, today_ - 1);
      return;
    }
    for (auto& [id, pupil] : pupils_) uncharge(pupil, key);
    for (auto& [id, klass] : classes_) klass.term_fee.erase(key);
    unfiled_ += collected_[key];
    collected_.erase(key);
    follows_.erase(key);
    begun_.erase(term);
  }

  // A save: the begun term in force (the latest begun holding today, else
  // the latest begun) takes the dates of the calendar term of its key, or
  // that it took before, while it runs or when that term holds today. Else,
  // while it runs: a school's term takes the dates of the entry that is the
  // same term (entered anew: the one of its start, else the one covering
  // most of it); failing one, a begun term before it whose entry holds today
  // takes that entry's dates again and the school's term is taken out.
  // Otherwise the school's term holding today, or the one covering most of
  // it, that no other begun term stands for; and a school's term with none
  // in its place is taken out. From the save on, the new calendar and
  // structure hold.
  void decide_terms(const std::vector<Term>& calendar, const std::string& structure) {
    Term* in_force = nullptr;
    for (Term& term : begun_) {
      const bool held = holds(term, today_);
      const bool held_before = in_force != nullptr && holds(*in_force, today_);
      if (in_force == nullptr || (held && !held_before) || (held == held_before && term.start >= in_force->start)) {
        in_force = &term;
      }
    }
    const auto taken_elsewhere = [&](const Term& entry) {
      for (const Term& other : begun_) {
        if (&other != in_force && (other.key == entry.key || (follows_.count(other.key) != 0 && follows_.at(other.key) == entry.key))) {
          return true;
        }
      }
      return false;
    };
    const auto shared_days = [&](const Term& entry) {
      return std::min(entry.end, in_force->end) - std::max(entry.start, in_force->start);
    };
    const auto take = [&](Term& begun, const Term& entry) {
      const std::int64_t floor = start_floor(begun);
      if (std::max(entry.start, floor) > entry.end) return;
      redate(begun, std::max(entry.start, floor), entry.end);
      follows_[begun.key] = entry.key;
    };
    std::optional<std::string> taken_out;
    if (in_force != nullptr) {
      std::vector<Term> by_start = calendar;
      std::stable_sort(by_start.begin(), by_start.end(), [](const Term& a, const Term& b) { return a.start < b.start; });
      const bool school_term = school_terms_.count(in_force->key) != 0 || follows_.count(in_force->key) != 0;
      if (const Term* own = own_entry(by_start, in_force->key, follows_)) {
        if (in_force->end >= today_ || holds(*own, today_)) take(*in_force, *own);
      } else if (in_force->end >= today_) {
        const Term* chosen = nullptr;
        if (school_term) {
          chosen = same_term(by_start, *in_force, [&](const Term& entry) { return !taken_elsewhere(entry); });
        }
        Term* before = nullptr;
        const Term* before_entry = nullptr;
        if (chosen == nullptr && school_term) {
          for (Term& term : begun_) {
            const Term* entry = &term != in_force && term.start <= in_force->start ? own_entry(by_start, term.key, follows_) : nullptr;
            if (entry != nullptr && holds(*entry, today_)) {
              before = &term;
              before_entry = entry;
              break;
            }
          }
        }
        if (before != nullptr) {
          take(*before, *before_entry);
          taken_out = in_force->key;
        } else if (chosen == nullptr) {
          // Of the school's terms holding today, the one covering most of it.
          std::int64_t most_today = std::numeric_limits<std::int64_t>::min();
          for (const Term& entry : by_start) {
            if (holds(entry, today_) && !taken_elsewhere(entry) && shared_days(entry) > most_today) {
              most_today = shared_days(entry);
              chosen = &entry;
            }
          }
          if (chosen == nullptr) {
            std::int64_t most = -1;
            for (const Term& entry : by_start) {
              if (shared_days(entry) > most && !taken_elsewhere(entry)) {
                most = shared_days(entry);
                chosen = &entry;
              }
            }
          }
          if (chosen == nullptr && school_term && !calendar.empty()) taken_out = in_force->key;
        }
        if (chosen != nullptr) take(*in_force, *chosen);
      }
    }
    if (taken_out) take_out(*taken_out);
    if (calendar.empty()) {
      calendar_.reset();
    } else {
      calendar_ = calendar;
    }
    structure_ = structure;
    saved_on_ = today_;
    const Term current = current_term();
    if (current.start <= today_ && begun_for(current) == nullptr) {
      begin(current);
      brought_in_on_[current.key] = today_;
    }
    collected_[current.key] += unfiled_;
    unfiled_ = 0;
  }

  // ---- random steps ----

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return pick(100) < percent; }
  double amount(double low, double high) {
    return cents(std::uniform_real_distribution<double>(low, high)(rng_));
  }
  // One of the records that fit, picked in the order they were made: their
  // ids are random, so in the order of the ids a seed would pick another
  // record, and make another history, at each run.
  template <typename Map>
  auto* any_of(Map& map, const std::function<bool(const typename Map::mapped_type&)>& fits) {
    std::vector<std::pair<std::size_t, typename Map::mapped_type*>> found;
    for (auto& [id, value] : map) {
      if (fits(value)) found.emplace_back(made(id), &value);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return found.empty() ? nullptr : found[pick(static_cast<int>(found.size()))].second;
  }
  // The record's place in the order they were made (a record of fixed id, as
  // the previous release's school holds them, takes its place when first met).
  std::size_t made(const std::string& id) { return made_.try_emplace(id, made_.size()).first->second; }
  // A pupil the device knows: on the second device, one synchronised to it.
  ModelPupil* any_pupil(int device, const std::function<bool(const ModelPupil&)>& fits = {}) {
    return any_of(pupils_, std::function<bool(const ModelPupil&)>([&](const ModelPupil& pupil) {
      return !pupil.deleted && (device == 0 || synced_.count(pupil.id) != 0) && (!fits || fits(pupil));
    }));
  }
  ModelClass* any_class() {
    return any_of(classes_, std::function<bool(const ModelClass&)>([](const ModelClass& klass) { return !klass.deleted; }));
  }

  void create_class() {
    const double fee = amount(2, 12) * 100;
    const std::string id = text_of(ok(0, "school_create_class_cmd",
                                      {{"input", {{"name", "Form " + std::to_string(classes_.size() + 1)},
                                                  {"feesPerTerm", fee}}}}),
                                   "_id");
    made(id);
    ModelClass& klass = classes_[id];
    klass.id = id;
    klass.fee = fee;
    for (const Term& term : begun_) {
      if (holds(term, today_)) klass.term_fee[term.key] = fee;
    }
  }
  void enrol() {
    ModelClass* klass = any_class();
    if (klass == nullptr) return;
    const std::string id =
        text_of(ok(0, "school_create_student_cmd",
                   {{"input", {{"firstName", "Pupil" + std::to_string(pupils_.size())}, {"lastName", "Model"},
                               {"classId", klass->id}}}}),
                "_id");
    made(id);
    ModelPupil& pupil = pupils_[id];
    pupil.id = id;
    pupil.klass = klass->id;
    charge_current_term(pupil, true);
    note(id + " enrolled in " + klass->id);
  }
  void till(int device, std::string_view type) {
    ModelPupil* pupil = any_pupil(device, [&](const ModelPupil& p) { return type == "sale" || p.money > 1; });
    if (pupil == nullptr) return;
    const double paid = type == "sale" ? amount(20, 1500) : amount(1, std::min(pupil->money, 800.0));
    ok(device, "finance_create_cashier_transaction_cmd",
       {{"data", {{"type", type}, {"amount", paid}, {"paymentType", "Tuition Fees"}, {"studentId", pupil->id}}}});
    const double signed_paid = type == "sale" ? paid : -paid;
    pupil->money += signed_paid;
    pupil->money_recorded = true;
    collected_[filing_term()] += signed_paid;
    note(std::string(type) + " " + std::to_string(paid) + " by " + pupil->id + " on device " + std::to_string(device));
  }
  void raise_invoice(int device) {
    ModelPupil* pupil = any_pupil(device);
    if (pupil == nullptr) return;
    ModelInvoice invoice{.device = device, .pupil = pupil->id, .amount = amount(10, 400)};
    json::object input{{"studentId", pupil->id}, {"feeType", "library"}, {"amount", invoice.amount}};
    if (chance(25)) {
      invoice.typed = amount(1, invoice.amount);
      input["paidAmount"] = invoice.typed;
    }
    invoice.id = text_of(ok(device, "fees_create_invoice_cmd", {{"input", input}}), "_id");
    pupil->charges += invoice.amount;
    pupil->money += invoice.typed;
    pupil->money_recorded = pupil->money_recorded || invoice.typed > 0;
    made(invoice.id);
    invoices_[invoice.id] = invoice;
    note("invoice " + invoice.id + " of " + std::to_string(invoice.amount) + " typed " + std::to_string(invoice.typed) +
         " for " + pupil->id + " on device " + std::to_string(device));
  }
  void change_invoice() {
    ModelInvoice* invoice = any_of(invoices_, std::function<bool(const ModelInvoice&)>([&](const ModelInvoice& i) {
      return !i.deleted && !pupils_.at(i.pupil).deleted && (i.device == 0 || synced_.count(i.id) != 0) &&
             invoice_contests_.count(i.id) == 0;
    }));
    if (invoice == nullptr) return;
    ModelPupil& pupil = pupils_.at(invoice->pupil);
    const std::string id = invoice->id;
    changed_since_run_.insert(id);
    switch (pick(4)) {
      case 0: {  // lowered, never below what was typed on it
        if (invoice->cancelled) return;
        const double lower = cents(std::max(invoice->typed, invoice->amount * 0.5));
        ok(0, "fees_update_invoice_cmd", {{"invoiceId", id}, {"input", {{"amount", lower}}}});
        pupil.charges -= invoice->amount - lower;
        invoice->amount = lower;
        note("invoice " + id + " lowered to " + std::to_string(lower));
        return;
      }
      case 1:  // cancelled or restored
        if (invoice->typed > 0) return;
        ok(0, "fees_update_invoice_cmd",
           {{"invoiceId", id}, {"input", {{"status", invoice->cancelled ? "pending" : "cancelled"}}}});
        pupil.charges += invoice->cancelled ? invoice->amount : -invoice->amount;
        invoice->cancelled = !invoice->cancelled;
        note("invoice " + id + (invoice->cancelled ? " cancelled" : " restored"));
        return;
      default: {  // deleted, unless it holds money
        if (invoice->typed > 0) return;
        const std::string refused = refusal(0, "fees_delete_invoice_cmd", {{"invoiceId", id}});
        if (!refused.empty()) {
          EXPECT_NE(refused.find("cancel it instead"), std::string::npos) << refused;
          return;
        }
        if (!invoice->cancelled) pupil.charges -= invoice->amount;
        invoice->deleted = true;
        note("invoice " + id + " deleted");
        return;
      }
    }
  }
  void move_pupil() {
    // Pupils of a deleted class move only between terms.
    ModelPupil* pupil = any_pupil(0, [&](const ModelPupil& p) {
      return !in_term() || p.klass.empty() || !classes_.at(p.klass).deleted;
    });
    ModelClass* klass = any_class();
    if (pupil == nullptr) return;
    const std::string to = klass == nullptr || chance(10) ? "" : klass->id;
    ok(0, "school_update_student_cmd", {{"studentId", pupil->id}, {"input", {{"classId", to}}}});
    const bool stepped = to != pupil->klass;
    pupil->klass = to;
    pupil->moved_on = today_;
    charge_current_term(*pupil, stepped);
    note(pupil->id + " moved to class " + (to.empty() ? "none" : to));
  }
  void change_status() {
    ModelPupil* pupil = any_pupil(0, [](const ModelPupil& p) { return !p.graduated; });
    if (pupil == nullptr) return;
    const char* statuses[] = {"active", "withdrawn", "withdrawn"};  // a leaver twice as often as a return
    const std::string status = statuses[pick(3)];
    ok(0, "school_update_student_cmd", {{"studentId", pupil->id}, {"input", {{"status", status}}}});
    const bool was_active = pupil->active();
    pupil->status = status;
    charge_current_term(*pupil, !was_active);
    note(pupil->id + " made " + status);
  }
  void graduate() {
    ModelPupil* pupil = any_pupil(0, [](const ModelPupil& p) { return p.active(); });
    if (pupil == nullptr) return;
    ok(0, "graduation_create_cmd", {{"input", {{"studentId", pupil->id}, {"status", "graduated"}}}});
    pupil->graduated = true;
    note(pupil->id + " graduated");
  }
  // A fee for this term (named, or by default) or for the next one; set
  // while a term holds, for a next term the school's calendar names.
  void change_fee() {
    ModelClass* klass = any_class();
    const std::optional<Term> current = term_holding_today();
    if (klass == nullptr || !current) return;
    const double fee = amount(2, 12) * 100;
    // The program names this term and the next as the model does.
    const json::value term = ok(0, "school_get_current_academic_term_cmd", {});
    EXPECT_EQ(text_of(term, "id"), current->key) << "this term's id";
    const json::value& next = term.at("nextTerm");
    const std::optional<Term> model_next = next_term(*current);
    const bool next_known = model_next.has_value();
    EXPECT_EQ(next.is_object() ? text_of(next, "id") : "", next_known ? model_next->key : "") << "the next term's id";
    json::object args{{"classId", klass->id}, {"input", {{"feesPerTerm", fee}}}};
    const int kind = pick(3);
    if (kind == 2 && next_known) {
      args["termId"] = model_next->key;
      ok(0, "school_update_class_cmd", args);
      klass->fees_to_come.push_back({model_next->key, model_next->start, fee});
      note("class " + klass->id + " fee " + std::to_string(fee) + " from the next term " + model_next->key);
      return;
    }
    if (kind == 1) args["termId"] = text_of(term, "id");
    ok(0, "school_update_class_cmd", args);
    const double before = klass->term_fee.count(current->key) != 0 ? klass->term_fee.at(current->key) : klass->fee;
    klass->term_fee[current->key] = fee;
    for (auto& [id, pupil] : pupils_) {
      const auto by = pupil.charged_by.find(current->key);
      if (!pupil.deleted && by != pupil.charged_by.end() && by->second == klass->id) {
        pupil.charges += fee - before;
        pupil.charged_fee[current->key] += fee - before;
      }
    }
    klass->fee = fee;
    note("class " + klass->id + " fee " + std::to_string(fee) + " from this term " + current->key);
  }
  void delete_class() {
    ModelClass* klass = any_class();
    if (klass == nullptr || classes_.size() < 3) return;
    if (refusal(0, "school_delete_class_cmd", {{"classId", klass->id}}).empty()) {
      klass->deleted = true;
      note("class " + klass->id + " deleted");
    }
  }
  void delete_pupil() {
    ModelPupil* pupil = any_pupil(0);
    if (pupil == nullptr) return;
    const std::string refused = refusal(0, "school_delete_student_cmd", {{"studentId", pupil->id}});
    // One for whom no money was recorded goes with its charges (its invoices too).
    if (!pupil->money_recorded) {
      EXPECT_EQ(refused, "") << "a pupil entered by mistake was kept";
    } else if (pupil->owed() > kCent || pupil->credit() > kCent) {
      EXPECT_FALSE(refused.empty()) << "a pupil who owes " << pupil->owed() << " or holds " << pupil->credit()
                                    << " was deleted";
    }
    if (refused.empty()) {
      pupil->deleted = true;
      if (!pupil->money_recorded) {
        for (auto& [id, invoice] : invoices_) invoice.deleted = invoice.deleted || invoice.pupil == pupil->id;
      }
      note(pupil->id + " deleted");
    }
  }
  void try_currency_change() {
    const bool money_held = std::any_of(pupils_.begin(), pupils_.end(), [](const auto& entry) {
      return !entry.second.deleted && (entry.second.owed() > kCent || entry.second.credit() > kCent);
    });
    if (!money_held) return;
    EXPECT_FALSE(refusal(0, "finance_update_finance_settings_cmd", {{"settings", {{"defaultCurrency", "ZAR"}}}}).empty())
        << "the currency changed while pupils owe or hold money";
  }
  void edit_unrelated_member() {
    if (ModelPupil* pupil = any_pupil(0)) {
      ok(0, "school_update_student_cmd",
         {{"studentId", pupil->id}, {"input", {{"phone", "+263 77 " + std::to_string(pick(1000000))}}}});
    }
  }

  void save_calendar(const CalendarSave& save) {
    json::array entries;
    for (const Term& term : save.terms) {
      entries.push_back(json::object{{"_id", term.key}, {"name", term.key}, {"startDate", date_text(term.start)},
                         {"endDate", date_text(term.end)}});
    }
    ok(0, "school_update_settings_cmd",
       {{"input", {{"academicCalendar", entries}, {"termStructure", save.structure}}}});
    note("calendar saved: " + to_compact_json(entries) + " " + save.structure);
    decide_terms(save.terms, save.structure);
  }
  // A date that does not exist is refused and changes nothing.
  void try_impossible_calendar() {
      json::array entries;
    entries.push_back(json::object{{"_id", "bad"}, {"name", "Bad"}, {"startDate", "2031-06-31"}, {"endDate", "2031-07-20"}});
    EXPECT_FALSE(refusal(0, "school_update_settings_cmd", {{"input", {{"academicCalendar", entries}}}}).empty())
        << "a calendar with 31 June was saved";
  }

  // ---- both devices change one record between two runs ----

  void later() { set_clock_offset_millis(clock_offset_millis() + 1000); }
  // Two to four changes, the first two one on each device in either order.
  template <typename Value>
  void contest(Contest<Value>& contest, const std::function<Value(int device)>& change) {
    const int first = pick(2);
    const int changes = 2 + pick(3);
    for (int i = 0; i < changes; ++i) {
      const int device = i < 2 ? (first + i) % 2 : pick(2);
      later();
      contest.value[device] = change(device);
      ++contest.changes[device];
      contest.last = device;
    }
  }
  // An invoice both devices hold as synchronised, its amount changed on both.
  void edit_invoice_on_both() {
    if (calendar_saved_since_run_) return;  // a save may have filed it anew here
    ModelInvoice* invoice = any_of(invoices_, std::function<bool(const ModelInvoice&)>([&](const ModelInvoice& i) {
      return !i.deleted && !i.cancelled && !pupils_.at(i.pupil).deleted && synced_.count(i.id) != 0 &&
             changed_since_run_.count(i.id) == 0 && invoice_contests_.count(i.id) == 0;
    }));
    if (invoice == nullptr) return;
    const std::string id = invoice->id;
    const double typed = invoice->typed;
    contest<double>(invoice_contests_[id], [&](int device) {
      const double to = amount(std::max(10.0, typed), 400);
      ok(device, "fees_update_invoice_cmd", {{"invoiceId", id}, {"input", {{"amount", to}}}});
      note("invoice " + id + " made " + std::to_string(to) + " on device " + std::to_string(device));
      return to;
    });
  }
  // A pupil's mark of one of the last days taken or corrected on both
  // devices, the office naming the pupil's class and the laptop not where
  // the pupil was in it that day (a mark given no class is of that class).
  void mark_on_both() {
    ModelPupil* pupil = any_pupil(1);
    if (pupil == nullptr) return;
    const std::string id = pupil->id, klass = pupil->klass;
    const std::int64_t day = today_ - pick(3);
    const bool in_it_that_day = pupil->moved_on <= day;
    const std::string date = date_text(day);
    const std::string key = id + "|" + date;
    if (mark_contests_.count(key) != 0) return;
    contest<std::string>(mark_contests_[key], [&](int device) {
      static constexpr const char* kStatuses[] = {"present", "absent", "late", "excused"};
      const std::string status = kStatuses[pick(4)];
      json::object entry{{"studentId", id}, {"date", date}, {"status", status}};
      if (!klass.empty() && (device == 0 || !in_it_that_day)) entry["classId"] = klass;
      ok(device, "attendance_upsert_cmd", {{"input", entry}});
      note(id + " marked " + status + " for " + date + " on device " + std::to_string(device));
      return status;
    });
  }
  // After the run: what won, in the model; every mark is one on each device
  // and reads what the model says.
  void settle_after_run() {
    for (const auto& [id, contest] : invoice_contests_) {
      ModelInvoice& invoice = invoices_.at(id);
      ModelPupil& pupil = pupils_.at(invoice.pupil);
      if (invoice.deleted || pupil.deleted) continue;
      if (!invoice.cancelled) pupil.charges += contest.winner() - invoice.amount;
      invoice.amount = contest.winner();
    }
    for (const auto& [key, contest] : mark_contests_) marks_[key] = contest.winner();
    invoice_contests_.clear();
    mark_contests_.clear();
    changed_since_run_.clear();
    calendar_saved_since_run_ = false;
    if (!second_) return;
    for (int device = 0; device < devices(); ++device) {
      const fs::path db_dir = device == 0 ? app_.db_dir() : second_->app.db_dir();
      const auto register_ = load_collection(db_dir, kSchoolAttendance);
      ASSERT_TRUE(register_) << register_.error();
      std::map<std::string, std::vector<std::string>> held;
      for (const json::value& mark : *register_) {
        held[text_of(mark, "studentId") + "|" + text_of(mark, "date")].push_back(text_of(mark, "status"));
      }
      for (const auto& [key, status] : marks_) {
        if (pupils_.at(key.substr(0, key.find('|'))).deleted) continue;
        EXPECT_EQ(held[key], std::vector<std::string>{status}) << "the mark " << key << " on device " << device;
      }
    }
  }

  // A pupil admitted, then money taken or more pupils admitted.
  void admit_and_take_money() {
    enrol();
    for (int step = pick(4); step > 0; --step) {
      const int roll = pick(10);
      if (roll < 6) {
        till(0, "sale");
      } else if (roll < 7) {
        till(0, "refund");
      } else {
        enrol();
      }
    }
  }

  void random_step(int device) {
    const int roll = pick(100);
    if (roll < 28) return till(device, "sale");
    if (roll < 34) return till(device, "refund");
    if (roll < 37) return till(device, "withdrawal");
    if (roll < 47) return raise_invoice(device);
    if (device != 0) return;
    if (roll < 57) return change_invoice();
    if (roll < 63) return enrol();
    if (roll < 71) return move_pupil();
    if (roll < 78) return change_status();
    if (roll < 81) return graduate();
    if (roll < 86) return change_fee();
    if (roll < 88) return create_class();
    if (roll < 90) return delete_class();
    if (roll < 93) return delete_pupil();
    if (roll < 95) return try_currency_change();
    return edit_unrelated_member();
  }

  // ---- the checks ----

  void check(int device) {
    SCOPED_TRACE("device " + std::to_string(device) + " on " + date_text(today_) + ", after:" + day_log_);
    std::map<std::string, json::value> listed;
    double listed_owed = 0;
    const json::value rows = ok(device, "school_get_students_with_balances_cmd", {});
    for (const json::value& row : rows.as_array()) {
      listed[text_of(row, "_id")] = row.at("feeBalance");
      listed_owed += number(row.at("feeBalance"), "remainingBalance");
    }
    double owed = 0;
    for (const auto& [id, pupil] : pupils_) {
      if (pupil.deleted) continue;
      SCOPED_TRACE("pupil " + id + " charged " + std::to_string(pupil.charges) + ", money " + std::to_string(pupil.money));
      EXPECT_FALSE(pupil.owed() > kCent && pupil.credit() > kCent);
      const json::value balance = ok(device, "school_get_student_term_fee_balance_cmd", {{"studentId", id}});
      EXPECT_NEAR(number(balance, "remainingBalance"), pupil.owed(), kCent);
      EXPECT_NEAR(number(balance, "credit"), pupil.credit(), kCent);
      EXPECT_FALSE(number(balance, "remainingBalance") > kCent && number(balance, "credit") > kCent);
      if (listed.count(id) != 0) {
        EXPECT_NEAR(number(listed.at(id), "remainingBalance"), pupil.owed(), kCent);
        EXPECT_NEAR(number(listed.at(id), "credit"), pupil.credit(), kCent);
      } else {
        EXPECT_LE(pupil.owed() + pupil.credit(), kCent) << "a pupil with a balance is missing from the list";
      }
      if (pupil.owed() > kCent) {
        const json::value receipt = ok(device, "school_get_receipt_fee_info_cmd", {{"studentId", id}});
        EXPECT_NEAR(number(receipt, "termFeesRemaining"), pupil.owed(), kCent);
      }
      owed += pupil.owed();
    }
    const json::value stats = ok(device, "fees_get_stats_cmd", {});
    EXPECT_NEAR(number(stats, "outstanding"), owed, kCent);
    EXPECT_NEAR(listed_owed, number(stats, "outstanding"), kCent) << "Debtors does not add up to Outstanding";
    const double collected = number(stats, "collected");
    EXPECT_NEAR(collected, cents(collected), 1e-9) << "a figure not rounded to the cent";
    EXPECT_NEAR(collected, collected_[filing_term()], kCent);
  }

  // ---- a school of the previous release ----

  // A school the previous release ran through the first two terms of 2030,
  // as its data folder holds it: Form A's fee raised from 1,000 to 1,200
  // after Term 2 (its till payments record the fee they were taken at), a
  // leaver, a typed payment and a till payment stored in invoices, a pupil
  // in credit. The model holds what the bursar knows of those terms; the
  // history upgrade then runs as at the first start of this build.
  void open_previous_release_school() {
    const std::string org = R"(","orgId":")" + company_ + "\"";
    const auto student = [&](std::string_view id, std::string_view klass, std::string_view status,
                             std::string_view updated) {
      return R"({"_id":")" + std::string(id) + org + R"(,"firstName":"Old","lastName":")" + std::string(id) +
             R"(","classId":")" + std::string(klass) + R"(","status":")" + std::string(status) +
             R"(","createdAt":"2030-01-05T09:00:00.000Z","updatedAt":")" + std::string(updated) + R"("})";
    };
    const auto payment = [&](std::string_view id, std::string_view pupil, std::string_view term, double paid,
                             double term_fees, std::string_view on) {
      return R"({"_id":")" + std::string(id) + org + R"(,"type":"sale","isSchoolPayment":true,"currency":"USD",)" +
             R"("paymentType":"Tuition Fees","studentId":")" + std::string(pupil) + R"(","amount":)" +
             std::to_string(paid) + R"(,"schoolTermId":")" + std::string(term) + R"(","termFeesTotal":)" +
             std::to_string(term_fees) + R"(,"createdAt":")" + std::string(on) + R"("})";
    };
    put_collection("school_classes", R"([{"_id":"old-a)" + org + R"(,"name":"Form A","feesPerTerm":1200,)" +
                                         R"("createdAt":"2030-01-01T00:00:00.000Z"},)" +
                                         R"({"_id":"old-b)" + org + R"(,"name":"Form B","feesPerTerm":800,)" +
                                         R"("createdAt":"2030-01-01T00:00:00.000Z"}])");
    put_collection("school_students",
                   "[" + student("old-paid", "old-a", "active", "2030-01-05T09:00:00.000Z") + "," +
                       student("old-leaver", "old-a", "withdrawn", "2030-05-10T09:00:00.000Z") + "," +
                       student("old-typed", "old-b", "active", "2030-01-05T09:00:00.000Z") + "," +
                       student("old-credit", "old-b", "active", "2030-01-05T09:00:00.000Z") + "]");
    put_collection("cashier_transactions",
                   "[" + payment("old-p1", "old-paid", "2030-T1", 1000, 1000, "2030-02-01T09:00:00.000Z") + "," +
                       payment("old-p2", "old-paid", "2030-T2", 1000, 1000, "2030-06-01T09:00:00.000Z") + "," +
                       payment("old-p3", "old-typed", "2030-T1", 500, 800, "2030-02-02T09:00:00.000Z") + "," +
                       payment("old-p4", "old-credit", "2030-T1", 3000, 800, "2030-02-03T09:00:00.000Z") + "]");
    put_collection("school_fee_invoices",
                   R"([{"_id":"old-typed-library)" + org + R"(,"studentId":"old-typed","feeType":"library",)" +
                       R"("amount":300,"paidAmount":300,"status":"paid","createdAt":"2030-02-01T09:00:00.000Z"},)" +
                       R"({"_id":"old-till-trip)" + org + R"(,"studentId":"old-typed","feeType":"trip","amount":200,)" +
                       R"("paidAmount":200,"status":"paid","paymentIds":["old-p3"],)" +
                       R"("createdAt":"2030-02-01T09:00:00.000Z"}])");

    ModelClass& a = classes_["old-a"];
    a = {.id = "old-a", .fee = 1200, .term_fee = {{"2030-T1", 1000}, {"2030-T2", 1000}}};
    ModelClass& b = classes_["old-b"];
    b = {.id = "old-b", .fee = 800, .term_fee = {{"2030-T1", 800}, {"2030-T2", 800}}};
    const auto old_pupil = [&](const std::string& id, const std::string& klass, std::string status, double charges,
                               double money) {
      ModelPupil& pupil = pupils_[id];
      pupil = {.id = id, .klass = klass, .status = std::move(status), .charged = {"2030-T1", "2030-T2"},
               .charges = charges, .money = money, .money_recorded = money > 0};
    };
    old_pupil("old-paid", "old-a", "active", 2000, 2000);
    old_pupil("old-leaver", "old-a", "withdrawn", 2000, 0);
    old_pupil("old-typed", "old-b", "active", 1600 + 300 + 200, 500 + 300);
    old_pupil("old-credit", "old-b", "active", 1600, 3000);
    invoices_["old-typed-library"] = {.id = "old-typed-library", .pupil = "old-typed", .amount = 300, .typed = 300};
    invoices_["old-till-trip"] = {.id = "old-till-trip", .pupil = "old-typed", .amount = 200};
  }

  void run_days(std::int64_t first, std::int64_t last, bool two_devices = false, bool previous_release = false) {
    const std::vector<CalendarSave> saves = calendar_saves();
    std::size_t next_save = 0;
    first_day_ = first;
    // A run that starts later finds the calendar of its first day unsaved.
    while (next_save < saves.size() && saves[next_save].on < first) ++next_save;
    if (previous_release) open_previous_release_school();
    move_to(first);
    if (previous_release) ASSERT_TRUE(record_history_of_old_data(app_));
    for (int i = 0; i < 3; ++i) create_class();
    for (int i = 0; i < 6; ++i) enrol();
    bool tried_impossible = false;
    while (true) {
      if (two_devices && !second_) add_second_device();
      day_log_.clear();
      const int steps = 1 + pick(4);
      // On two devices, one invoice and one mark changed on both, before or
      // after the day's other steps (which may write the invoice's figures).
      const bool contest_first = chance(50);
      if (second_ && contest_first && chance(70)) edit_invoice_on_both();
      for (int step = 0; step < steps; ++step) random_step(any_device());
      if (second_ && !contest_first && chance(70)) edit_invoice_on_both();
      if (second_ && chance(70)) mark_on_both();
      sync_all();
      settle_after_run();
      for (const auto& [id, pupil] : pupils_) synced_.insert(id);
      for (const auto& [id, invoice] : invoices_) synced_.insert(id);
      // Between terms the coming term may already be asked for; the figures
      // are compared while a term holds.
      if (in_term()) {
        for (int device = 0; device < devices(); ++device) check(device);
      }
      if (::testing::Test::HasFailure()) return;  // the first day that breaks tells the story
      // The calendar is entered after the day's work.
      while (next_save < saves.size() && saves[next_save].on <= today_) {
        if (saves[next_save].work_first) admit_and_take_money();
        save_calendar(saves[next_save]);
        calendar_saved_since_run_ = true;
        ++next_save;
        // Between two saves of one day, work under the first.
        if (next_save < saves.size() && saves[next_save].on == today_) admit_and_take_money();
      }
      if (!tried_impossible && calendar_ && !in_term()) {
        try_impossible_calendar();
        tried_impossible = true;
      }
      std::int64_t next = today_ + 5 + pick(21);
      if (next_save < saves.size()) next = std::min(next, saves[next_save].on);
      if (next > last) return;
      move_to(next);
    }
  }

  std::mt19937 rng_{11};
  std::int64_t today_ = 0;
  std::int64_t first_day_ = 0;
  std::optional<std::vector<Term>> calendar_;  // in calendar order
  std::string structure_ = "terms";
  std::optional<std::int64_t> saved_on_;        // the day of the last save
  std::vector<Term> begun_;                     // by the key each began with, with its dates now
  std::map<std::string, std::string> follows_;  // a begun term's key -> the calendar term whose dates it took
  std::set<std::string> school_terms_;          // begun terms that began as the calendar's
  std::map<std::string, std::int64_t> brought_in_on_;  // begun terms a save made current, by the day
  double unfiled_ = 0;  // money of a term taken out as never begun, to file under the term of its time
  std::map<std::string, ModelClass> classes_;
  std::map<std::string, ModelPupil> pupils_;
  std::map<std::string, ModelInvoice> invoices_;
  std::map<std::string, double> collected_;  // till money by the term it is filed under
  std::set<std::string> synced_;
  std::map<std::string, std::size_t> made_;  // each record's place in the order they were made
  // Changed on both devices since the last run, and what each settles on.
  std::map<std::string, Contest<double>> invoice_contests_;       // by invoice
  std::map<std::string, Contest<std::string>> mark_contests_;     // by "<pupil>|<date>"
  std::map<std::string, std::string> marks_;                      // the status each mark settled on
  std::set<std::string> changed_since_run_;                       // invoices one device changed alone
  bool calendar_saved_since_run_ = false;
  std::unique_ptr<Device> second_;
  std::string day_log_;
};

class FeeHistoryModelSeeds : public FeeHistoryModel, public ::testing::WithParamInterface<unsigned> {
 protected:
  FeeHistoryModelSeeds() { rng_.seed(GetParam()); }
};

TEST_P(FeeHistoryModelSeeds, EveryFigureFollowsTheModelThroughThreeYearsAndAHalf) {
  run_days(day_of(2030, 1, 15), day_of(2033, 9, 20));
}

INSTANTIATE_TEST_SUITE_P(Seeds, FeeHistoryModelSeeds, ::testing::Values(11u, 29u));

// Through the year's end and the first calendar entered, money taken and
// invoices raised on either device.
TEST_F(FeeHistoryModel, TwoDevicesOfOneSchoolAgreeWithTheModel) {
  run_days(day_of(2030, 1, 15), day_of(2031, 3, 20), true);
}

// A school the previous release ran for two terms goes on under this build
// through its third term, the year's end and its first calendar.
TEST_F(FeeHistoryModel, APreviousReleasesSchoolGoesOnByTheModel) {
  run_days(day_of(2030, 9, 10), day_of(2031, 6, 20), false, true);
}

}  // namespace oak::testing::fee_history_model
