#include "server/BackendServer.h"

#include <httplib.h>
#include <sys/socket.h>
#include <spdlog/spdlog.h>

#include "server/ApiError.h"
#include "server/BackendService.h"

namespace cryptmoor::server {
namespace {

void Write(httplib::Response& response, const BackendService::Reply& reply) {
  response.status = reply.httpStatus;
  response.set_content(reply.body.dump(), "application/json");
}

void WriteError(httplib::Response& response, const ApiError& error) {
  Write(response, BackendService::ErrorReply(error.httpStatus, error.error, error.errorCode, error.what()));
}

}  // namespace

BackendServer::BackendServer(BackendService& serviceIn, ServerOptions optionsIn)
    : service(serviceIn), options(std::move(optionsIn)), http(std::make_unique<httplib::Server>()) {
  int threads = std::max(1, options.threads);
  http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http->set_payload_max_length(options.maxBodyBytes);
  http->set_read_timeout(10, 0);
  http->set_write_timeout(10, 0);
  http->set_keep_alive_timeout(5);
  http->set_keep_alive_max_count(1000);
  // Small request, small answer: waiting to coalesce packets only adds delayed-ACK stalls.
  http->set_tcp_nodelay(true);
  http->set_socket_options([this](socket_t socket) {
    httplib::default_socket_options(socket);
    listenSocket = socket;
  });

  http->Post(R"(/Client/([A-Za-z]{1,64}))", [this](const httplib::Request& request, httplib::Response& response) {
    std::string ticket = request.get_header_value("X-Authorization");
    std::string address = ClientAddress(request.remote_addr, request.get_header_value("X-Forwarded-For"));
    Write(response, service.Handle(request.matches[1], request.body, ticket, address));
  });

  // Whatever the library refuses on its own (an unknown path, a wrong method, an oversized body) still
  // answers in the service's envelope.
  http->set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        switch (response.status) {
          case 413: WriteError(response, ApiError::RequestTooLarge("The request is too large.")); break;
          case 404:
            WriteError(response, ApiError::ApiNotFound("There is no such operation; use POST /Client/<Operation>."));
            break;
          case 405:
            WriteError(response, ApiError(405, "InvalidRequest", 1000, "Operations are called with POST."));
            break;
          default: {
            int status = response.status;
            WriteError(response, ApiError(status, "InvalidRequest", 1000, "The request could not be read."));
          }
        }
        return httplib::Server::HandlerResponse::Handled;
      }));
  http->set_exception_handler(
      [](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
        try {
          if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
          spdlog::error("{} {} failed: {}", request.method, request.path, e.what());
        } catch (...) {
          spdlog::error("{} {} failed", request.method, request.path);
        }
        WriteError(response, ApiError::Internal());
      });
}

BackendServer::~BackendServer() {
  Stop();
}

int BackendServer::Bind(const std::string& host, int port) {
  int result = port == 0 ? http->bind_to_any_port(host) : (http->bind_to_port(host, port) ? port : -1);
  bound = result > 0;
  // The library listens with a backlog of a handful; a burst of players connecting at once (the daily
  // challenge opening at midnight) would then see dropped handshakes and second-long retries. Calling
  // listen again on the bound socket raises the backlog.
  if (bound && listenSocket >= 0) ::listen(listenSocket, SOMAXCONN);
  return result;
}

bool BackendServer::Serve() {
  return bound && http->listen_after_bind();
}

void BackendServer::Start() {
  if (!bound) return;
  finished = false;
  thread = std::thread([this] {
    http->listen_after_bind();
    finished = true;
  });
  // The socket already listens, so clients may connect at once; waiting for the accept loop only
  // makes sure a quick Stop() is not missed by a loop that has not begun.
  while (!http->is_running() && !finished) std::this_thread::yield();
}

void BackendServer::Stop() {
  http->stop();
  if (thread.joinable()) thread.join();
}

std::string BackendServer::ClientAddress(const std::string& peer, const std::string& forwardedFor) const {
  if (options.trustedProxy.empty() || peer != options.trustedProxy || forwardedFor.empty()) return peer;
  // The proxy appends the address it saw; earlier entries come from the client and prove nothing.
  std::size_t comma = forwardedFor.rfind(',');
  std::string last = comma == std::string::npos ? forwardedFor : forwardedFor.substr(comma + 1);
  last.erase(0, last.find_first_not_of(' '));
  last.erase(last.find_last_not_of(' ') + 1);
  return last.empty() ? peer : last;
}

}  // namespace cryptmoor::server
