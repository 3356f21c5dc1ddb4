#pragma once

#include <string>

namespace cryptmoor::server {

// The address that a per-address limit counts: an IPv4 address as it is, an IPv6 address by its /64
// network, the usual allocation of one subscriber, so hopping between its addresses gains nothing.
std::string LimitAddress(const std::string& address);

// The client's address for a request that came from `peer`. Only when the peer is the trusted reverse
// proxy is its X-Forwarded-For header read, and then only its last entry, the one the proxy appended: the
// earlier entries come from the client and prove nothing.
std::string ClientAddress(const std::string& peer, const std::string& forwardedFor, const std::string& trustedProxy);

}  // namespace cryptmoor::server
