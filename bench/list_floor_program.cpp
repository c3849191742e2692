// The floor of a whole process: `oak_bench_list_floor FILE LABEL ORG
// [--read FILE LABEL]... [--write FILE LABEL]...` is a program of its own,
// started and read through a pipe as `invoke` is, that does the work no
// program over the file format can skip, the plainest way: each file read,
// its Base64 decoded and AES-GCM decrypted in place, its documents indexed;
// the answer of ORG's documents of the first file written to standard output
// (none when ORG is "-"); and for each file after `--write`, one document
// added to its text, which is sealed and written durably beside it (a
// temporary flushed and renamed, the folder flushed). So the figure's floor
// pays what any process pays (its start, the faults of fresh memory, the
// pipe) and the ratio shows only what the program adds.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/floors.hpp"

namespace {

constexpr std::string_view kFields[] = {"orgId", "companyId"};

bool write_out(std::string_view rest) {
  while (!rest.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (n <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The answer of `org`'s documents of the first file.
bool answer(const char* file, const char* label, std::string_view org) {
  bool written = false;
  oak::bench::decrypt_collection_file(file, label, [&](std::string_view plaintext) {
    auto index = oak::index_json_array(plaintext, kFields);
    if (!index) std::abort();
    if (org == "-") {
      written = write_out("{}\n");
      return;
    }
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
    written = write_out(answer);
  });
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (argc - 4) % 3 != 0) return 2;
  for (int arg = 4; arg < argc; arg += 3) {
    const std::string_view mode = argv[arg];
    const std::filesystem::path path = argv[arg + 1];
    if (mode == "--read") {
      oak::bench::decrypt_collection_file(path, argv[arg + 2], [](std::string_view plaintext) {
        if (!oak::index_json_array(plaintext, kFields)) std::abort();
      });
    } else if (mode == "--write") {
      oak::bench::WriteFloorBuffers buffers;
      const oak::json::value document = oak::json::object{{"_id", "floor"}, {"orgId", "floor"}};
      oak::bench::index_write_floor(path, argv[arg + 2], document, buffers);
    } else {
      return 2;
    }
  }
  return answer(argv[1], argv[2], argv[3]) ? 0 : 1;
}
