#pragma once
// Writes a Graph as a binary object-graph stream, laid out as the .NET writer lays one out: the root first,
// then every object that is referenced once as a record of its own, in the order first met; strings and
// objects marked inlined where first referenced; later objects of a class already written reuse its metadata.
// The same graph always gives the same bytes.
#include <cstdint>
#include <vector>

#include "platform/nrbf/Graph.h"

namespace cryptmoor::platform::nrbf {

class GraphWriter {
 public:
  // Throws std::invalid_argument for a graph that cannot be written faithfully (a dangling reference, a
  // value that does not match its declared type): that is always a bug of the code that built it.
  static std::vector<uint8_t> Write(const Graph& graph);
};

}  // namespace cryptmoor::platform::nrbf
