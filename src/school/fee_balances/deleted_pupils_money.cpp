/*
 * Finds the payments filed under ids that no listed pupil has, and sets each such id's money
 * against its uncancelled invoices. Ids left with a credit become one entry each, carrying the
 * current term's labels. The book is only read, and the map of unlisted ids points into its
 * payment lists.
 */
#include "school/fee_balances/deleted_pupils_money.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "money/cents.hpp"
#include "money/left_out.hpp"

namespace oak {

std::vector<DeletedPupilMoney> money_of_deleted_pupils(const FeeBook& book) {
  std::unordered_set<std::string> listed;
  // A student without an id adds "", which matches no payment group considered below.
  for (const IndexedMembers& student : book.students) listed.insert(student_id_of(student).value_or(""));
  std::map<std::string, const std::vector<const IndexedMembers*>*> unlisted;  // in id order
  for (const auto& [id, payments] : book.payments_of) {
    if (!id.empty() && !listed.contains(id)) unlisted.emplace(id, &payments);
  }
  std::vector<DeletedPupilMoney> deleted;
  for (const auto& [id, payments] : unlisted) {
    RecordsWithoutRate without_rate;
    double money = 0, this_term = 0;
    std::string name;
    for (const IndexedMembers* payment : *payments) {
      const PaymentFacts& facts = book.facts_of(*payment);
      const double amount = without_rate.amount(facts.amount);
      money += amount;
      if (facts.in_current_term) this_term += amount;
      // The first payment that carries a name settles it.
      if (name.empty()) name = std::string(payment->text("studentName").value_or(""));
    }
    double charges = 0;
    if (const auto invoices = book.invoices_of.find(id); invoices != book.invoices_of.end()) {
      for (const IndexedMembers* invoice : invoices->second) {
        // An invoice without a status differs from "cancelled" too, so it counts as a charge.
        if (invoice->text("status") != std::optional<std::string_view>("cancelled")) charges += invoice->money("amount");
      }
    }
    // Rounding comes before the test, so a tiny remainder of binary addition is not taken for
    // credit.
    const double credit = round_to_cents(money - charges);
    if (credit <= 0) continue;
    DeletedPupilMoney pupil{id, name, {}};
    const AcademicTerm& term = book.current_term();
    pupil.balance.term_id = term.id;
    pupil.balance.term_label = term.label;
    pupil.balance.term_short_label = term.short_label;
    // Not reduced by charges: 500 paid this term against 200 invoiced gives 500 here and a credit
    // of 300.
    pupil.balance.paid_this_term = round_to_cents(this_term);
    pupil.balance.credit = credit;
    pupil.balance.records_without_rate = without_rate.count();
    if (!name.empty()) pupil.balance.student_name = name;
    deleted.push_back(std::move(pupil));
  }
  return deleted;
}

}  // namespace oak
