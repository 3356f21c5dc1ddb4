#pragma once
// Plain sockets for requests the game's client never makes: slow ones, a thousand at once, from a chosen
// loopback source address (all of 127.0.0.0/8 is this machine, so each is another "client address").
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cryptmoor::server::test {

struct RawAnswer {
  int status = 0;  // 0: no answer
  std::string body;
  std::string Error() const {
    auto envelope = nlohmann::json::parse(body, nullptr, false);
    return envelope.is_object() ? envelope.value("error", std::string("(no error)")) : std::string("(not JSON)");
  }
};

// A blocking connection from `source` to the port on 127.0.0.1; -1 when it cannot be made.
inline int ConnectFrom(const std::string& source, int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, source.c_str(), &local.sin_addr);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

inline std::string PostText(const std::string& operation, const std::string& body,
                            const std::vector<std::string>& headers = {}) {
  std::string text = "POST /Client/" + operation + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  for (const auto& header : headers) text += header + "\r\n";
  text += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  return text;
}

// Reads one answer: its status line and a body framed by Content-Length (or ended by the server closing).
inline RawAnswer ReadAnswer(int fd, std::chrono::milliseconds timeout) {
  std::string data;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::size_t headEnd = data.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      std::size_t at = data.find("Content-Length: ");
      if (at != std::string::npos && at < headEnd) {
        std::size_t length = std::stoul(data.substr(at + 16));
        if (data.size() >= headEnd + 4 + length) break;
      }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[4096];
    ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  RawAnswer answer;
  if (data.rfind("HTTP/1.1 ", 0) != 0) return answer;
  answer.status = std::stoi(data.substr(9, 3));
  std::size_t headEnd = data.find("\r\n\r\n");
  if (headEnd != std::string::npos) answer.body = data.substr(headEnd + 4);
  return answer;
}

inline bool SendAllBytes(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// One request on a fresh connection, answered or not within the timeout.
inline RawAnswer Exchange(const std::string& source, int port, const std::string& request,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  int fd = ConnectFrom(source, port);
  if (fd < 0) return {};
  RawAnswer answer = SendAllBytes(fd, request) ? ReadAnswer(fd, timeout) : RawAnswer{};
  close(fd);
  return answer;
}

// Every request at once, each on its own connection: all are connected and sent before any answer is
// read, so the server sees them together.
inline std::vector<RawAnswer> ExchangeAll(const std::string& source, int port,
                                          const std::vector<std::string>& requests,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  std::vector<int> fds;
  for (const auto& request : requests) {
    int fd = ConnectFrom(source, port);
    if (fd >= 0 && !SendAllBytes(fd, request)) {
      close(fd);
      fd = -1;
    }
    fds.push_back(fd);
  }
  std::vector<RawAnswer> answers;
  for (int fd : fds) {
    answers.push_back(fd >= 0 ? ReadAnswer(fd, timeout) : RawAnswer{});
    if (fd >= 0) close(fd);
  }
  return answers;
}

// A thousand connections on both ends need more descriptors than the usual soft limit of 1024.
inline void RaiseFileLimit(rlim_t wanted) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= wanted) return;
  limit.rlim_cur = std::min(wanted, limit.rlim_max);
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace cryptmoor::server::test
