/*
 * Turns a request path into a servable page: the resolver picks the table entry, DecodedPages
 * supplies its plain bytes, and the content type comes from the entry's own path, not the
 * requested one. Decompressed bodies are shared by pointer between the cache and its callers.
 */
#include "pages/page_content.hpp"

#include <brotli/decode.h>

#include <memory>

#include "pages/content_type.hpp"
#include "pages/page_resolver.hpp"

namespace oak {

Result<std::string> brotli_decompress(std::span<const unsigned char> compressed) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) return fail("corrupt embedded page: out of memory");

  std::string out;
  const uint8_t* next_in = compressed.data();
  size_t available_in = compressed.size();
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  // A stream cut short ends the loop with "needs more input", which the check below turns into a
  // failure.
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    const size_t chunk = 64 * 1024;
    const size_t used = out.size();
    out.resize(used + chunk);
    uint8_t* next_out = reinterpret_cast<uint8_t*>(out.data()) + used;
    size_t available_out = chunk;
    result = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    // Cuts the chunk back to what the decoder wrote, so the next round appends without a gap.
    out.resize(used + chunk - available_out);
  }
  // Bytes left after a complete stream are refused too.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0) return fail("corrupt embedded page");
  return out;
}

Result<std::shared_ptr<const std::string>> DecodedPages::bytes_of(const EmbeddedPage& page) {
  // Held during decompression, so requests for other pages wait as well.
  std::lock_guard lock(mutex_);
  // The key is the entry's address: pass the table's own element, not a copy. After a failure the
  // slot stays null, which makes the next call retry.
  auto& kept = decoded_[&page];
  if (!kept) {
    OAK_ASSIGN_OR_RETURN(std::string bytes, brotli_decompress(page.compressed));
    kept = std::make_shared<const std::string>(std::move(bytes));
  }
  return kept;
}

Result<ServedPage> read_page_for_request(DecodedPages& pages, std::string_view request_path) {
  const EmbeddedPage* page = resolve_page(pages.table(), request_path);
  if (page == nullptr) return fail("no start page embedded");
  OAK_ASSIGN_OR_RETURN(auto body, pages.bytes_of(*page));
  return ServedPage{page, content_type_for(page->path), std::move(body)};
}

}  // namespace oak
