/*
 * Draws tickets, ids and seeds from libsodium and writes bytes as hex; Init must succeed before
 * the other calls.
 */
#include "server/SecureRandom.h"

#include <stdexcept>

#include <sodium.h>

namespace cryptmoor::server {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t size, bool upper) {
  static const char* lower = "0123456789abcdef";
  static const char* capital = "0123456789ABCDEF";
  const char* digits = upper ? capital : lower;
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // The high half goes first: 0x3F gives "3f".
    text.push_back(digits[bytes[i] >> 4]);
    text.push_back(digits[bytes[i] & 0xf]);
  }
  return text;
}

}  // namespace

void SecureRandom::Init() {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

std::string SecureRandom::NewSessionTicket() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  std::string ticket = Hex(bytes, sizeof bytes, false);
  // Wipes the raw bytes from the stack; the returned text still holds the secret.
  sodium_memzero(bytes, sizeof bytes);
  return ticket;
}

std::string SecureRandom::NewPlayFabId() {
  unsigned char bytes[8];
  randombytes_buf(bytes, sizeof bytes);
  return Hex(bytes, sizeof bytes, true);
}

std::string SecureRandom::HashTicket(const std::string& ticket) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  // Hashes the hex text, not the 32 bytes behind it.
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(ticket.data()), ticket.size());
  return Hex(digest, sizeof digest, false);
}

int64_t SecureRandom::NewDailySeed() {
  // The draw is 0 to 0x7ffffffe, so adding 1 gives 1 to 2147483647 and never 0.
  return static_cast<int64_t>(randombytes_uniform(0x7fffffffU)) + 1;
}

}  // namespace cryptmoor::server
