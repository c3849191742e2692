/*
 * Checks how a request path turns into an embedded page with its bytes and content type. The
 * lookup works on a bare page table and gives an entry or null, while reading for a request goes
 * through a wrapper around the same table that keeps the decompressed bodies. Most lookups share
 * one fixed set of pages, and a second table without a start page covers the failure. The API
 * check, the Brotli decompression and the content types are also tested on their own.
 */
#include "pages/page_resolver.hpp"

#include <gtest/gtest.h>

#include "pages/content_type.hpp"
#include "pages/page_content.hpp"
#include "support/fake_page_table.hpp"

namespace oak {
namespace {

// The table is built on first use and lives until the program ends, so entries found in it stay
// valid across tests. It includes 404 pages to show that unknown paths do not fall back to them.
const testing::FakePageTable& site() {
  static const testing::FakePageTable pages({
      {"/index.html", "start page"},
      {"/index.txt", "start payload"},
      {"/404.html", "not found page"},
      {"/404/index.html", "not found route"},
      {"/dashboard/index.html", "dashboard page"},
      {"/dashboard/index.txt", "dashboard payload"},
      {"/about.html", "about page"},
      {"/docs/users/index.html", "user docs"},
      {"/caf\xC3\xA9.html", "cafe page"},
      {"/\xEF\xBF\xBD.html", "replacement page"},
      {"/a b.txt", "spaced file"},
  });
  return pages;
}

struct ResolveCase {
  const char* request;
  const char* served;
};

TEST(ResolvePage, ServesTheFirstMatchInLookupOrderAndTheStartPageOtherwise) {
  // Decoding comes before the lookup, so %2F separates folders like a plain slash, and so does a
  // backslash. For "/about/" the trailing slash goes and ".html" is tried. "/dashboard//" still
  // ends in a slash after one is removed, matches nothing and gets the start page.
  const ResolveCase cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.txt", "/index.txt"},
      {"/dashboard", "/dashboard/index.html"},
      {"/dashboard/", "/dashboard/index.html"},
      {"/dashboard/index.txt", "/dashboard/index.txt"},
      {"/%64ashboard", "/dashboard/index.html"},
      {"/about", "/about.html"},
      {"/about/", "/about.html"},
      {"/docs/users", "/docs/users/index.html"},
      {"/docs%2Fusers", "/docs/users/index.html"},
      {"/docs\\users", "/docs/users/index.html"},
      {"/caf%C3%A9", "/caf\xC3\xA9.html"},
      {"/a%20b.txt", "/a b.txt"},
      // Invalid UTF-8 after decoding becomes U+FFFD.
      {"/%FF", "/\xEF\xBF\xBD.html"},
      // Case matters, and unknown paths get the start page, never the 404 page.
      {"/Dashboard", "/index.html"},
      {"/no/such/page", "/index.html"},
      {"/404", "/404.html"},  // name + ".html" comes before name + "/index.html"
      {"/404.html", "/404.html"},
      // Only one trailing slash is removed.
      {"/dashboard//", "/index.html"},
      // A lone or broken escape is kept as it is.
      {"/%", "/index.html"},
      {"/%6", "/index.html"},
  };
  for (const auto& c : cases) {
    const EmbeddedPage* page = resolve_page(site().table(), c.request);
    // Stops the test on null, because the next line reads through the pointer.
    ASSERT_NE(page, nullptr) << c.request;
    EXPECT_EQ(page->path, c.served) << "request " << c.request;
  }
}

TEST(ResolvePage, FailsOnlyWithoutAStartPage) {
  const testing::FakePageTable pages({{std::string("/about.html"), std::string("about")}});
  // A page that matches directly is served without a start page; only the fallback needs one.
  EXPECT_NE(resolve_page(pages.table(), "/about"), nullptr);
  EXPECT_EQ(resolve_page(pages.table(), "/"), nullptr);
  DecodedPages decoded(pages.table());
  auto served = read_page_for_request(decoded, "/missing");
  ASSERT_FALSE(served);
  EXPECT_EQ(served.error(), "no start page embedded");
}

TEST(ReadPageForRequest, DecompressesTheFileOnceWithItsContentType) {
  DecodedPages decoded(site().table());
  auto served = read_page_for_request(decoded, "/dashboard/");
  ASSERT_TRUE(served) << served.error();
  EXPECT_EQ(served->page->path, "/dashboard/index.html");
  EXPECT_EQ(*served->body, "dashboard page");
  EXPECT_EQ(served->content_type, "text/html; charset=utf-8");

  // The next request of the same file gets the kept bytes, not a new copy.
  auto again = read_page_for_request(decoded, "/dashboard/index.html");
  ASSERT_TRUE(again);
  // Compares addresses, not text, since a second decompression would give equal text. Both results
  // are still held, so the address cannot have been reused.
  EXPECT_EQ(again->body.get(), served->body.get());
}

TEST(IsApiPath, ComparesTheDecodedPath) {
  for (const char* path : {"/api/x", "/api/", "/%61pi/x", "/%61%70%69/", "/api%2Fx"}) EXPECT_TRUE(is_api_path(path)) << path;
  // Decoding happens once: "/%2561pi/x" becomes "/%61pi/x" and not "/api/x". "/api" alone lacks
  // the slash that ends the prefix.
  for (const char* path : {"/api", "/apix/y", "/x/api/", "/%2561pi/x", "/"}) EXPECT_FALSE(is_api_path(path)) << path;
}

TEST(BrotliDecompress, RoundTripsLargeContentAndRejectsCorruptBytes) {
  std::string large;
  // The largest product, 199999 * 7919 = 1583792081, still fits in a 32-bit int.
  for (int i = 0; i < 200000; ++i) large += std::to_string(i * 7919 % 104729);
  const std::string packed = testing::FakePageTable::compress(large);
  // The span only points into the string. A temporary argument lives until the end of the full
  // expression, which covers the call.
  auto bytes = [](const std::string& s) {
    return std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(s.data()), s.size());
  };
  auto unpacked = brotli_decompress(bytes(packed));
  ASSERT_TRUE(unpacked);
  EXPECT_EQ(*unpacked, large);

  // Half a stream must fail, rather than give the part that could be unpacked.
  EXPECT_FALSE(brotli_decompress(bytes(packed.substr(0, packed.size() / 2))));
  EXPECT_FALSE(brotli_decompress(bytes("not brotli at all")));
}

TEST(ContentType, FollowsTheExtension) {
  // The extension ignores case and is taken from the last path segment, so the dot in
  // "/v1.2/readme" does not count. Without an extension the type is application/octet-stream.
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/app-1a2b.js", "text/javascript; charset=utf-8"},
      {"/assets/app.CSS", "text/css; charset=utf-8"},
      {"/index.txt", "text/plain; charset=utf-8"},
      {"/fonts/inter.woff2", "font/woff2"},
      {"/logo.png", "image/png"},
      {"/icon.svg", "image/svg+xml"},
      {"/favicon.ico", "image/x-icon"},
      {"/data.json", "application/json"},
      {"/LICENSE", "application/octet-stream"},
      {"/v1.2/readme", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

}  // namespace
}  // namespace oak
