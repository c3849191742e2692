/*
 * Trims the heap through glibc's malloc_trim, keeping no spare top padding.
 */
#include "platform/free_memory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace oak {

void give_back_free_memory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace oak
