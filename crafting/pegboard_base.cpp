/*
 * Builds the board's mesh, a slab with one peg for each cell, and hands it to the object's
 * renderer. Fit looks the size up in a cache and calls BuildMesh only on a miss. BuildMesh scales
 * the whole shape by the pitch.
 */
#include "crafting/pegboard_base.h"

#include <algorithm>

namespace Pegloom {

void PegboardBase::Fit(int rows, int columns, float pitch) {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer || rows <= 0 || columns <= 0) return;
    if (!_meshes) _meshes = std::make_shared<Meshes>();
    // The key leaves out the shape. That works because a map is shared only by copying a
    // component, and the copy takes the same shape along.
    MeshPtr& mesh = (*_meshes)[{rows, columns, pitch}];
    if (!mesh) mesh = BuildMesh(rows, columns, pitch, _shape);
    renderer->SetMesh(mesh);
}

MeshPtr PegboardBase::BuildMesh(int rows, int columns, float pitch, const Shape& shape) {
    auto mesh = std::make_shared<Mesh>("Pegboard");
    float thickness = shape.thickness * pitch, margin = shape.margin * pitch;
    Vec3 size{pitch * static_cast<float>(columns) + 2 * margin, thickness,
              pitch * static_cast<float>(rows) + 2 * margin};
    mesh->Append(*Primitives::Box(size), Mat4::Translation({0, -thickness * 0.5f, 0}), true);
    float pegHeight = shape.pegHeight * pitch;
    // On a big board a peg is a few pixels wide: fewer sides look the same and cost far less.
    bool big = std::max(rows, columns) > kBigBoardSide;
    auto peg = Primitives::RoundedCylinder(shape.pegRadius * pitch, pegHeight, pitch * 0.04f, big ? 6 : 10,
                                           big ? 1 : 2);
    mesh->vertices.reserve(mesh->vertices.size() +
                           peg->vertices.size() * static_cast<std::size_t>(rows * columns));
    mesh->indices.reserve(mesh->indices.size() +
                          peg->indices.size() * static_cast<std::size_t>(rows * columns));
    // With 4 columns at pitch 1 the pegs stand at x = -1.5, -0.5, 0.5 and 1.5.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The cells' own layout: row 0 at the smallest depth, centred on the origin.
            Vec3 at{(pitch - pitch * static_cast<float>(columns)) * 0.5f + pitch * static_cast<float>(c),
                    pegHeight * 0.5f,
                    (pitch - pitch * static_cast<float>(rows)) * 0.5f + pitch * static_cast<float>(r)};
            // The flag is true for the slab and the first peg only, in line with the two materials
            // the renderer uses.
            mesh->Append(*peg, Mat4::Translation(at), r == 0 && c == 0);
        }
    return mesh;
}

}  // namespace Pegloom
