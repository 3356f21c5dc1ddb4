/*
 * Hashes and checks passwords with libsodium's Argon2id; each computation holds one semaphore
 * slot, so callers beyond the limit block until a slot is released.
 */
#include "server/PasswordHasher.h"

#include <algorithm>
#include <stdexcept>

#include <sodium.h>

#include "server/SecureRandom.h"

namespace cryptmoor::server {

// Costs below libsodium's minimum are raised to it, and a concurrency of 0 or less becomes 1,
// since a semaphore without slots would block every caller forever.
PasswordHasher::PasswordHasher(uint64_t opsLimitIn, std::size_t memLimitIn, int concurrency)
    : opsLimit(std::max<uint64_t>(opsLimitIn, crypto_pwhash_argon2id_OPSLIMIT_MIN)),
      memLimitBytes(std::max<std::size_t>(memLimitIn, crypto_pwhash_argon2id_MEMLIMIT_MIN)) {
  SecureRandom::Init();
  slots = std::make_unique<std::counting_semaphore<>>(std::max<std::ptrdiff_t>(1, concurrency));
}

namespace {

struct Slot {
  explicit Slot(std::counting_semaphore<>& s) : slots(s) { slots.acquire(); }
  ~Slot() { slots.release(); }
  std::counting_semaphore<>& slots;
};

}  // namespace

std::string PasswordHasher::Hash(const std::string& password) const {
  char encoded[crypto_pwhash_STRBYTES];
  Slot slot(*slots);
  if (crypto_pwhash_str_alg(encoded, password.data(), password.size(), opsLimit, memLimitBytes,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return encoded;
}

bool PasswordHasher::Verify(const std::string& encodedHash, const std::string& password) const {
  // STRBYTES includes the terminator, so a string this long cannot be an encoded hash; it is
  // rejected without taking a slot or being counted.
  if (encodedHash.size() >= crypto_pwhash_STRBYTES) return false;
  Slot slot(*slots);
  ++verifications;
  return crypto_pwhash_str_verify(encodedHash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace cryptmoor::server
