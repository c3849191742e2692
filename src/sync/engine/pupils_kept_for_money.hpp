// Money taken for a pupil on one device while another deleted the pupil is
// never held for nobody: a run keeps the pupil, so the money stays on its
// account (and on Debtors) on every device. Two ways it meets the delete:
// - a device that took the money before it learnt of the delete (its payment
//   not yet on the remote database) brings the pupil back before anything
//   moves: a revive entry is queued, the run withdraws the deletion record
//   (revivals.hpp) and the pupil travels again as a create;
// - a device about to send its delete of a pupil for whom the remote
//   database holds money it has not seen sends no delete: its pull brings the
//   pupil back with the money.
// A pupil deleted after every device saw its money (settled, then deleted)
// stays deleted. Each pupil kept is logged (status "kept") and named in the
// run's answer (`keptPupils`). Thread-safe per client.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "sync/engine/cycle_params.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/remote_deletions.hpp"

namespace oak {

inline constexpr std::string_view kPupilBroughtBack =
    "money was taken here for this pupil after another device deleted it: the pupil is brought back";
inline constexpr std::string_view kPupilNotDeleted =
    "money was taken for this pupil on another device: the pupil is not deleted";

// Queues a revival of each pupil of the school held here that `deleted`
// names while a till record here (the money a pupil's account reads) names
// it that the remote database does not hold; gives the pupils, each logged. Fails with the store's or the
// server's text.
Result<std::vector<KeptPupil>> revive_pupils_paid_here(RemoteClient& client, const CycleParams& params,
                                                       const DeletedIds& deleted);

// The pupil, logged, when the remote database holds a till record of the
// school for it that this device does not hold: its delete is not sent.
// Fails with the store's or the server's text.
Result<std::optional<KeptPupil>> keep_pupil_paid_elsewhere(RemoteClient& client, const CycleParams& params,
                                                           std::string_view student_id);

}  // namespace oak
