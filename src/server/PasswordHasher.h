#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <string>

namespace cryptmoor::server {

// Argon2id through libsodium. The cost is a setting: high on a real server, tiny in tests. At most
// `concurrency` hashes run at a time, so a burst of sign-ins costs concurrency x memory, not requests x
// memory. (The server also gives these requests a lane of that many threads; the limit here holds for
// any other caller.)
class PasswordHasher {
 public:
  PasswordHasher(uint64_t opsLimit, std::size_t memLimitBytes, int concurrency);

  // The encoded hash (algorithm, parameters and salt included).
  std::string Hash(const std::string& password) const;
  bool Verify(const std::string& encodedHash, const std::string& password) const;
  // Passwords checked against a stored hash so far.
  uint64_t Verifications() const { return verifications.load(); }

 private:
  uint64_t opsLimit;
  std::size_t memLimitBytes;
  std::unique_ptr<std::counting_semaphore<>> slots;
  mutable std::atomic<uint64_t> verifications{0};
};

}  // namespace cryptmoor::server
