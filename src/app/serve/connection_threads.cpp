/*
 * Starts a thread for a new connection or queues it at the cap; a thread done with one connection
 * takes the next from the queue. Ended threads leave their ids for the next enqueue or the
 * shutdown to join.
 */
#include "app/serve/connection_threads.hpp"

namespace oak {

void ConnectionThreads::enqueue(std::function<void()> connection) {
  std::lock_guard lock(mutex_);
  join_finished();
  if (running_ >= max_threads_) {
    waiting_.push_back(std::move(connection));
    return;
  }
  ++running_;
  std::thread thread([this, first = std::move(connection)]() mutable { run(std::move(first)); });
  // Read before the move, which leaves the local thread without its id.
  const std::thread::id id = thread.get_id();
  threads_.emplace(id, std::move(thread));
}

void ConnectionThreads::run(std::function<void()> connection) {
  for (;;) {
    connection();
    // Held from the queue check to the decrement, so enqueue cannot queue behind a thread already
    // leaving.
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
      --running_;
      finished_.push_back(std::this_thread::get_id());
      all_ended_.notify_all();
      return;
    }
    connection = std::move(waiting_.front());
    waiting_.pop_front();
  }
}

void ConnectionThreads::join_finished() {
  for (const std::thread::id& id : finished_) {
    auto found = threads_.find(id);
    if (found == threads_.end()) continue;
    found->second.join();  // the thread has only to return
    threads_.erase(found);
  }
  finished_.clear();
}

void ConnectionThreads::shutdown() {
  std::unique_lock lock(mutex_);
  all_ended_.wait(lock, [this] { return running_ == 0; });
  join_finished();
}

}  // namespace oak
