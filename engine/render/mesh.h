#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Loom {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

class Mesh;

// A coarser version of a mesh, good enough while the mesh's bounding sphere is at most `maxPixels` high on
// screen.
struct MeshLod {
    std::shared_ptr<const Mesh> mesh;
    float maxPixels = 0;
};

// A run of indices drawn with one material slot.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangles in object space, built in code. A mesh may carry a morph target: the same vertices in a
// second look, blended in by a deformable renderer's weight, and coarser versions of itself for when it is
// small on screen. Meshes are shared through shared_ptr; the renderer keeps their GPU copies and notices
// changes through the version.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    explicit Mesh(std::string name = "");
    Mesh(const Mesh& o);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }
    // Call after editing the arrays so the GPU copy is refreshed.
    void MarkChanged() { ++_version; }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> submeshes;  // empty: all indices form one submesh
    std::vector<Vec3> morphPositions;
    std::vector<Vec3> morphNormals;
    // Coarser versions, largest maxPixels first, each with the same parts and morph target as this one.
    // A copy of the mesh starts without them: it is made to be edited. Editing a mesh in place leaves them
    // as they were: clear them when the shape changes.
    std::vector<MeshLod> lods;

    int SubMeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    bool HasMorph() const { return !morphPositions.empty() && morphPositions.size() == vertices.size(); }

    // Appends `other` moved by `transform`, as a new submesh or into the last one.
    void Append(const Mesh& other, const Mat4& transform, bool newSubMesh);
    // Orders every triangle from index `first` on so its front faces the way its vertex normals point.
    void OrientTriangles(std::size_t first = 0);
    // Object-space bounds of the base shape.
    void Bounds(Vec3& min, Vec3& max) const;
    // A sphere round the base shape and the morph target (kept until the version changes).
    void BoundingSphere(Vec3& center, float& radius) const;
    // The coarsest version good enough at `pixels` high on screen: this mesh or one of its lods.
    const Mesh& ForPixels(float pixels) const;

private:
    std::string _name;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    mutable std::uint64_t _sphereVersion = 0;
    mutable Vec3 _sphereCenter;
    mutable float _sphereRadius = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Loom
