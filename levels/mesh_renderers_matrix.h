#pragma once
#include "levels/serializable_matrix.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace Pegloom::Common {

// The bead renderers of one stage of a finished model, addressed like the stage's ColorsMatrix; an empty
// handle where the model has no bead. Handles need only the renderer's name, so this builds before the
// renderer itself exists.
class MeshRenderersMatrix : public SerializableMatrix<Ref<MeshRenderer>> {
public:
    MeshRenderersMatrix() = default;
    MeshRenderersMatrix(int rows, int columns) : SerializableMatrix<Ref<MeshRenderer>>(rows, columns) {}
};

}  // namespace Pegloom::Common
