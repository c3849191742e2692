// The one window "main": a GTK window holding the web view that shows the
// embedded pages on our own scheme. Opens maximized, 1280 by 800 when
// restored, freely resizable. Closing it ends the GTK main loop; destroying
// the object closes the window.
// Main thread only.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "pages/page_content.hpp"
#include "pages/page_table.hpp"

namespace oak {

class CommandWorker;
class WindowBridge;

class MainWindow {
 public:
  // `pages` must outlive the window.
  explicit MainWindow(const PageTable& pages);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Shows the window and starts loading the start page.
  void show();

  // Lets the pages' calls through to the commands (after the set-up step).
  void attach_commands(CommandWorker& worker);

  WebKitWebView* view() const { return view_; }

 private:
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer);
  static void on_destroy(GtkWidget*, gpointer self);

  DecodedPages pages_;  // outlives context_
  WebKitWebContext* context_ = nullptr;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::unique_ptr<WindowBridge> bridge_;
};

}  // namespace oak
