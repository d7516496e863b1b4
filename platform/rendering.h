#pragma once
// Cameras, materials and render textures.
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace Loom {
// Defined with the renderers; handles to it (Ref<MeshRenderer>) need only the name.
class MeshRenderer;
}  // namespace Loom

namespace Pegloom {
using Loom::Camera;
using Loom::MakeMaterial;
using Loom::Material;
using Loom::MaterialPtr;
using Loom::Ray;
using Loom::RenderTexture;
using Loom::MeshRenderer;
}  // namespace Pegloom
