// Memory the process has freed, given back to the system. The heap keeps
// what a large piece of work freed (a parsed backup, the collections a
// restore rewrote) scattered between blocks still in use, so without this the
// process stays near its peak. Thread-safe.
#pragma once

namespace oak {

// Returns the heap's free pages to the system (glibc); nothing elsewhere.
void give_back_free_memory();

}  // namespace oak
