/*
 * Answers requests on the window's scheme from the decoded pages. The path selects a page, whose
 * bytes are streamed to WebKit without a copy, together with its content type and the security
 * headers. The handler receives the DecodedPages registered with the context, and the same start
 * address that the window loads serves as the prefix test for own pages.
 */
#include "app/window/page_scheme.hpp"

#include <cstring>
#include <memory>
#include <string>

#include "pages/page_content.hpp"
#include "pages/page_policy.hpp"

namespace oak {
namespace {

// Called by GLib when the last reference to the bytes goes; it drops only this request's share of
// the page body.
void release_kept_bytes(gpointer kept) { delete static_cast<std::shared_ptr<const std::string>*>(kept); }

void answer_page_request(WebKitURISchemeRequest* request, gpointer user_data) {
  auto& pages = *static_cast<DecodedPages*>(user_data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto page = read_page_for_request(pages, path ? path : "/");
  if (!page) {
    // An unknown path fails the load with the reader's error text; no response object is made.
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, page.error().c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }

  // The view reads the kept bytes themselves; they are decompressed once.
  const gsize size = page->body->size();
  // A heap copy of the shared_ptr keeps the body alive while WebKit reads the stream, which may be
  // long after this function has returned.
  auto* kept = new std::shared_ptr<const std::string>(page->body);
  GBytes* bytes = g_bytes_new_with_free_func((*kept)->data(), size, release_kept_bytes, kept);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);

  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  // The response wants the bare type: "text/html; charset=utf-8" becomes "text/html". Without a
  // semicolon, find() gives npos and the whole text is kept. The header below carries the full
  // value.
  const std::string content_type(page->content_type.substr(0, page->content_type.find(';')));
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", std::string(page->content_type).c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", std::string(kPageContentSecurityPolicy).c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace

bool is_own_page_uri(const char* uri) {
  return uri != nullptr && std::strncmp(uri, kStartPageUri, std::strlen(kStartPageUri)) == 0;
}

void register_page_scheme(WebKitWebContext* context, DecodedPages& pages) {
  // The null destroy function means the context never frees the pages; they stay the caller's.
  webkit_web_context_register_uri_scheme(context, kPageScheme, answer_page_request, &pages, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kPageScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPageScheme);
}

}  // namespace oak
