#pragma once
// What a screen or popup drives on its canvas group: how opaque it is and whether it takes input.
namespace cryptmoor {

struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace cryptmoor
