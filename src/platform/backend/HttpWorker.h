#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend/BackendSettings.h"

namespace cryptmoor::platform {

struct HttpPost {
  std::string url;
  std::string body;
  std::string sessionTicket;  // empty: no X-Authorization header
};

struct HttpAnswer {
  long status = 0;
  std::string body;
  std::string transportError;  // set when no complete answer arrived
};

// One background thread that performs JSON POSTs with libcurl, one after the other, over a kept-alive
// connection. `done` runs on the worker thread; the owner decides how the answer reaches the game.
class HttpWorker {
 public:
  explicit HttpWorker(BackendSettings settings);
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Submit(HttpPost post, std::function<void(HttpAnswer)> done);

 private:
  struct Job {
    HttpPost post;
    std::function<void(HttpAnswer)> done;
  };

  void Run();
  HttpAnswer Perform(void* curl, const HttpPost& post);

  BackendSettings settings;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::atomic<bool> stopping{false};
  std::thread thread;
};

}  // namespace cryptmoor::platform
