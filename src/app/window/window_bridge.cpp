/*
 * Carries calls from page script to the command worker and the answers back. A message is checked
 * for its page, for an attached worker and for its form, in that order, and a failure at any step
 * is answered at once with a refusal text. An accepted call is submitted, and its reply is sent
 * later from the completion.
 */
#include "app/window/window_bridge.hpp"

#include <string>

#include "app/bridge/bridge_message.hpp"
#include "app/window/command_worker.hpp"
#include "app/window/page_scheme.hpp"

namespace oak {
namespace {

constexpr const char* kHandlerName = "oak";

void send_reply(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& text) {
  JSCValue* value = jsc_value_new_string(context, text.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

}  // namespace

WindowBridge::WindowBridge(WebKitWebView* view) : view_(view) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName, nullptr);
  // The part after "::" has to equal kHandlerName, or the messages never reach on_message().
  g_signal_connect(manager, "script-message-with-reply-received::oak", G_CALLBACK(on_message), this);
}

gboolean WindowBridge::on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                  gpointer self) {
  static_cast<WindowBridge*>(self)->take_call(value, reply);
  // TRUE tells WebKit the message is taken, so the reply may come after this returns.
  return TRUE;
}

void WindowBridge::take_call(JSCValue* value, WebKitScriptMessageReply* reply) {
  JSCContext* context = jsc_value_get_context(value);
  if (!is_own_page_uri(webkit_web_view_get_uri(view_))) {
    return send_reply(reply, context, bridge_refusal_text("Calls are accepted only from the application's own pages"));
  }
  if (worker_ == nullptr) {
    return send_reply(reply, context, bridge_refusal_text("The application is still starting"));
  }

  char* json_text = jsc_value_to_json(value, 0);
  // A value with no JSON form is parsed as empty text.
  auto call = parse_bridge_call(json_text ? json_text : "");
  g_free(json_text);
  if (!call) return send_reply(reply, context, bridge_refusal_text(call.error()));

  // The reply and its script context stay alive until the worker answers.
  webkit_script_message_reply_ref(reply);
  g_object_ref(context);
  // The completion runs on the main thread, where the reply and script context may be used, and
  // releases both references taken above.
  worker_->submit(std::move(call).value(), [reply, context](const CommandReply& outcome) {
    send_reply(reply, context, bridge_reply_text(outcome));
    g_object_unref(context);
    webkit_script_message_reply_unref(reply);
  });
}

}  // namespace oak
