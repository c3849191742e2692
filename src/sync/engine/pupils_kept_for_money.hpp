// Money taken for a pupil on one device while another deleted the pupil is
// never held for nobody: a run keeps the pupil, so the money stays on its
// account (and on Debtors) on every device. Three ways it meets the delete:
// - a device that took the money before it learnt of the delete (its payment
//   not yet on the remote database) brings the pupil back before anything
//   moves: a revive entry is queued, the run withdraws the deletion record
//   (revivals.hpp) and the pupil travels again as a create, as the copy the
//   deletion record keeps when that is the later;
// - a device about to send its delete of a pupil for whom the remote
//   database holds money it has not seen sends no delete, only the pupil as
//   it deleted it when that copy is the later: its pull brings the pupil
//   back with the money.
// - a device that pulls money for a pupil whose delete it knows, money the
//   deleting device had not seen (its deletion record names the till
//   records it held, and keeps the pupil as it was), stores the pupil again
//   from that record, and a revive entry sends it back;
// A pupil deleted after every device saw its money (settled, then deleted)
// stays deleted. Each pupil kept is logged (status "kept") and named in the
// run's answer (`keptPupils`). Thread-safe per client.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "sync/engine/cycle_params.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/remote_deletions.hpp"

namespace oak {

inline constexpr std::string_view kPupilBroughtBack =
    "money was taken here for this pupil that the device deleting it had not seen: the pupil is brought back";
inline constexpr std::string_view kPupilNotDeleted =
    "money was taken for this pupil on another device: the pupil is not deleted";

inline constexpr std::string_view kPupilPaidUnseen =
    "money arrived for this pupil that the device deleting it had not seen: the pupil is brought back";

// `deletion` (its time) with what the deletion record of a pupil's queued
// delete `entry` tells besides: the pupil as it was (the entry's payload)
// and the till records naming it here. Fails with the store's text.
Result<Deletion> pupil_deletion(const CycleParams& params, const json::object& entry, Deletion deletion);

// After a pull: each pupil of the school not held here whose deletion
// record keeps the pupil while a till record here names it that the
// deleting device had not seen (money of a device that knew nothing of the
// delete, the previous release's included) is stored again as it was, a
// revival queued so the next push sends it back to every device; gives the
// pupils, each logged. A deletion record that keeps no pupil (an earlier
// build's) brings none back. Fails with the store's text.
Result<std::vector<KeptPupil>> bring_back_pupils_paid_unseen(const CycleParams& params, const DeletedIds& deleted);

// Queues a revival of each pupil of the school held here that `deleted`
// names while a till record here (the money a pupil's account reads) names
// it that the remote database does not hold; the pupil held here becomes
// the copy its deletion record keeps when that one is the later. Gives the
// pupils, each logged. Fails with the store's or the server's text.
Result<std::vector<KeptPupil>> revive_pupils_paid_here(RemoteClient& client, const CycleParams& params,
                                                       const DeletedIds& deleted);

// The pupil, logged, when the remote database holds a till record of the
// school for it that this device does not hold: its delete is not sent.
// Fails with the store's or the server's text.
Result<std::optional<KeptPupil>> keep_pupil_paid_elsewhere(RemoteClient& client, const CycleParams& params,
                                                           std::string_view student_id);

// A pupil whose queued delete `entry` was not sent (money elsewhere keeps
// it) goes out as it was deleted (the entry's payload) when that copy is
// later than the remote one, so the deleting device's last edits are kept
// on every device; true when sent. Fails with the server's text.
Result<bool> send_pupil_as_deleted(RemoteClient& client, const CycleParams& params, const json::object& entry);

}  // namespace oak
