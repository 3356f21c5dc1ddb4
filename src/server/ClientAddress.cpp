/*
 * Derives the text that per-address limits use as their key, from the socket's peer and the
 * forwarding header.
 */
#include "server/ClientAddress.h"

#include <arpa/inet.h>

#include <cstring>

namespace cryptmoor::server {

std::string LimitAddress(const std::string& address) {
  in6_addr ip6{};
  if (address.find(':') == std::string::npos || inet_pton(AF_INET6, address.c_str(), &ip6) != 1) return address;
  std::memset(ip6.s6_addr + 8, 0, 8);
  char text[INET6_ADDRSTRLEN];
  if (!inet_ntop(AF_INET6, &ip6, text, sizeof text)) return address;
  return std::string(text) + "/64";
}

std::string ClientAddress(const std::string& peer, const std::string& forwardedFor, const std::string& trustedProxy) {
  if (trustedProxy.empty() || peer != trustedProxy || forwardedFor.empty()) return peer;
  std::size_t comma = forwardedFor.rfind(',');
  std::string last = comma == std::string::npos ? forwardedFor : forwardedFor.substr(comma + 1);
  // For an entry of blanks only, this erases everything and npos + 1 in the next line wraps to 0,
  // so last ends up empty and peer is returned.
  last.erase(0, last.find_first_not_of(" \t"));
  last.erase(last.find_last_not_of(" \t") + 1);
  return last.empty() ? peer : last;
}

}  // namespace cryptmoor::server
