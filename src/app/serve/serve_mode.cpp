#include <iostream>

#include "app/modes.hpp"

namespace oak {

int run_serve(const std::vector<std::string>&) {
  std::cerr << "serve: not available in this build" << std::endl;
  return 1;
}

}  // namespace oak
