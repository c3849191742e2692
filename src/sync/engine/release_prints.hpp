// Which copies of a record an older release wrote, so devices of two
// releases settle on one copy. The previous release orders two copies by
// their time first (`updatedAt`, else `createdAt`) and never raises
// `version`; this one orders them by `version` first. Where the two rules
// disagree about a pair, this build judges it by the older rule when either
// copy is an older release's: so both releases keep the same copy and no
// record is written back and forth on every run.
//
// Every copy this build sends to the remote database carries its print,
// `syncPrint`: "<version>:<16 hex digits>", a digest of its content (members
// in key order, `lastSyncedAt` included, `syncStatus` and the print aside).
// A copy is an older release's when its content no longer matches its print
// and its version was not raised past the print's (only this release raises
// versions, on every local change); or, without a print, when it was synced
// (`lastSyncedAt`) at version 0. An older release keeps a print it does not
// know, but every copy it writes gets its own `lastSyncedAt`, so the print
// no longer matches. Thread-safe: pure functions.
#pragma once

#include "json/json.hpp"

namespace oak {

// Whether an older release last wrote `copy` (see above).
bool older_release_copy(const json::value& copy);

// Sets `copy`'s print for its content now; leaves an older release's copy
// (judged before the caller changed its synchronisation marks: `was_older`)
// as it is, so it stays one.
void seal_copy(json::value& copy, bool was_older);

}  // namespace oak
