#include <iostream>

#include "app/modes.hpp"

namespace oak {

bool window_available() { return false; }

int run_window() {
  std::cerr << "window: not available in this build" << std::endl;
  return 1;
}

}  // namespace oak
