/*
 * Speaks HTTP/1.x on sockets: one thread runs an epoll loop that owns the connections and their
 * timers, while two pools of threads run the handler. A connection moves from Reading through
 * Handling and Writing to Waiting, and then round again or to its close. A worker touches no
 * connection; it leaves the serialized answer in a locked list and wakes the loop through an
 * eventfd. Connections go by ids that are not reused, so an answer for one that has gone is simply
 * dropped. Bind has to succeed before Run.
 */
#include "server/HttpFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include <spdlog/spdlog.h>

#include "server/ClientAddress.h"

namespace cryptmoor::server {
namespace {

using Clock = std::chrono::steady_clock;

// These two ids share the epoll data field with the connection ids, which is why nextId starts at
// 2.
constexpr uint64_t LISTEN_ID = 0;
constexpr uint64_t WAKE_ID = 1;
constexpr std::size_t MAX_HEADERS = 100;

// A status without a case still goes out with its number, under the phrase "Unknown".
const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
  }
}

// Content-Length is what marks the end of an answer on a connection that stays open, so it is
// taken from the body itself. The extra 160 bytes leave room for the head without growing the
// string.
std::string Serialize(const HttpResponse& response, bool keepAlive) {
  std::string out;
  out.reserve(response.body.size() + 160);
  out += "HTTP/1.1 ";
  out += std::to_string(response.status);
  out += ' ';
  out += Reason(response.status);
  out += "\r\nContent-Type: application/json\r\nContent-Length: ";
  out += std::to_string(response.body.size());
  out += keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
  out += response.body;
  return out;
}

bool IsTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Compares whole list items, so "closed" does not match "close". The list must already be in lower
// case. An empty list holds one empty item and matches nothing.
bool HasToken(const std::string& lowerList, std::string_view token) {
  std::size_t start = 0;
  while (start <= lowerList.size()) {
    std::size_t comma = lowerList.find(',', start);
    std::string_view item(lowerList.data() + start, (comma == std::string::npos ? lowerList.size() : comma) - start);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    if (item == token) return true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return false;
}

// What one request head says, including how to frame the body and what to do with the connection
// afterwards. Parse adds the body and the peer once the whole request is there.
struct Head {
  HttpRequest request;
  std::size_t contentLength = 0;
  bool keepAlive = true;
  bool expectContinue = false;
};

// A refusal of the front's own: the status and what the client did wrong.
struct Refusal {
  // 0 means the head was accepted.
  int status = 0;
  std::string message;
};

// Reads the request line and headers, strictly: one request must mean the same to us and to any proxy
// in front, so anything ambiguous (folded lines, conflicting lengths, a transfer coding) is refused.
Refusal ParseHead(std::string_view text, Head& head) {
  // Parse passes the text up to and including the CRLF of the last line, so this search always
  // succeeds and lineEnd + 2 below stays in range.
  auto lineEnd = text.find("\r\n");
  std::string_view line = text.substr(0, lineEnd);
  std::size_t firstSpace = line.find(' ');
  // Exactly two spaces are required. "GET /a b HTTP/1.1" has three and is refused rather than
  // guessed at. Without a first space, npos carries over and fails the same test.
  std::size_t secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
  if (secondSpace == std::string_view::npos || line.find(' ', secondSpace + 1) != std::string_view::npos)
    return {400, "The request line is malformed."};
  std::string_view method = line.substr(0, firstSpace);
  std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  std::string_view version = line.substr(secondSpace + 1);
  if (method.empty() || !std::all_of(method.begin(), method.end(), IsTokenChar))
    return {400, "The request method is malformed."};
  if (target.empty() || target.front() != '/' ||
      std::any_of(target.begin(), target.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; }))
    return {400, "The request target is malformed."};
  if (version != "HTTP/1.1" && version != "HTTP/1.0") {
    // A version such as "HTTP/2.0" is understood but not spoken, hence 505; text that does not
    // begin with "HTTP/" is no HTTP request line at all, hence 400.
    return version.substr(0, 5) == "HTTP/" ? Refusal{505, "Only HTTP/1.0 and HTTP/1.1 are spoken here."}
                                           : Refusal{400, "The request line is malformed."};
  }
  head.request.method = std::string(method);
  // The query is dropped, and nothing is percent-decoded. Without a '?' find gives npos and the
  // whole target is kept.
  head.request.path = std::string(target.substr(0, target.find('?')));
  bool http10 = version == "HTTP/1.0";

  std::string_view rest = text.substr(lineEnd + 2);
  bool haveLength = false;
  while (!rest.empty()) {
    std::size_t end = rest.find("\r\n");
    std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    if (field.empty()) break;
    if (field.front() == ' ' || field.front() == '\t') return {400, "Folded header lines are not accepted."};
    std::size_t colon = field.find(':');
    if (colon == std::string_view::npos || colon == 0) return {400, "A header line is malformed."};
    std::string_view name = field.substr(0, colon);
    // A space is no token character, so "Content-Length : 5" is refused here; another parser might
    // read or skip such a line differently.
    if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return {400, "A header name is malformed."};
    std::string_view value = field.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    // Lines were split at CRLF pairs, so a lone CR or LF can still sit inside a value, where a
    // proxy might see the end of a line.
    if (std::any_of(value.begin(), value.end(), [](char c) { return c == '\0' || c == '\r' || c == '\n'; }))
      return {400, "A header value is malformed."};
    if (head.request.headers.size() >= MAX_HEADERS) return {431, "The request has too many headers."};
    // Names are stored in lower case; the comparisons below and HttpRequest::Header depend on it.
    head.request.headers.emplace_back(Lower(name), std::string(value));
  }

  std::string connection;
  for (const auto& [name, value] : head.request.headers) {
    if (name == "content-length") {
      // At most 18 digits, so the largest value, 999999999999999999, fits in 64 bits and stoull
      // cannot overflow. Signs and inner blanks fail the digit test.
      if (value.empty() || value.size() > 18 ||
          !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {400, "The Content-Length header is malformed."};
      std::size_t length = std::stoull(value);
      // A repeated header is accepted only when it agrees: 5 and 5 pass, 5 and 6 are refused.
      if (haveLength && length != head.contentLength) return {400, "The request has conflicting lengths."};
      head.contentLength = length;
      haveLength = true;
    } else if (name == "transfer-encoding") {
      return {501, "Send the request body with a Content-Length; transfer codings are not accepted."};
    } else if (name == "connection") {
      // Several Connection headers count as one list, so a "close" in any of them is found.
      connection += (connection.empty() ? "" : ",") + Lower(value);
    } else if (name == "expect") {
      head.expectContinue = Lower(value) == "100-continue";
    }
  }
  // HTTP/1.1 stays open unless told to close; HTTP/1.0 closes unless told to stay open.
  head.keepAlive = http10 ? HasToken(connection, "keep-alive") : !HasToken(connection, "close");
  return {};
}

// Runs queued jobs on a fixed set of threads; refuses a job when the queue is full.
class Lane {
 public:
  // Starts at least one thread, even for a count of zero or less; otherwise accepted jobs would
  // never run.
  Lane(int threadCount, std::size_t capacity) : capacity(capacity) {
    for (int i = 0; i < std::max(1, threadCount); ++i) threads.emplace_back([this] { Work(); });
  }
  ~Lane() { Stop(); }

  // Does not wait for room, because the event loop calls it and must not stall. On false the job
  // is gone and the caller has to answer the client itself.
  bool TryPush(std::function<void()> job) {
    {
      std::lock_guard lock(mutex);
      if (stopping || jobs.size() >= capacity) return false;
      jobs.push_back(std::move(job));
    }
    wake.notify_one();
    return true;
  }

  // Drops the jobs still queued, lets the running ones finish and joins the threads. A second call
  // does no harm, since joined threads are skipped; the destructor relies on that.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      jobs.clear();
    }
    wake.notify_all();
    for (auto& thread : threads) {
      if (thread.joinable()) thread.join();
    }
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      // Runs outside the lock, so other threads can push and take jobs meanwhile. An exception
      // that escaped a job would end the process, so jobs catch their own.
      job();
    }
  }

  std::size_t capacity;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool stopping = false;
  std::vector<std::thread> threads;
};

}  // namespace

// Expects name in lower case and returns the first match. A missing header and an empty one look
// the same.
std::string HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key == name) return value;
  }
  return {};
}

// Connections, timers and address counts belong to the thread in Run and need no lock. Other
// threads reach in only through stopping, Wake and the completed list. The handler and errorBody
// are also called from the lanes, possibly several at once, and must allow for that.
struct HttpFront::Loop {
  // Reading collects a request under the request timeout, Waiting is the pause between requests
  // under the idle timeout, Handling means a lane has the request and no timer runs, and Writing
  // sends the answer under the write timeout.
  enum class State { Reading, Waiting, Handling, Writing };

  struct Connection {
    int fd = -1;
    std::string peer;
    std::string capKey;  // empty when not capped per address
    State state = State::Reading;
    // May hold bytes beyond the current request; they stay here until its answer has been sent.
    std::string in;
    std::string out;
    std::size_t sent = 0;
    bool closeAfterWrite = false;
    bool peerDone = false;  // the client closed its side; answer what it sent, then close
    int served = 0;
    // The events epoll was last asked for, so Watch can skip a system call that would change
    // nothing.
    uint32_t watched = 0;
    // While timed is true, timers holds exactly this deadline with the connection's id. Changing
    // it without SetTimer would leave an entry that ClearTimer cannot find.
    Clock::time_point deadline{};
    bool timed = false;
  };

  struct Completion {
    uint64_t id;
    std::string bytes;
    bool close;
  };

  HttpFrontOptions options;
  Handler handler;
  Classifier classifier;
  ErrorBody errorBody;
  // Two lanes, so slow requests can fill only their own queue and threads while the quick ones
  // keep moving.
  Lane light;
  Lane heavy;

  int listenFd = -1;
  int epollFd = -1;
  int wakeFd = -1;
  int spareFd = -1;  // given up to accept and drop a connection when out of descriptors
  std::atomic<bool> stopping{false};

  uint64_t nextId = 2;
  std::unordered_map<uint64_t, Connection> connections;
  // Open connections per limited address. An entry goes away with its last connection, so the map
  // does not grow with every address ever seen.
  std::unordered_map<std::string, int> perAddress;
  // Ordered by time, so the first entry is the next to expire; the id keeps equal deadlines apart.
  std::set<std::pair<Clock::time_point, uint64_t>> timers;

  std::mutex completedMutex;
  std::vector<Completion> completed;

  Loop(HttpFrontOptions optionsIn, Handler handlerIn, Classifier classifierIn, ErrorBody errorBodyIn)
      : options(std::move(optionsIn)),
        handler(std::move(handlerIn)),
        classifier(std::move(classifierIn)),
        errorBody(std::move(errorBodyIn)),
        light(options.threads, options.queue),
        heavy(options.heavyThreads, options.heavyQueue) {
    epollFd = epoll_create1(EPOLL_CLOEXEC);
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = WAKE_ID;
    epoll_ctl(epollFd, EPOLL_CTL_ADD, wakeFd, &event);
  }

  ~Loop() {
    // The lanes stop first, because a running job still writes to completed and wakeFd. The
    // descriptors must stay open until those threads are joined, and completed, declared after the
    // lanes, would be destroyed before their own destructors could join them.
    light.Stop();
    heavy.Stop();
    for (auto& [id, connection] : connections) ::close(connection.fd);
    for (int fd : {listenFd, epollFd, wakeFd, spareFd}) {
      if (fd >= 0) ::close(fd);
    }
  }

  // Adds 1 to the eventfd's counter. Several wakes may fold into one read, which is enough because
  // DeliverCompleted takes the whole list.
  void Wake() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wakeFd, &one, sizeof one);
  }

  // Tries the resolved addresses in turn and keeps the first that both binds and listens; a socket
  // that fails either step is closed before the next try.
  int Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
      fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
      if (fd < 0) continue;
      int yes = 1;
      setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      // The backlog matters when the daily challenge opens and many players connect in the same second.
      if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        fd = -1;
      }
    }
    freeaddrinfo(found);
    if (fd < 0) return -1;
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // Asks the socket for its port, since with port 0 the system has chosen one.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    int boundPort = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                                : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    listenFd = fd;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = LISTEN_ID;
    epoll_ctl(epollFd, EPOLL_CTL_ADD, listenFd, &event);
    return boundPort;
  }

  bool Run() {
    if (listenFd < 0) return false;
    std::vector<epoll_event> events(256);
    while (!stopping) {
      int timeout = -1;
      if (!timers.empty()) {
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(timers.begin()->first - Clock::now());
        // The cast cuts off fractions: with 0.4 ms left it gives 0, and the loop would spin until
        // the deadline. Adding 1 sleeps just past it. An overdue timer is clamped to 0, and
        // without timers the wait of -1 lasts until an event.
        timeout = static_cast<int>(std::clamp<int64_t>(wait.count() + 1, 0, 60000));
      }
      int count = epoll_wait(epollFd, events.data(), static_cast<int>(events.size()), timeout);
      // An interrupted wait is no error: count is -1, the event loop below is skipped and the
      // timers are still checked.
      if (count < 0 && errno != EINTR) {
        spdlog::error("epoll_wait failed: {}", std::strerror(errno));
        return false;
      }
      for (int i = 0; i < count && !stopping; ++i) {
        uint64_t id = events[static_cast<std::size_t>(i)].data.u64;
        uint32_t what = events[static_cast<std::size_t>(i)].events;
        if (id == LISTEN_ID) {
          Accept();
        } else if (id == WAKE_ID) {
          uint64_t ignored = 0;
          // The counter is reset before the list is taken. The other way round, an answer added
          // between the two steps would lose its wake and could lie there until some other event.
          [[maybe_unused]] ssize_t got = ::read(wakeFd, &ignored, sizeof ignored);
          DeliverCompleted();
        } else {
          OnReady(id, what);
        }
      }
      // Comes after the events, so a request completed in this round is dispatched before its
      // deadline is judged.
      ExpireTimers();
    }
    return true;
  }

  // --- connections

  static std::string PeerText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&address)->sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
      const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr;
      // A socket that serves both families reports IPv4 clients as mapped IPv6 addresses. The last
      // 4 of the 16 bytes are the IPv4 address, so a client gets the same text either way, for the
      // limits and for the comparison with uncappedAddress.
      if (IN6_IS_ADDR_V4MAPPED(&ip)) {
        inet_ntop(AF_INET, ip.s6_addr + 12, text, sizeof text);
      } else {
        inet_ntop(AF_INET6, &ip, text, sizeof text);
      }
    }
    return text;
  }

  // Best effort: a refused connection gets one small answer so the client learns why.
  void RefuseAtOnce(int fd, int status, const std::string& message) {
    std::string bytes = Serialize(HttpResponse{status, errorBody(status, message)}, false);
    [[maybe_unused]] ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
  }

  // Accepts until the queue is empty, so one wake-up can take in a whole burst of connections.
  void Accept() {
    for (;;) {
      sockaddr_storage address{};
      socklen_t length = sizeof address;
      int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if ((errno == EMFILE || errno == ENFILE) && spareFd >= 0) {
          // Out of descriptors: take the connection with the spare one and drop it, or the listening
          // socket would stay readable and the loop would spin.
          ::close(spareFd);
          int dropped = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
          if (dropped >= 0) ::close(dropped);
          spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
          spdlog::warn("out of file descriptors; a connection was dropped");
          continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) spdlog::warn("accept failed: {}", std::strerror(errno));
        return;
      }
      std::string peer = PeerText(address);
      if (static_cast<int>(connections.size()) >= options.maxConnections) {
        RefuseAtOnce(fd, 503, "The server has too many connections; try again in a moment.");
        continue;
      }
      // The uncapped address gets an empty key, which also tells Close that there is no count to
      // lower.
      std::string capKey = peer == options.uncappedAddress ? std::string() : LimitAddress(peer);
      if (!capKey.empty() && perAddress[capKey] >= options.maxConnectionsPerAddress) {
        RefuseAtOnce(fd, 503, "Too many connections from this address.");
        continue;
      }
      if (!capKey.empty()) ++perAddress[capKey];
      int yes = 1;
      // Small request, small answer: waiting to coalesce packets only adds delayed-ACK stalls.
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      uint64_t id = nextId++;
      // Adding further connections does not move existing map elements, so this reference holds
      // until Close erases the entry.
      Connection& connection = connections[id];
      connection.fd = fd;
      connection.peer = std::move(peer);
      connection.capKey = std::move(capKey);
      epoll_event event{};
      event.events = EPOLLIN | EPOLLRDHUP;
      event.data.u64 = id;
      epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event);
      connection.watched = event.events;
      // The clock starts at accept, so a client that connects and stays silent loses its place
      // after the request timeout.
      SetTimer(id, connection, Clock::now() + std::chrono::milliseconds(options.requestTimeoutMs));
    }
  }

  void Watch(uint64_t id, Connection& connection, uint32_t events) {
    if (connection.watched == events) return;
    epoll_event event{};
    event.events = events;
    event.data.u64 = id;
    epoll_ctl(epollFd, EPOLL_CTL_MOD, connection.fd, &event);
    connection.watched = events;
  }

  void SetTimer(uint64_t id, Connection& connection, Clock::time_point deadline) {
    // The old entry must go first, or it would still fire at the earlier time.
    ClearTimer(id, connection);
    connection.deadline = deadline;
    connection.timed = true;
    timers.emplace(deadline, id);
  }

  void ClearTimer(uint64_t id, Connection& connection) {
    if (connection.timed) timers.erase({connection.deadline, id});
    connection.timed = false;
  }

  // Erases the connection, so every reference to it is dead afterwards: callers return at once or
  // look the id up again. An unknown id is ignored.
  void Close(uint64_t id) {
    auto it = connections.find(id);
    if (it == connections.end()) return;
    Connection& connection = it->second;
    ClearTimer(id, connection);
    ::close(connection.fd);  // also leaves the epoll set
    if (!connection.capKey.empty()) {
      auto count = perAddress.find(connection.capKey);
      if (count != perAddress.end() && --count->second <= 0) perAddress.erase(count);
    }
    connections.erase(it);
  }

  void ExpireTimers() {
    auto now = Clock::now();
    while (!timers.empty() && timers.begin()->first <= now) {
      uint64_t id = timers.begin()->second;
      timers.erase(timers.begin());
      auto it = connections.find(id);
      if (it == connections.end()) continue;
      Connection& connection = it->second;
      // The entry has just been erased directly, so the flag is cleared by hand to match.
      connection.timed = false;
      // Only a request that has begun to arrive is worth an answer; in the other cases the
      // connection just closes.
      if (connection.state == State::Reading && !connection.in.empty()) {
        Refuse(id, connection, 408, "The request did not arrive in time.");
      } else {
        Close(id);  // idle, silent, or not taking its answer
      }
    }
  }

  void OnReady(uint64_t id, uint32_t events) {
    auto it = connections.find(id);
    // An earlier event of the same batch, such as a delivered answer, may already have closed this
    // id.
    if (it == connections.end()) return;
    Connection& connection = it->second;
    // Applies in every state. If a lane is still working on the request, its answer finds no
    // connection later and is dropped.
    if (events & (EPOLLERR | EPOLLHUP)) {
      Close(id);
      return;
    }
    if (connection.state == State::Writing) {
      if (events & EPOLLOUT) Flush(id, connection);
      return;
    }
    if (connection.state == State::Reading || connection.state == State::Waiting) ReadAndParse(id, connection);
  }

  void ReadAndParse(uint64_t id, Connection& connection) {
    // Reading stops once the buffer exceeds the largest head and body together, so it grows at
    // most one 16384-byte chunk past that. The rest stays in the socket, and epoll reports it
    // again when reading is next watched.
    const std::size_t cap = options.maxHeadBytes + options.maxBodyBytes;
    char buffer[16384];
    for (;;) {
      ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
      if (got > 0) {
        // The first byte of a new request swaps the idle timer for the request timer. Later bytes
        // do not renew it, so a client sending one byte at a time still runs out of time.
        if (connection.state == State::Waiting) {
          connection.state = State::Reading;
          SetTimer(id, connection, Clock::now() + std::chrono::milliseconds(options.requestTimeoutMs));
        }
        connection.in.append(buffer, static_cast<std::size_t>(got));
        if (connection.in.size() > cap) break;  // more than one request can hold: judged below
        continue;
      }
      if (got == 0) {
        // Not closed yet: what came before may be a whole request, which is still answered, though
        // without keep-alive.
        connection.peerDone = true;
        break;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      Close(id);
      return;
    }
    // May close and erase the connection, so the reference is not used after this call and the id
    // is looked up again.
    Parse(id, connection);
    // A client that left in the middle of a request (or between requests) gets nothing more.
    auto still = connections.find(id);
    if (still != connections.end() && still->second.peerDone &&
        (still->second.state == State::Reading || still->second.state == State::Waiting))
      Close(id);
  }

  // Takes one whole request from the buffer when it is there, refuses a bad one, or waits for more.
  void Parse(uint64_t id, Connection& connection) {
    if (connection.in.empty()) return;
    std::size_t headEnd = connection.in.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
      if (connection.in.size() > options.maxHeadBytes) Refuse(id, connection, 431, "The request head is too large.");
      return;
    }
    // The limit includes the 4 bytes of the blank line and holds equally for a head that arrived
    // in one piece.
    if (headEnd + 4 > options.maxHeadBytes) {
      Refuse(id, connection, 431, "The request head is too large.");
      return;
    }
    Head head;
    Refusal refusal = ParseHead(std::string_view(connection.in).substr(0, headEnd + 2), head);
    if (refusal.status) {
      Refuse(id, connection, refusal.status, refusal.message);
      return;
    }
    // Refused on the header alone, before the body is waited for.
    if (head.contentLength > options.maxBodyBytes) {
      Refuse(id, connection, 413, "The request is too large.");
      return;
    }
    // With the head's end at 100 and a Content-Length of 20, the body starts at 104 and total is
    // 124.
    std::size_t total = headEnd + 4 + head.contentLength;
    if (connection.in.size() < total) {
      // Sent only while nothing of the body has arrived; a client that already sends does not need
      // the go-ahead.
      if (head.expectContinue && connection.in.size() == headEnd + 4) {
        static constexpr char CONTINUE[] = "HTTP/1.1 100 Continue\r\n\r\n";
        ssize_t sent = ::send(connection.fd, CONTINUE, sizeof CONTINUE - 1, MSG_NOSIGNAL);
        // An interim line that went out only in part is not resumed, so the connection closes
        // instead.
        if (sent != static_cast<ssize_t>(sizeof CONTINUE - 1)) Close(id);
      }
      return;
    }
    head.request.body = connection.in.substr(headEnd + 4, head.contentLength);
    head.request.peer = connection.peer;
    // Only this request is removed. Bytes of a following one stay, and Flush takes them up after
    // the answer.
    connection.in.erase(0, total);
    Dispatch(id, connection, std::move(head));
  }

  void Dispatch(uint64_t id, Connection& connection, Head head) {
    ClearTimer(id, connection);
    connection.state = State::Handling;
    // Reading pauses until the answer is out, so a connection has one request in work at a time
    // and answers keep their order. Unread input would otherwise wake the loop again and again.
    Watch(id, connection, 0);  // errors and hang-ups are still reported
    // The + 1 counts this request: with a limit of 100, the one that finds served at 99 is the
    // last and closes the connection.
    bool keepAlive =
        head.keepAlive && !connection.peerDone && connection.served + 1 < options.maxRequestsPerConnection;
    bool costly = classifier(head.request);
    // Carries the id instead of a reference, because the connection may be gone by the time the
    // job ends.
    auto job = [this, id, keepAlive, request = std::move(head.request)] {
      HttpResponse response;
      try {
        response = handler(request);
      } catch (const std::exception& e) {
        spdlog::error("{} {} failed: {}", request.method, request.path, e.what());
        response = HttpResponse{500, errorBody(500, "The server could not complete the request.")};
      }
      {
        std::lock_guard lock(completedMutex);
        completed.push_back(Completion{id, Serialize(response, keepAlive), !keepAlive});
      }
      Wake();
    };
    // A full lane is answered from the loop itself with 503, and the connection may stay open for
    // another try.
    if (!(costly ? heavy : light).TryPush(std::move(job))) {
      Reply(id, connection, HttpResponse{503, errorBody(503, "The server is busy; try again in a moment.")},
            !keepAlive);
    }
  }

  void DeliverCompleted() {
    std::vector<Completion> batch;
    {
      std::lock_guard lock(completedMutex);
      // Swapping keeps the lock short, so workers are not held up while the answers are written.
      batch.swap(completed);
    }
    for (auto& done : batch) {
      auto it = connections.find(done.id);
      if (it == connections.end() || it->second.state != State::Handling) continue;  // the client left
      StartWriting(done.id, it->second, std::move(done.bytes), done.close);
    }
  }

  void Refuse(uint64_t id, Connection& connection, int status, const std::string& message) {
    // What follows a refused request cannot be framed any more: the connection closes after the answer.
    connection.in.clear();
    Reply(id, connection, HttpResponse{status, errorBody(status, message)}, true);
  }

  void Reply(uint64_t id, Connection& connection, const HttpResponse& response, bool close) {
    StartWriting(id, connection, Serialize(response, !close), close);
  }

  // Sends at once and falls back on epoll only when the socket takes no more. The deadline covers
  // the whole answer and is not renewed by progress. The connection may be closed on return.
  void StartWriting(uint64_t id, Connection& connection, std::string bytes, bool close) {
    connection.state = State::Writing;
    connection.out = std::move(bytes);
    connection.sent = 0;
    connection.closeAfterWrite = close;
    SetTimer(id, connection, Clock::now() + std::chrono::milliseconds(options.writeTimeoutMs));
    Flush(id, connection);
  }

  void Flush(uint64_t id, Connection& connection) {
    while (connection.sent < connection.out.size()) {
      ssize_t sent = ::send(connection.fd, connection.out.data() + connection.sent,
                            connection.out.size() - connection.sent, MSG_NOSIGNAL);
      if (sent > 0) {
        connection.sent += static_cast<std::size_t>(sent);
        continue;
      }
      if (sent < 0 && errno == EINTR) continue;
      if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // The rest goes out from sent onwards when OnReady sees EPOLLOUT.
        Watch(id, connection, EPOLLOUT);
        return;
      }
      Close(id);
      return;
    }
    ++connection.served;
    if (connection.closeAfterWrite) {
      Close(id);
      return;
    }
    connection.out.clear();
    // Gives the memory back, so an idle connection does not hold on to the size of its last
    // answer.
    connection.out.shrink_to_fit();
    connection.state = State::Waiting;
    Watch(id, connection, EPOLLIN | EPOLLRDHUP);
    SetTimer(id, connection, Clock::now() + std::chrono::milliseconds(options.idleTimeoutMs));
    // These bytes have already left the socket, so epoll would not report them; without parsing
    // here the request would lie unanswered. If it is incomplete, the connection stays in Reading
    // and waits for more.
    if (!connection.in.empty()) {
      // A pipelined request came with the last one.
      connection.state = State::Reading;
      SetTimer(id, connection, Clock::now() + std::chrono::milliseconds(options.requestTimeoutMs));
      Parse(id, connection);
    }
  }
};

HttpFront::HttpFront(HttpFrontOptions options, Handler handler, Classifier classifier, ErrorBody errorBody)
    : loop(std::make_unique<Loop>(std::move(options), std::move(handler), std::move(classifier),
                                  std::move(errorBody))) {}

// Defined here, where Loop is complete, because unique_ptr needs the full type to delete it.
HttpFront::~HttpFront() = default;

int HttpFront::Bind(const std::string& host, int port) {
  return loop->Bind(host, port);
}

bool HttpFront::Run() {
  return loop->Run();
}

void HttpFront::Stop() {
  // The flag is set before the wake, so the loop sees it when it comes round. Woken first, it
  // could go back to sleep without noticing. The flag is not reset, so a later Run returns at
  // once.
  loop->stopping = true;
  loop->Wake();
}

}  // namespace cryptmoor::server
