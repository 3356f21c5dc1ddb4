#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <string>

namespace cryptmoor::server {

// Argon2id through libsodium. The cost is a setting: high on a real server, tiny in tests. At most one
// hash per core runs at a time, so a burst of sign-ins costs cores x memory, not requests x memory.
class PasswordHasher {
 public:
  PasswordHasher(uint64_t opsLimit, std::size_t memLimitBytes);

  // The encoded hash (algorithm, parameters and salt included).
  std::string Hash(const std::string& password) const;
  bool Verify(const std::string& encodedHash, const std::string& password) const;

 private:
  uint64_t opsLimit;
  std::size_t memLimitBytes;
  std::unique_ptr<std::counting_semaphore<>> slots;
};

}  // namespace cryptmoor::server
