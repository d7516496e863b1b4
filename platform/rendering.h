#pragma once
// Cameras, materials, meshes and the renderers that draw them, render textures and particle effects.
#include "engine/render/camera.h"
#include "engine/render/deformable_renderer.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effects.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace Pegloom {
using Loom::Camera;
using Loom::CameraClear;
using Loom::DeformableRenderer;
using Loom::Light;
using Loom::MakeMaterial;
using Loom::Material;
using Loom::MaterialPtr;
using Loom::Mesh;
using Loom::MeshPtr;
using Loom::MeshRenderer;
using Loom::ParticleSettings;
using Loom::ParticleSystem;
using Loom::Ray;
using Loom::Renderer;
using Loom::RenderTexture;
using Loom::SpriteRenderer;
using Loom::Texture;
using Loom::TexturePtr;
namespace Primitives = Loom::Primitives;
namespace ParticleEffects = Loom::ParticleEffects;
}  // namespace Pegloom
