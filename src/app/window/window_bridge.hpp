// The window's command bridge: the script message handler "oak" with a reply.
// A page calls window.webkit.messageHandlers.oak.postMessage({command, args})
// and its promise resolves with the reply text. Calls are taken only from our
// own view while its main frame shows our own pages (no frame can hold other
// content: see foreign_content.hpp); they run one at a time on the command
// worker. Main thread only.
#pragma once

#include <webkit2/webkit2.h>

namespace oak {

class CommandWorker;

class WindowBridge {
 public:
  // Registers the handler on `view`'s content manager; `view` must outlive it.
  explicit WindowBridge(WebKitWebView* view);
  WindowBridge(const WindowBridge&) = delete;
  WindowBridge& operator=(const WindowBridge&) = delete;

  // From here on calls reach the commands. `worker` must outlive the bridge.
  void attach(CommandWorker& worker) { worker_ = &worker; }

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer self);
  void take_call(JSCValue* value, WebKitScriptMessageReply* reply);

  WebKitWebView* view_;
  CommandWorker* worker_ = nullptr;
};

}  // namespace oak
