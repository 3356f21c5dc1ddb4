#pragma once
// A scene node: transform, active flag, draw order and what it draws. A node owns its children; destroying
// is deferred (Destroy marks, the scene frees at the end of the tick) so that no callback of the same tick
// can reach freed memory.
#include "platform/draw/Components.h"
#include "platform/draw/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor::platform {

class Node {
 public:
  explicit Node(std::string name = {}) : name(std::move(name)) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  Node& CreateChild(std::string childName = {});
  Node& AddChild(std::unique_ptr<Node> child);
  // Moves this node under `newParent`; with keepWorldPosition its world position stays where it was.
  void SetParent(Node& newParent, bool keepWorldPosition);
  std::unique_ptr<Node> Detach();

  Node* Parent() const { return parent; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  Node* Find(const std::string& childName) const;

  Affine LocalTransform() const { return Affine::Trs(position, rotation, scale); }
  Affine WorldTransform() const;
  Vec2 WorldPosition() const { return WorldTransform().Apply({0, 0}); }
  void SetWorldPosition(Vec2 world);
  bool ActiveInHierarchy() const;

  void Destroy() { destroyed = true; }
  bool Destroyed() const { return destroyed; }
  // Frees every marked node below this one; returns how many were freed.
  int CollectDestroyed();

  std::string name;
  Vec2 position{0, 0};
  float rotation = 0.0f;  // degrees, counter-clockwise
  Vec2 scale{1, 1};       // a negative x mirrors
  bool active = true;
  int layer = 0;  // render layer index (RenderLayers)
  int sortingLayer = 0;
  int sortingOrder = 0;

  std::optional<SpriteRenderer> sprite;
  std::optional<TextMesh> text;
  std::optional<Shape> shape;
  std::optional<SpriteMask> mask;

 private:
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  bool destroyed = false;
};

}  // namespace cryptmoor::platform
