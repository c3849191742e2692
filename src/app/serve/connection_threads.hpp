// How `serve` runs its connections: each open connection on a thread of its
// own, up to a cap, so connections that are idle or send their request slowly
// hold only their own thread and never keep the page's other requests
// waiting (a fixed pool of a few threads is used up by a few such clients).
// Past the cap new connections wait for a free thread. Thread-safe.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace oak {

class ConnectionThreads : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(std::size_t max_threads) : max_threads_(max_threads) {}
  ~ConnectionThreads() override { shutdown(); }
  ConnectionThreads(const ConnectionThreads&) = delete;
  ConnectionThreads& operator=(const ConnectionThreads&) = delete;

  void enqueue(std::function<void()> connection) override;

  // Waits until every connection taken has ended.
  void shutdown() override;

 private:
  void run(std::function<void()> connection);
  void join_finished();  // with mutex_ held

  const std::size_t max_threads_;
  std::mutex mutex_;
  std::condition_variable all_ended_;
  std::deque<std::function<void()>> waiting_;      // guarded by mutex_
  std::map<std::thread::id, std::thread> threads_;  // guarded by mutex_
  std::vector<std::thread::id> finished_;          // guarded by mutex_; threads done but not joined
  std::size_t running_ = 0;                        // guarded by mutex_
};

}  // namespace oak
