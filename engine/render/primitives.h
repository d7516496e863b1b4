#pragma once
// Meshes built in code. Sizes are full extents in object units, centred on the origin unless noted.
#include <vector>

#include "engine/render/mesh.h"

namespace Loom::Primitives {

MeshPtr Box(Vec3 size);
// A box whose edges and corners are rounded by `radius`, with `segments` steps per rounded edge.
MeshPtr RoundedBox(Vec3 size, float radius, int segments = 4);
// Upright along y, flat caps.
MeshPtr Cylinder(float radius, float height, int segments = 32);
// Upright along y with rounded top and bottom rims.
MeshPtr RoundedCylinder(float radius, float height, float cornerRadius, int segments = 32,
                        int cornerSteps = 4);
// A ring with a hole along y and rounded rims.
MeshPtr Tube(float outerRadius, float innerRadius, float height, float cornerRadius, int segments = 32,
             int cornerSteps = 4);
// A tube whose morph target is the same tube squashed: lower, wider, its hole nearly closed. Meant for
// many small copies on screen, so fewer segments and rim steps keep it cheap.
MeshPtr MorphingTube(float outerRadius, float innerRadius, float height, int segments = 24,
                     int cornerSteps = 4);
MeshPtr Sphere(float radius, int rings = 16, int segments = 32);
// A profile of (radius, height) points swept around the y axis: vases, pots, lamp shades, a ring from a
// circle drawn off the axis. Walk the profile with the outside on the right (up the outer wall, down an
// inner one); normals are smooth along it, and a point given twice makes a crease there. An end on the
// axis closes the shape; a walk that ends where it began is smooth all round.
MeshPtr Lathe(const std::vector<Vec2>& profile, int segments = 32);
// In the xz plane facing +y.
MeshPtr Plane(float width, float depth, int subdivisions = 1);
MeshPtr Disc(float radius, int segments = 32);
// In the xy plane facing -z (towards a camera looking down +z): sprites and particles.
MeshPtr Quad(float width = 1, float height = 1);

}  // namespace Loom::Primitives
