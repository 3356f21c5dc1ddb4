#pragma once

#include <stdexcept>

namespace cryptmoor::server {

// A database failure. Its text is for the server's log only; players get a generic error.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cryptmoor::server
