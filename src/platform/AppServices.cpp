/*
 * Connects the game to the desktop through a browser launcher, version strings, a process-wide
 * quit flag and a network check. Launching and checking hand their waiting to detached threads,
 * and the results that threads share are atomics.
 */
#include "platform/AppServices.h"

#include "Version.h"

#include <spdlog/spdlog.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace cryptmoor::platform {

bool IsOpenableUrl(const std::string& url) {
  auto starts = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
  // The comparison is case-sensitive, so a scheme in capitals is refused.
  if (!(starts("https://") || starts("http://"))) return false;
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    spdlog::warn("OpenUrl: refusing \"{}\"", url);
    return false;
  }
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Success means only that xdg-open was started; whether a page opened is not known here.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    spdlog::warn("OpenUrl: xdg-open could not be started");
    return false;
  }
  // Reap it in the background so no zombie is left and the game never waits on the browser.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

std::string VersionNumber() {
  return CRYPTMOOR_VERSION;
}
std::string VersionText() {
  return std::string("cryptmoor ") + CRYPTMOOR_VERSION;
}

namespace {
// A function-local static is created on first use, so the flag is ready even for calls made during
// static initialisation.
std::atomic<bool>& QuitFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}
}  // namespace

void RequestQuit() {
  QuitFlag() = true;
}
bool QuitRequested() {
  return QuitFlag().load();
}
void ClearQuitRequest() {
  QuitFlag() = false;
}

bool NetworkReachability::CheckNow() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // getifaddrs can list interfaces without an address; they do not count as a connection.
    if (!a->ifa_addr) continue;
    bool isUp = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    if (isUp && !(a->ifa_flags & IFF_LOOPBACK)) {
      up = true;
      break;
    }
  }
  freeifaddrs(list);
  return up;
}

void NetworkReachability::Refresh() {
  // The exchange lets one caller start a worker while others return at once. The worker uses this
  // object, so it must outlive the check.
  if (running.exchange(true)) return;
  std::thread([this] {
    reachable = CheckNow();
    // Set after the result, so a reader that sees checked as true no longer gets the initial value
    // of reachable.
    checked = true;
    running = false;
  }).detach();
}

NetworkReachability& GlobalNetworkReachability() {
  static NetworkReachability reachability;
  return reachability;
}

}  // namespace cryptmoor::platform
