// The floor of a whole-process list: `oak_bench_list_floor FILE LABEL ORG`
// is a program of its own, started and read through a pipe as `invoke` is,
// that does the work no lister of the file format can skip, the plainest
// way: the file read, its Base64 decoded and AES-GCM decrypted in place, its
// documents indexed, and the answer of ORG's documents written to standard
// output. So the figure's floor pays what any process pays (its start, the
// faults of fresh memory, the pipe) and the ratio shows only what the
// program adds.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/floors.hpp"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string_view org = argv[3];
  int written_all = 1;
  oak::bench::decrypt_collection_file(argv[1], argv[2], [&](std::string_view plaintext) {
    constexpr std::string_view kFields[] = {"orgId", "companyId"};
    auto index = oak::index_json_array(plaintext, kFields);
    if (!index) std::abort();
    std::string answer;
    answer.reserve(plaintext.size() + 64);
    answer += R"({"success":true,"data":[)";
    bool first = true;
    for (std::size_t i = 0; i < index->elements.size(); ++i) {
      if (index->member(plaintext, i, 0).text != org) continue;
      if (!first) answer += ',';
      first = false;
      answer.append(plaintext.substr(index->elements[i].begin, index->elements[i].size));
    }
    answer += "]}\n";
    for (std::string_view rest = answer; !rest.empty();) {
      const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
      if (n <= 0) return;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    written_all = 0;
  });
  return written_all;
}
