/*
 * Each submitted call becomes one dispatch on a background thread and one reply posted to the GTK
 * main loop. Ordinary calls queue and run in order on a single thread, while calls the dispatcher
 * marks as waiting outside its lane get a thread each. The mutex covers the queue, the list of
 * side threads and the stop flag, but is not held during a dispatch, so submit() need not wait for
 * a running command.
 */
#include "app/window/command_worker.hpp"

#include <glib.h>

#include <memory>

namespace oak {
namespace {

struct FinishedCall {
  CommandWorker::Completion done;
  CommandReply reply;
};

// Runs once per finished call: the unique_ptr frees the heap record after the completion returns,
// and G_SOURCE_REMOVE takes the idle source away.
gboolean deliver_on_main_thread(gpointer data) {
  std::unique_ptr<FinishedCall> finished(static_cast<FinishedCall*>(data));
  finished->done(finished->reply);
  return G_SOURCE_REMOVE;
}

}  // namespace

// thread_ is the last member declared, so the mutex, the queue and the flag exist before
// run_jobs() first touches them.
CommandWorker::CommandWorker(Dispatcher& dispatcher) : dispatcher_(dispatcher), thread_([this] { run_jobs(); }) {}

CommandWorker::~CommandWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_one();
  thread_.join();
  std::vector<SideCall> side;
  {
    std::lock_guard lock(mutex_);
    side.swap(side_calls_);
  }
  for (SideCall& call : side) call.thread.join();
}

void CommandWorker::submit(BridgeCall call, Completion done) {
  if (dispatcher_.waits_outside_lane(call.command)) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    join_finished_side_calls();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, finished, call = std::move(call), done = std::move(done)]() mutable {
      CommandReply reply = dispatcher_.dispatch(call.command, call.args);
      drop_call_arguments(call);
      g_idle_add(deliver_on_main_thread, new FinishedCall{std::move(done), std::move(reply)});
      // Set last, so a join after seeing true waits only for the thread to exit and not for the
      // command.
      finished->store(true);
    });
    side_calls_.push_back({std::move(thread), std::move(finished)});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(call), std::move(done)});
  }
  wake_.notify_one();
}

void CommandWorker::join_finished_side_calls() {
  for (auto it = side_calls_.begin(); it != side_calls_.end();) {
    if (it->finished->load()) {
      it->thread.join();
      it = side_calls_.erase(it);
    } else {
      ++it;
    }
  }
}

void CommandWorker::run_jobs() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    CommandReply reply = dispatcher_.dispatch(job.call.command, job.call.args);
    drop_call_arguments(job.call);
    g_idle_add(deliver_on_main_thread, new FinishedCall{std::move(job.done), std::move(reply)});
  }
}

}  // namespace oak
