#pragma once
#include <map>
#include <memory>
#include <tuple>

#include "platform/rendering.h"
#include "platform/scene.h"

namespace Pegloom {

// The board under the cells: one slab with every peg standing on it, a single mesh for the whole board,
// so it draws in one go and no seam shows between cells. Its mesh renderer draws the slab with its first
// material and the pegs with its second. Its top is at the object's origin, centred on it like the cells.
class PegboardBase : public ComponentOf<PegboardBase> {
public:
    // The recipe's sizes as shares of the cell pitch.
    struct Shape {
        float thickness = 0.3f;
        float pegRadius = 0.11f;
        float pegHeight = 0.2f;
        float margin = 0.0f;  // around the outer cells
    };

    // Boards with more cells a side than this get plainer pegs.
    static constexpr int kBigBoardSide = 32;

    PegboardBase() = default;
    explicit PegboardBase(Shape shape) : _shape(shape), _meshes(std::make_shared<Meshes>()) {}
    PegboardBase(const PegboardBase& o) : ComponentOf(o), _shape(o._shape), _meshes(o._meshes) {}

    // Gives the renderer the mesh of a board of this size; boards of one size share it.
    void Fit(int rows, int columns, float pitch);

    static MeshPtr BuildMesh(int rows, int columns, float pitch, const Shape& shape);

private:
    using Meshes = std::map<std::tuple<int, int, float>, MeshPtr>;
    Shape _shape;
    std::shared_ptr<Meshes> _meshes;  // shared by the template and its copies
};

}  // namespace Pegloom
