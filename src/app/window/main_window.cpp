/*
 * Builds the window and wires the view to its helpers: the page scheme, the bridge, the navigation
 * rules, the script dialogs and the downloads. The context comes first, since the view is created
 * on it and the scheme must be registered there before show() loads the start page. Closing the
 * window and destroying the object both end in on_destroy(), which clears window_ and stops a
 * running main loop.
 */
#include "app/window/main_window.hpp"

#include <iostream>

#include "app/window/foreign_content.hpp"
#include "app/window/page_scheme.hpp"
#include "app/window/script_dialogs.hpp"
#include "app/window/window_bridge.hpp"
#include "pages/page_content.hpp"

namespace oak {
namespace {

constexpr const char* kWindowTitle = "Starling Oak School";
constexpr int kRestoredWidth = 1280;
constexpr int kRestoredHeight = 800;

// The pages' own storage (local storage, session data) lives with the user's
// application data, apart from the data folder of the commands.
WebKitWebContext* new_web_context() {
  char* data_dir = g_build_filename(g_get_user_data_dir(), "co.starlingoak.school", "webview", nullptr);
  char* cache_dir = g_build_filename(g_get_user_cache_dir(), "co.starlingoak.school", "webview", nullptr);
  WebKitWebsiteDataManager* storage =
      webkit_website_data_manager_new("base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  g_free(data_dir);
  g_free(cache_dir);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(storage);
  // The context holds its own reference to the storage manager, so this one can go.
  g_object_unref(storage);
  // Everything the view shows is local; keep no web cache.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

// The product logo of the pages, when they carry one, is the window's icon.
void set_icon_from_pages(GtkWindow* window, const PageTable& pages) {
  const EmbeddedPage* logo = pages.find("/logo.png");
  // The icon is optional: when the logo is absent, cannot be decompressed or is not a readable
  // image, the window simply keeps its default icon.
  if (logo == nullptr) return;
  auto png = brotli_decompress(logo->compressed);
  if (!png) return;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png->data()), png->size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    // The pixbuf belongs to the loader. The window takes its own reference here, before the loader
    // is released below.
    gtk_window_set_icon(window, gdk_pixbuf_loader_get_pixbuf(loader));
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
}

}  // namespace

MainWindow::MainWindow(const PageTable& pages) : pages_(pages) {
  context_ = new_web_context();
  // The scheme handler keeps the address of what it is given, so it gets the member pages_, which
  // is declared before context_ and outlives it, and not a local object.
  register_page_scheme(context_, pages_);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The context and the content manager can only be set while the view is being constructed, hence
  // g_object_new with both properties.
  view_ = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content, nullptr));
  g_object_unref(content);
  // The bridge registers its message handler on the content manager given to the view just above,
  // so the view has to exist first.
  bridge_ = std::make_unique<WindowBridge>(view_);
  keep_view_on_own_pages(view_);
  title_script_dialogs(view_, kWindowTitle);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), nullptr);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(window_, "main");
  gtk_window_set_role(GTK_WINDOW(window_), "main");
  gtk_window_set_title(GTK_WINDOW(window_), kWindowTitle);
  gtk_window_set_default_size(GTK_WINDOW(window_), kRestoredWidth, kRestoredHeight);
  gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);
  gtk_window_maximize(GTK_WINDOW(window_));
  set_icon_from_pages(GTK_WINDOW(window_), pages);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  save_downloads_with_dialog(context_, GTK_WINDOW(window_));
}

MainWindow::~MainWindow() {
  // window_ is already null if the user closed the window, which prevents a second destroy.
  // Otherwise this call runs on_destroy() before it returns.
  if (window_ != nullptr) gtk_widget_destroy(window_);
  g_object_unref(context_);
}

void MainWindow::on_destroy(GtkWidget*, gpointer self) {
  static_cast<MainWindow*>(self)->window_ = nullptr;
  // gtk_main_quit() is valid only inside a running main loop; the level is 0 when the object is
  // destroyed before the loop starts or after it ends.
  if (gtk_main_level() > 0) gtk_main_quit();
}

void MainWindow::show() {
  gtk_widget_show_all(window_);
  webkit_web_view_load_uri(view_, kStartPageUri);
}

// Until this is called the bridge answers the pages' calls with a refusal.
void MainWindow::attach_commands(CommandWorker& worker) { bridge_->attach(worker); }

void MainWindow::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  // One line per loaded page, so scripts (and the window's smoke test) can
  // tell the window is up.
  std::cout << "Starling Oak School window is showing " << webkit_web_view_get_uri(view) << std::endl;
}

}  // namespace oak
