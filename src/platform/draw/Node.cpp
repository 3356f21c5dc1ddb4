/*
 * Keeps the scene tree consistent while nodes are added, moved, reordered and freed. Ownership
 * sits in the parent's children list and each child holds a plain pointer back, so AddChild and
 * Detach change both together. World values are computed by walking up the parents on each call,
 * with nothing cached.
 */
#include "platform/draw/Node.h"

#include <algorithm>

namespace cryptmoor::platform {

Node& Node::CreateChild(std::string childName) {
  return AddChild(std::make_unique<Node>(std::move(childName)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
  child->parent = this;
  children.push_back(std::move(child));
  return *children.back();
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent) return nullptr;
  auto& siblings = parent->children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  // Ownership is taken out first, so the erase removes an empty pointer and does not delete this
  // node.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent = nullptr;
  return self;
}

void Node::SetParent(Node& newParent, bool keepWorldPosition) {
  if (&newParent == this || !parent) return;
  for (Node* p = &newParent; p; p = p->parent) {
    if (p == this) return;  // would make a cycle
  }
  // Read before Detach, which cuts the link to the old parent.
  Vec2 world = WorldPosition();
  newParent.AddChild(Detach());
  if (keepWorldPosition) SetWorldPosition(world);
}

int Node::SiblingIndex() const {
  if (!parent) return 0;
  auto& s = parent->children;
  return static_cast<int>(std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; }) - s.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& s = parent->children;
  int from = SiblingIndex();
  // The index is the final place, as the node is removed before it is inserted: moving A to 1 in
  // A, B, C gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  auto self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
}

Node* Node::Find(const std::string& childName) const {
  for (auto& c : children) {
    if (c->name == childName) return c.get();
  }
  return nullptr;
}

Affine Node::WorldTransform() const {
  Affine t = LocalTransform();
  for (Node* p = parent; p; p = p->parent) t = p->LocalTransform() * t;
  return t;
}

void Node::SetWorldPosition(Vec2 world) {
  position = parent ? parent->WorldTransform().Inverse().Apply(world) : world;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent) {
    if (!n->active) return false;
  }
  return true;
}

int Node::CollectDestroyed() {
  int freed = 0;
  for (auto& c : children) {
    // A marked child is freed with its whole subtree but counts as one, so its descendants are not
    // visited.
    if (!c->destroyed) freed += c->CollectDestroyed();
  }
  auto before = children.size();
  std::erase_if(children, [](auto& c) { return c->destroyed; });
  return freed + static_cast<int>(before - children.size());
}

}  // namespace cryptmoor::platform
