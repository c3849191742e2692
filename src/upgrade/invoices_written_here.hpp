// Whether another program wrote the invoices since this build last did: a
// device of the previous release may run the folder between two starts of
// this one, and the invoices it writes carry its figures, not this build's
// rule's. Each time this build puts the invoices file in place it notes the
// file's content stamp (platform/file_stamp.hpp) in a marker beside the
// store, "invoices-written-here"; so does the check once it found the file
// as this build keeps it. A start that finds the file as the marker says
// reads nothing more. Thread-safe.
#pragma once

#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// From now on every write of the invoices file by this process notes its
// stamp in the marker of its folder. Once per process is enough.
void note_invoices_written_here();

// refigure_invoices_others_wrote(), when the invoices file is not the one
// the marker names (or there is no marker): then the file is marked as this
// build keeps it, unless it changed meanwhile. Fails with the store's text
// (nothing marked: the next start checks again).
Status refigure_invoices_when_others_wrote(const AppState& app);

}  // namespace oak
