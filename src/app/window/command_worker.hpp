// Runs the window's bridge calls one at a time on a thread of their own, so a
// long command (a synchronisation run) never freezes the window. Each reply
// is handed back on the GTK main thread. submit() is called on the main
// thread; destruction waits for the command in progress and drops the rest.
// A call that waits outside the dispatcher's lane (a synchronisation run, a
// connection test) runs on a thread of its own, so the calls that watch or
// cancel it are not queued behind it; destruction waits for those too.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/bridge/bridge_message.hpp"
#include "lib/dispatcher.hpp"

namespace oak {

class CommandWorker {
 public:
  // Called on the GTK main thread with the command's reply.
  using Completion = std::function<void(const CommandReply&)>;

  explicit CommandWorker(Dispatcher& dispatcher);
  ~CommandWorker();
  CommandWorker(const CommandWorker&) = delete;
  CommandWorker& operator=(const CommandWorker&) = delete;

  void submit(BridgeCall call, Completion done);

 private:
  struct Job {
    BridgeCall call;
    Completion done;
  };
  void run_jobs();

  Dispatcher& dispatcher_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;   // guarded by mutex_
  bool stopping_ = false;  // guarded by mutex_
  struct SideCall {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  // Joins the side calls that have finished; mutex_ held.
  void join_finished_side_calls();
  std::vector<SideCall> side_calls_;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace oak
