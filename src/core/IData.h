#pragma once
// Every snapshot record is an IData. Records are shared by reference between the live objects and the run
// snapshot, so they are held by shared_ptr, and reading a file restores that sharing.

namespace cryptmoor {

struct IData {
  virtual ~IData() = default;
};

}  // namespace cryptmoor
