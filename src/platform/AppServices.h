#pragma once
// What the game asks of the desktop: open a web page, quit, its version, whether a network is there.
#include <atomic>
#include <string>

namespace cryptmoor::platform {

// Opens an http(s) address in the user's browser through xdg-open. The address is passed as one argument,
// never through a shell; anything else than http:// or https:// is refused (false).
bool OpenUrl(const std::string& url);
bool IsOpenableUrl(const std::string& url);

// "cryptmoor 0.1.0" style text and the bare number.
std::string VersionText();
std::string VersionNumber();

// Asked to quit: the main loop reads it at the end of the tick.
void RequestQuit();
bool QuitRequested();
void ClearQuitRequest();

// Whether the machine has a network interface up besides loopback. The check runs on a worker thread;
// IsReachable answers the last known result at once (false until the first check has finished).
class NetworkReachability {
 public:
  void Refresh();
  bool IsReachable() const { return reachable.load(); }
  bool Checked() const { return checked.load(); }
  // The check itself, blocking; used by the worker.
  static bool CheckNow();

 private:
  std::atomic<bool> reachable{false};
  std::atomic<bool> checked{false};
  std::atomic<bool> running{false};
};

NetworkReachability& GlobalNetworkReachability();

}  // namespace cryptmoor::platform
