#include "upgrade/history_upgrade.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <unordered_map>

#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "org_documents/school_changes.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "upgrade/invoice_rule_upgrade.hpp"
#include "school/lookups/enrolment_history.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/school_term/calendar_math.hpp"
#include "school/settings/school_settings.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"

namespace oak {
namespace {

std::filesystem::path marker_of(const AppState& app) { return app.data_root / "db" / "history-recorded"; }

// A leaver of the previous release left when its status changed, else at its
// last change (the time the previous release read); one never changed since
// it was stored was recorded as gone.
std::optional<std::string_view> left_at_upgrade(const json::object& student) {
  if (const std::optional<std::string_view> changed = text_member(student, "statusChangedAt")) return changed;
  const std::optional<std::string_view> updated = text_member(student, "updatedAt");
  if (updated && updated != text_member(student, "createdAt")) return updated;
  return std::nullopt;
}

// The records a step reads: every school's (the first start), or those of
// one school that came in.
struct SchoolsRead {
  std::optional<std::string_view> school;
  const ArrivedIds* came = nullptr;
};

bool reads_record(const SchoolsRead& read, std::string_view collection, const json::value& document) {
  if (!read.school) return true;
  if (!belongs_to_org(document, *read.school) || read.came == nullptr) return false;
  const auto of_collection = read.came->find(collection);
  const std::optional<std::string> id = id_member(document, "_id");
  return of_collection != read.came->end() && id && of_collection->second.contains(*id);
}

// Gives each document of `collection` what `give` adds (true when it added
// something), in one read-modify-write; each one changed is queued for the
// school's other devices, so a pull never brings back the copy without it.
template <class Give>
Status give_each(const AppState& app, const SchoolsRead& schools, std::string_view collection, Give give) {
  std::vector<json::object> changed;
  return modify_collection(app.db_dir(), collection, [&](json::array& documents) -> Result<WriteBack> {
    changed.clear();
    for (json::value& document : documents) {
      json::object* object = document.if_object();
      if (object != nullptr && reads_record(schools, collection, document) && give(*object)) changed.push_back(*object);
    }
    return changed.empty() ? WriteBack::no : WriteBack::yes;
  }, {.after_write = [&] {
    for (const json::object& document : changed) {
      if (const std::optional<std::string> org = id_member(document, "orgId")) queue_upsert(app, *org, collection, document);
    }
  }});
}

Status give_students_history(const AppState& app, const SchoolsRead& schools) {
  return give_each(app, schools, kSchoolStudents, [](json::object& student) {
    if (student.contains(kEnrolmentHistoryKey)) return false;
    const bool active = text_member(student, "status").value_or("active") == "active";
    student[kEnrolmentHistoryKey] = history_without_one(student, active ? std::nullopt : left_at_upgrade(student));
    return true;
  });
}

Status give_graduations_their_time(const AppState& app, const SchoolsRead& schools) {
  return give_each(app, schools, kSchoolGraduation, [](json::object& record) {
    if (text_member(record, "status") != "graduated" || text_member(record, "graduatedAt")) return false;
    std::optional<std::string_view> at = text_member(record, "updatedAt");
    if (!at) at = text_member(record, "createdAt");
    if (!at) return false;
    record["graduatedAt"] = std::string(*at);
    return true;
  });
}

// The fee a class charged in each past term, as the till's term figures on
// its payments recorded it: (school, class) -> term start -> the term and
// its payments' class-fee figures, the first one first.
using TermFees =
    std::map<std::pair<std::string, std::string>, std::map<std::int64_t, std::pair<AcademicTerm, std::vector<double>>>>;

Result<TermFees> till_term_fees(const AppState& app) {
  OAK_ASSIGN_OR_RETURN(const json::array payments, load_collection(app.db_dir(), kCashierTransactions));
  OAK_ASSIGN_OR_RETURN(const json::array students, load_collection(app.db_dir(), kSchoolStudents));
  OAK_ASSIGN_OR_RETURN(const json::array settings, load_collection(app.db_dir(), kSchoolSettings));
  std::unordered_map<std::string, std::string> class_of;
  for (const json::value& student : students) {
    const std::optional<std::string> id = id_member(student, "_id");
    const std::optional<std::string> klass = id_member(student, "classId");
    if (id && klass) class_of.emplace(*id, *klass);
  }
  std::unordered_map<std::string, std::vector<AcademicTerm>> terms_of;  // by school
  for (const json::value& document : settings) {
    const std::optional<std::string> org = id_member(document, "orgId");
    if (org && document.is_object()) terms_of[*org] = school_terms(&document.get_object(), 0, now_millis());
  }
  OAK_ASSIGN_OR_RETURN(const json::array invoices, load_collection(app.db_dir(), kSchoolFeeInvoices));
  std::unordered_map<std::string, std::vector<const json::object*>> invoices_of;  // by pupil
  for (const json::value& invoice : invoices) {
    const std::optional<std::string> student = id_member(invoice, "studentId");
    if (student && invoice.is_object()) invoices_of[*student].push_back(&invoice.get_object());
  }
  // The previous release's term figure counts the pupil's invoices of the
  // term beside the class fee: only a term without invoices shows the fee alone.
  const auto invoiced_in = [&](const std::string& student, const AcademicTerm& term) {
    const auto found = invoices_of.find(student);
    if (found == invoices_of.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const json::object* invoice) { return invoice_in_term(term, *invoice); });
  };
  TermFees fees;
  for (const json::value& payment : payments) {
    const std::optional<std::string> org = id_member(payment, "orgId");
    const std::optional<std::string> student = id_member(payment, "studentId");
    const std::optional<std::string_view> term_id = text_member(payment, "schoolTermId");
    const std::optional<double> figure = number_member(payment, "termFeesTotal");
    if (!org || !student || !term_id || !figure || flag_member(payment.get_object(), "fromInvoices")) continue;
    const auto klass = class_of.find(*student);
    if (klass == class_of.end()) continue;
    std::vector<AcademicTerm> terms = terms_of.contains(*org) ? terms_of[*org] : school_terms(nullptr, 0, now_millis());
    const auto term = std::find_if(terms.begin(), terms.end(), [&](const AcademicTerm& t) { return t.id == *term_id; });
    if (term == terms.end() || invoiced_in(*student, *term)) continue;
    auto& of_class = fees[{*org, klass->second}];
    auto& [at_term, figures] = of_class.try_emplace(term->start_ms, *term, std::vector<double>()).first->second;
    figures.push_back(*figure);
  }
  return fees;
}

// The previous release charged a term the fee in force at its end, so a fee
// it changed during a term charged that whole term when the term's payments
// record the new fee: such a change stands from the start of its term, and
// so do the changes it followed in that term (a fee typed and corrected
// charged only the correction). The history is then in the order of the
// dates its entries stand from, which is the order it is read in.
template <class Figures>
bool date_changes_by_term_figures(json::object& klass, const Figures& of_class) {
  json::value* history = klass.if_contains("feeHistory");
  if (history == nullptr || !history->is_array()) return false;
  json::array& entries = history->get_array();
  // The instant each entry stands from (none for one without a readable date).
  const auto from_of = [](const json::value& entry) -> std::optional<std::int64_t> {
    const json::object* change = entry.if_object();
    if (change == nullptr || change->contains("fromTermId")) return std::nullopt;
    const std::optional<std::string_view> from = text_member(*change, "from");
    return from ? document_date_to_millis(*from) : std::nullopt;
  };
  bool changed = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::optional<std::int64_t> at = from_of(entries[i]);
    const std::optional<double> fee = entries[i].is_object() ? number_member(entries[i].get_object(), "feesPerTerm")
                                                             : std::nullopt;
    if (!at || !fee) continue;
    for (const auto& [start, term_fee] : of_class) {
      const auto& [term, figures] = term_fee;
      if (!(term.start_ms < *at && *at <= term.end_ms)) continue;
      const bool recorded = std::any_of(figures.begin(), figures.end(), [&](double f) { return std::fabs(f - *fee) < 0.005; });
      if (!recorded) continue;
      for (std::size_t k = 0; k <= i; ++k) {
        const std::optional<std::int64_t> earlier = from_of(entries[k]);
        if (earlier && term.start_ms < *earlier && *earlier <= *at) {
          entries[k].get_object()["from"] = millis_to_iso_string(term.start_ms);
        }
      }
      changed = true;
    }
  }
  if (!changed) return false;
  // One without a readable date stood from the start; of two standing from
  // one date, the later set is read last.
  const auto sort_key = [&](const json::value& entry) {
    const json::object* change = entry.if_object();
    const std::optional<std::string_view> from = change != nullptr ? text_member(*change, "from") : std::nullopt;
    const std::optional<std::int64_t> at = from ? document_date_to_millis(*from) : std::nullopt;
    return at.value_or(std::numeric_limits<std::int64_t>::min());
  };
  std::vector<json::value> ordered(entries.begin(), entries.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const json::value& a, const json::value& b) { return sort_key(a) < sort_key(b); });
  entries = json::array(ordered.begin(), ordered.end());
  return true;
}

// A class of the previous release kept only its present fee: its history is
// the fee each past term's figures show, from that term's start, then the
// present fee from the term after the last figure when it differs.
Status give_classes_fee_history(const AppState& app, const SchoolsRead& schools) {
  OAK_ASSIGN_OR_RETURN(const TermFees fees, till_term_fees(app));
  if (fees.empty()) return {};
  return give_each(app, schools, kSchoolClasses, [&](json::object& klass) {
    const std::optional<std::string> org = id_member(klass, "orgId");
    const std::optional<std::string> id = id_member(klass, "_id");
    if (!org || !id) return false;
    const auto found = fees.find({*org, *id});
    if (found == fees.end()) return false;
    if (klass.contains("feeHistory")) return date_changes_by_term_figures(klass, found->second);
    json::array history;
    double last = 0;
    std::int64_t after_last = 0;
    for (const auto& [start, term_fee] : found->second) {
      const AcademicTerm& term = term_fee.first;
      const double fee = term_fee.second.front();
      history.emplace_back(json::object{{"from", history.empty() ? std::string() : millis_to_iso_string(start)},
                                        {"feesPerTerm", fee}});
      last = fee;
      after_last = term.end_ms + 1;
    }
    const double present = number_member(klass, "feesPerTerm").value_or(0.0);
    if (std::fabs(present - last) >= 0.005) {
      history.emplace_back(json::object{{"from", millis_to_iso_string(after_last)}, {"feesPerTerm", present}});
    }
    klass["feeHistory"] = std::move(history);
    return true;
  });
}

// Class fees first: they read the students' classes as the previous release left them.
Status give_history_to_old_records(const AppState& app, const SchoolsRead& schools) {
  OAK_TRY(give_classes_fee_history(app, schools));
  OAK_TRY(give_students_history(app, schools));
  return give_graduations_their_time(app, schools);
}

}  // namespace

Status record_history_of_arrivals(const AppState& app, std::string_view org_id, const ArrivedIds& arrived) {
  if (arrived.empty()) return {};
  return change_together(app.db_dir(), [&] {
    return give_history_to_old_records(app, SchoolsRead{.school = org_id, .came = &arrived});
  });
}

Status record_history_of_old_data(const AppState& app) {
  if (std::filesystem::exists(marker_of(app))) return {};
  // One commit: a start stopped half-way leaves the data as it was, and the next start does it all.
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    OAK_TRY(give_history_to_old_records(app, SchoolsRead{}));
    // The previous release's invoices hold the figures its till wrote into
    // them; the account keeps the part typed by hand apart from then on.
    return refigure_every_invoice(app);
  }));
  std::ofstream marker(marker_of(app), std::ios::trunc);
  marker << "The history of the data kept before this build was recorded at " << now_iso_string() << "\n";
  if (!marker) return fail("could not write " + marker_of(app).string());
  return {};
}

}  // namespace oak
