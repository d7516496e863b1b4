#pragma once
#include <initializer_list>

namespace Loom {

// A float attribute of interleaved vertices: its location, how many floats, from which float on.
struct VertexAttribute {
    unsigned location;
    int size;
    int offset;
};

// Enables `attributes` of the bound vertex array and points them into the bound array buffer, whose
// vertices are `floatsPerVertex` floats each. Needs a GL context current.
void PointVertexAttributes(std::initializer_list<VertexAttribute> attributes, int floatsPerVertex);

}  // namespace Loom
