// The collection indexer against the full parse, for libFuzzer: any input the
// indexer vouches for must read the same through the full parse
// (tests/json/array_index_check.hpp). Built with -DOAK_BUILD_FUZZ=ON; with
// clang it is a libFuzzer target, with another compiler a program that runs
// the files named on its command line (a corpus) once each.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "json/array_index_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto check =
      oak::testing::check_index_against_full_parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!check.broken.empty()) {
    std::fprintf(stderr, "%s\n", check.broken.c_str());
    std::abort();
  }
  return 0;
}

#ifndef OAK_LIBFUZZER
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string input = text.str();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
  return 0;
}
#endif
