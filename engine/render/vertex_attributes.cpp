/*
 * Describes interleaved float vertices to OpenGL, turning counts of floats into bytes: 8 floats
 * per vertex give a stride of 32, and an offset of 3 becomes byte 12.
 */
#include "engine/render/vertex_attributes.h"

#include <GLES3/gl3.h>

#include <cstdint>

namespace Loom {

void PointVertexAttributes(std::initializer_list<VertexAttribute> attributes, int floatsPerVertex) {
    const auto stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // With an array buffer bound, GL reads the last argument as a byte offset into that
        // buffer, hence the cast from integer to pointer.
        glVertexAttribPointer(
            a.location, a.size, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a.offset) * sizeof(float)));
    }
}

}  // namespace Loom
