#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cryptmoor::server {

struct HttpRequest {
  std::string method;
  std::string path;                                          // the target without its query
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;
  std::string peer;  // the address of the connection's other end

  // The first header of that (lower-case) name, or empty.
  std::string Header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::string body;  // sent as application/json
};

struct HttpFrontOptions {
  // Threads that run cheap requests, and threads (with a queue of their own) for costly ones.
  int threads = 32;
  int heavyThreads = 3;
  std::size_t queue = 4096;
  std::size_t heavyQueue = 64;
  std::size_t maxHeadBytes = 8 * 1024;
  std::size_t maxBodyBytes = 16 * 1024;
  // Head and body of one request must arrive within this, counted from the connection's opening or from
  // the request's first byte on a kept-alive connection.
  int requestTimeoutMs = 5000;
  // A kept-alive connection may wait this long for its next request.
  int idleTimeoutMs = 5000;
  int writeTimeoutMs = 5000;
  int maxConnections = 1024;
  int maxConnectionsPerAddress = 32;
  int maxRequestsPerConnection = 1000;
  // Connections from this address (the trusted reverse proxy) are not capped per address.
  std::string uncappedAddress;
};

// The server's network front: one thread watches every connection (epoll) and reads each request whole,
// head and body, under a total deadline and a size cap, before a worker sees it. A slow or stalled client
// therefore costs a buffer, never a thread. Workers run the handler and hand the answer back to the front,
// which writes it without blocking. Costly requests (password hashing) run in a lane of their own with a
// bounded queue, so they can neither starve cheap requests nor pile up without limit.
class HttpFront {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;
  // True for a request that belongs in the costly lane.
  using Classifier = std::function<bool(const HttpRequest&)>;
  // The body of an answer the front gives on its own (malformed, too slow, too large, busy).
  using ErrorBody = std::function<std::string(int status, const std::string& message)>;

  HttpFront(HttpFrontOptions options, Handler handler, Classifier classifier, ErrorBody errorBody);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds and listens; port 0 picks a free port. Answers the bound port, or -1.
  int Bind(const std::string& host, int port);
  // Serves on the calling thread until Stop. False when not bound.
  bool Run();
  // From any thread; Run returns soon after. Requests being handled finish; queued ones are dropped.
  void Stop();

 private:
  struct Loop;
  std::unique_ptr<Loop> loop;
};

}  // namespace cryptmoor::server
