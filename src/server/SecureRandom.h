#pragma once

#include <cstdint>
#include <string>

namespace cryptmoor::server {

// Secrets and ids from the operating system's random source (libsodium), never from a seeded generator.
class SecureRandom {
 public:
  // Safe to call any number of times from any thread; throws when no random source is available.
  static void Init();

  // 256 random bits as 64 hex digits.
  static std::string NewSessionTicket();
  // 64 random bits as 16 upper-case hex digits, the shape of the hosted service's account ids.
  static std::string NewPlayFabId();
  // What the database keeps instead of the ticket: its SHA-256 in hex.
  static std::string HashTicket(const std::string& ticket);
  // A day's seed: a positive 32-bit number, so it parses as an int on every client.
  static int64_t NewDailySeed();
};

}  // namespace cryptmoor::server
