#pragma once

#include <memory>
#include <string>
#include <thread>

#include "server/ServerOptions.h"

namespace cryptmoor::server {

class BackendService;
class HttpFront;
struct HttpRequest;
struct HttpResponse;

// Puts the service on HTTP: POST /Client/<Operation> with a JSON body. TLS belongs to a reverse proxy in
// front of it; plain HTTP here is meant for loopback or a private network behind that proxy.
class BackendServer {
 public:
  BackendServer(BackendService& service, ServerOptions options);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Binds and listens without serving yet. Port 0 picks a free port. Returns the bound port, or -1.
  int Bind(const std::string& host, int port);
  // Serves on the calling thread until Stop.
  bool Serve();
  // Serves on a thread of its own (for tests and tools).
  void Start();
  // From any thread.
  void Stop();

 private:
  HttpResponse Handle(const HttpRequest& request);

  BackendService& service;
  ServerOptions options;
  std::unique_ptr<HttpFront> front;
  std::thread thread;
  bool bound = false;
};

}  // namespace cryptmoor::server
