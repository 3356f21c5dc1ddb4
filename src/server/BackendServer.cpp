/*
 * Connects the HTTP front to the backend service. The front hands each request to Handle, which
 * turns the path into an operation name, checks the method, works out the client's address and
 * returns the service's reply as JSON. Bind has to succeed before Serve, which runs on the
 * caller's thread, or Start, which uses its own; Stop ends either.
 */
#include "server/BackendServer.h"

#include "server/ApiError.h"
#include "server/BackendService.h"
#include "server/ClientAddress.h"
#include "server/HttpFront.h"

namespace cryptmoor::server {
namespace {

const std::string OPERATION_PREFIX = "/Client/";

// The operation named by a path of the form /Client/<letters>, or empty.
std::string OperationOf(const std::string& path) {
  // A path shorter than the prefix compares unequal too, so the substr below stays in range.
  if (path.compare(0, OPERATION_PREFIX.size(), OPERATION_PREFIX) != 0) return {};
  std::string name = path.substr(OPERATION_PREFIX.size());
  if (name.empty() || name.size() > 64) return {};
  for (char c : name) {
    // "/Client/Login" gives "Login", while "/Client/Login2" and "/Client/Login/" give an empty
    // name, as digits and slashes are refused.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
  }
  return name;
}

std::string Envelope(const ApiError& error) {
  return BackendService::ErrorReply(error.httpStatus, error.error, error.errorCode, error.what()).body.dump();
}

// The front's own refusals, in the service's envelope.
std::string FrontError(int status, const std::string& message) {
  // 431 borrows the name and code of 413 but keeps its own status. For 500 the front's message is
  // dropped in favour of the fixed one.
  switch (status) {
    case 408: return Envelope(ApiError::RequestTimeout(message));
    case 413:
    case 431: return Envelope(ApiError(status, "RequestTooLarge", 1003, message));
    case 503: return Envelope(ApiError::ServerBusy(message));
    case 500: return Envelope(ApiError::Internal());
    default: return Envelope(ApiError(status, "InvalidRequest", 1000, message));
  }
}

HttpFrontOptions FrontOptions(const ServerOptions& options) {
  HttpFrontOptions front;
  // Zero or negative thread counts become 1; the limits below pass through unchanged.
  front.threads = std::max(1, options.threads);
  front.heavyThreads = std::max(1, options.hashThreads);
  front.heavyQueue = options.hashQueue;
  front.maxBodyBytes = options.maxBodyBytes;
  front.requestTimeoutMs = options.requestTimeoutMs;
  front.idleTimeoutMs = options.idleTimeoutMs;
  front.writeTimeoutMs = options.writeTimeoutMs;
  front.maxConnections = options.maxConnections;
  front.maxConnectionsPerAddress = options.maxConnectionsPerAddress;
  front.uncappedAddress = options.trustedProxy;
  return front;
}

}  // namespace

BackendServer::BackendServer(BackendService& serviceIn, ServerOptions optionsIn)
    : service(serviceIn), options(std::move(optionsIn)) {
  // Reads the member, since optionsIn has been moved from. The callbacks capture this and use the
  // service reference, so the service must outlive this object.
  front = std::make_unique<HttpFront>(
      FrontOptions(options), [this](const HttpRequest& request) { return Handle(request); },
      [this](const HttpRequest& request) { return service.IsCostly(OperationOf(request.path)); }, FrontError);
}

BackendServer::~BackendServer() {
  Stop();
}

HttpResponse BackendServer::Handle(const HttpRequest& request) {
  std::string operation = OperationOf(request.path);
  // Checked before the method, so an unknown path answers 404 even to a GET.
  if (operation.empty()) {
    return {404, Envelope(ApiError::ApiNotFound("There is no such operation; use POST /Client/<Operation>."))};
  }
  if (request.method != "POST")
    return {405, Envelope(ApiError(405, "InvalidRequest", 1000, "Operations are called with POST."))};
  std::string address = ClientAddress(request.peer, request.Header("x-forwarded-for"), options.trustedProxy);
  BackendService::Reply reply = service.Handle(operation, request.body, request.Header("x-authorization"), address);
  return {reply.httpStatus, reply.body.dump()};
}

int BackendServer::Bind(const std::string& host, int port) {
  int result = front->Bind(host, port);
  // A failed Bind also clears an earlier success, which keeps Serve and Start from running.
  bound = result > 0;
  return result;
}

bool BackendServer::Serve() {
  return bound && front->Run();
}

void BackendServer::Start() {
  // Assigning over a joinable thread would terminate the program, so a second Start does nothing
  // until Stop has joined the first.
  if (!bound || thread.joinable()) return;
  // The socket already listens, so clients may connect before the loop runs; they wait in the backlog.
  thread = std::thread([this] { front->Run(); });
}

void BackendServer::Stop() {
  // Stop the front before joining, or the join would wait for a loop nobody has told to end. The
  // destructor repeats this call.
  front->Stop();
  if (thread.joinable()) thread.join();
}

}  // namespace cryptmoor::server
