#pragma once
// The passage a lever opens and closes. The floor's connections implement it, so the lever's rule never
// depends on the floor's classes.
namespace cryptmoor {

class LeverPassage {
 public:
  virtual ~LeverPassage() = default;
  virtual void SetLocked(bool isLocked) = 0;
};

}  // namespace cryptmoor
