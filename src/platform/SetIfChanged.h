#pragma once
// Views copy state onto what they draw and need to know whether that changed anything: a frame is drawn
// only when something on it did.
namespace cryptmoor::platform {

// Sets `field` to `value`; true when it was different.
template <class T>
bool SetIfChanged(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace cryptmoor::platform
