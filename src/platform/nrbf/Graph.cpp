/*
 * Stores objects in a vector and finds them through a table from id to position. The Add helpers
 * wrap a body in an Object and leave id and table handling to Add, which keeps the two in step.
 */
#include "platform/nrbf/Graph.h"

#include <utility>

namespace cryptmoor::platform::nrbf {

const Member* ClassObject::Find(std::string_view memberName) const {
  for (const auto& member : members) {
    if (member.name == memberName) return &member;
  }
  // A second pass, so an exact name wins over a prefixed one wherever it stands. For "name",
  // "Base+name" matches because index 9 - 4 - 1 = 4 holds '+'; "Basename" does not.
  for (const auto& member : members) {
    const std::string_view name = member.name.view();
    if (name.size() > memberName.size() && name.ends_with(memberName) &&
        name[name.size() - memberName.size() - 1] == '+') {
      return &member;
    }
  }
  return nullptr;
}

const Object* Graph::Find(int32_t id) const {
  const uint32_t at = indexById.Get(id);
  // Positions are stored plus one, leaving 0 to mean absent. The pointer may dangle after the next
  // Add, which can reallocate the vector.
  return at == 0 ? nullptr : &objects[at - 1];
}

Object* Graph::Find(int32_t id) {
  const uint32_t at = indexById.Get(id);
  return at == 0 ? nullptr : &objects[at - 1];
}

void Graph::Reserve(size_t count) {
  objects.reserve(count);
  indexById.Reserve(count);
}

int32_t Graph::Add(Object object) {
  if (object.id == 0) object.id = nextId;
  if (objects.size() >= UINT32_MAX - 1) throw std::length_error("too many objects in one graph");
  if (!indexById.Insert(object.id, static_cast<uint32_t>(objects.size() + 1))) {
    throw std::logic_error("duplicate object id in graph");
  }
  // A given id of 7 moves nextId to 8; a lower one, such as a reserved id, leaves it alone.
  // INT32_MAX is excluded because adding one would overflow.
  if (object.id >= nextId && object.id < INT32_MAX) nextId = object.id + 1;
  const int32_t id = object.id;
  objects.push_back(std::move(object));
  return id;
}

int32_t Graph::AddClass(ClassObject cls, bool inlined) {
  Object object;
  object.inlined = inlined;
  object.body = std::move(cls);
  return Add(std::move(object));
}

int32_t Graph::AddString(std::string value) {
  Object object;
  object.inlined = true;
  object.body = StringObject{std::move(value)};
  return Add(std::move(object));
}

int32_t Graph::AddArray(ArrayObject array, bool inlined) {
  Object object;
  object.inlined = inlined;
  object.body = std::move(array);
  return Add(std::move(object));
}

bool Graph::operator==(const Graph& other) const {
  if (rootId != other.rootId || objects.size() != other.objects.size()) return false;
  // Ids are unique and the sizes equal, so checking one direction is enough. The inlined flag is
  // not compared.
  for (const auto& object : objects) {
    const Object* theirs = other.Find(object.id);
    if (theirs == nullptr || object.body != theirs->body) return false;
  }
  return true;
}

}  // namespace cryptmoor::platform::nrbf
