/*
 * Reads the hand-typed part of an invoice back out of the total in an older release's copy that
 * won a merge, by subtracting the till's part known from the local copy. Where a precondition
 * fails it answers none.
 */
#include "sync/engine/older_invoice_copy.hpp"

#include <algorithm>
#include <set>
#include <string>

#include "json/json_members.hpp"
#include "store/change_versions.hpp"
#include "sync/engine/release_prints.hpp"

namespace oak {
namespace {

std::set<std::string> payment_ids_of(const json::value& invoice) {
  std::set<std::string> ids;
  const json::value* named = member_of(invoice, "paymentIds");
  if (named == nullptr || !named->is_array()) return ids;
  for (const json::value& id : named->get_array()) {
    if (id.is_string()) ids.emplace(id.get_string());
  }
  return ids;
}

}  // namespace

std::optional<json::value> with_typed_part_of_older_copy(const json::value& local, const json::value& remote,
                                                         const json::value& winner) {
  if (!winner.is_object() || winner != remote || !older_release_copy(remote)) return std::nullopt;
  const std::optional<double> typed = number_member(local, "paidByHand");
  const std::optional<double> local_paid = number_member(local, "paidAmount");
  const std::optional<double> remote_paid = number_member(remote, "paidAmount");
  if (!typed || !local_paid || !remote_paid || record_version(remote) != record_version(local)) return std::nullopt;
  const std::set<std::string> known = payment_ids_of(local);
  for (const std::string& id : payment_ids_of(remote)) {
    // A payment the local copy does not know may have raised the remote total, and the difference
    // could then not be put down to typing.
    if (!known.contains(id)) return std::nullopt;
  }
  const double till_part = std::max(*local_paid - *typed, 0.0);
  json::value read = winner;  // the rule writes its figures, to the cent, after the pull
  // With 100 paid and 30 typed locally the till part is 70; a remote total of 120 gives 50 typed,
  // and one of 60 gives 0, not -10.
  read.as_object()["paidByHand"] = std::max(*remote_paid - till_part, 0.0);
  return read;
}

}  // namespace oak
