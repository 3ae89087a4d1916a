#pragma once
#include "engine/graphics/mesh.h"

namespace sf {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Plane };

// Centred on the origin, y up. Defaults: a unit box, a sphere of diameter 1, a cylinder and
// a capsule 2 tall and 1 across, a cone 1 tall and 1 across, a 10 x 10 plane facing +y.
Mesh BoxMesh(Vec3 size = Vec3(1));
Mesh SphereMesh(float radius = 0.5f, int segments = 16, int rings = 10);
Mesh CylinderMesh(float radius = 0.5f, float height = 2, int segments = 16);
Mesh CapsuleMesh(float radius = 0.5f, float height = 2, int segments = 16, int capRings = 4);
Mesh ConeMesh(float radius = 0.5f, float height = 1, int segments = 16);
// size is (x, z).
Mesh PlaneMesh(Vec2 size = Vec2(10), int cells = 1);
Mesh PrimitiveMesh(PrimitiveType type);

}  // namespace sf
