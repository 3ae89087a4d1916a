/*
 * Checks that generated meshes face outward, have the expected size and reject bad input.
 * InwardTriangles is the shared probe: it counts triangles whose winding points towards a given
 * centre, and the primitive and mirroring tests expect zero from it. The builder tests place parts
 * by transform and slot, then read the result back through submesh ranges and bounds. The last
 * test hands the Mesh constructor index lists and submesh ranges that don't fit the vertices.
 */
#include "engine/graphics/mesh.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/graphics/primitives.h"

namespace sf {
namespace {

// Every non-degenerate triangle of a convex mesh faces away from its centre.
int InwardTriangles(const Mesh& m, Vec3 centre) {
  int inward = 0;
  const auto& v = m.vertices();
  const auto& idx = m.indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    const Vec3 n = glm::cross(b - a, c - a);
    // A triangle squeezed to a line or point has no usable normal, so its winding can't be judged.
    if (glm::length(n) < 1e-7f) continue;
    // A face whose plane passes through the centre gives 0 and counts as inward too.
    if (glm::dot(n, (a + b + c) / 3.0f - centre) <= 0) ++inward;
  }
  return inward;
}

struct PrimitiveCase {
  const char* name;
  Mesh mesh;
  Vec3 size;
};

TEST(Primitives, FaceOutwardAndHaveTheirDocumentedSize) {
  const PrimitiveCase cases[] = {
      {"box", BoxMesh({2, 1, 3}), {2, 1, 3}},  {"sphere", SphereMesh(), {1, 1, 1}},
      {"cylinder", CylinderMesh(), {1, 2, 1}}, {"capsule", CapsuleMesh(), {1, 2, 1}},
      {"cone", ConeMesh(), {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(c.mesh.triangleCount(), 0u);
    EXPECT_EQ(InwardTriangles(c.mesh, Vec3(0)), 0);
    const Vec3 size = c.mesh.bounds().max - c.mesh.bounds().min;
    // Flat segments can fall slightly short of a true circle across x and z, so those get more
    // leeway than the height.
    EXPECT_NEAR(size.x, c.size.x, 0.02f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 0.02f);
  }
}

TEST(Primitives, PlaneFacesUp) {
  const Mesh plane = PlaneMesh({4, 6}, 3);
  // Three cells a side with two triangles each: 3 * 3 * 2 = 18.
  EXPECT_EQ(plane.triangleCount(), 18u);
  // A flat sheet has no inside, so a centre one unit below it makes "outward" mean up.
  EXPECT_EQ(InwardTriangles(plane, {0, -1, 0}), 0);
  EXPECT_FLOAT_EQ(plane.bounds().max.x - plane.bounds().min.x, 4);
  EXPECT_FLOAT_EQ(plane.bounds().max.z - plane.bounds().min.z, 6);
}

TEST(MeshBuilder, PartsLandInTheirSlotsAtTheirPlacement) {
  const Mesh box = BoxMesh();
  const MeshRef tank = MeshBuilder("Tank")
                           .Add(box, {0, 0.5f, 0}, kIdentity, {2, 1, 3}, 0)
                           .Add(box, {0, 1.5f, 0}, kIdentity, Vec3(1), 1)
                           .Add(box, {0, 1.5f, 1}, kIdentity, {0.2f, 0.2f, 1}, 1)
                           .Build();
  ASSERT_EQ(tank->subMeshes().size(), 2u);
  EXPECT_EQ(tank->subMeshes()[0].indexCount, box.indices().size());
  // Slot 1 starts where slot 0's indices end, and its two boxes are merged into one range.
  EXPECT_EQ(tank->subMeshes()[1].firstIndex, box.indices().size());
  EXPECT_EQ(tank->subMeshes()[1].indexCount, 2 * box.indices().size());
  EXPECT_FLOAT_EQ(tank->bounds().min.y, 0);
  EXPECT_FLOAT_EQ(tank->bounds().max.y, 2);
  // Both the 3-long hull (3 / 2) and the barrel (1 + 0.5) end at 1.5.
  EXPECT_FLOAT_EQ(tank->bounds().max.z, 1.5f);
}

TEST(MeshBuilder, MirroredPartKeepsFacingOutward) {
  // Scaling by -1 on one axis reverses the winding, so the builder has to turn the triangles back.
  const MeshRef m = MeshBuilder("Mirrored").Add(ConeMesh(), Vec3(0), kIdentity, {-1, 1, 1}).Build();
  EXPECT_EQ(InwardTriangles(*m, Vec3(0)), 0);
}

TEST(MeshBuilder, NegativeSlotIsLoggedAndUsesSlotZero) {
  LogCapture log;
  const MeshRef m = MeshBuilder("Odd").Add(BoxMesh(), Mat4(1), -2).Build();
  EXPECT_EQ(m->subMeshes().size(), 1u);
  EXPECT_TRUE(log.Contains("negative slot -2"));
}

TEST(Mesh, InconsistentDataThrows) {
  std::vector<Vertex> three(3);
  EXPECT_THROW(Mesh("a", three, {0, 1}), std::invalid_argument);
  // Three vertices allow indices 0 to 2, so 3 is out of range.
  EXPECT_THROW(Mesh("b", three, {0, 1, 3}), std::invalid_argument);
  EXPECT_THROW(Mesh("c", three, {0, 1, 2}, {{0, 6}}), std::invalid_argument);
  EXPECT_NE(Mesh("d", three, {0, 1, 2}).id(), Mesh("e", three, {0, 1, 2}).id());
}

}  // namespace
}  // namespace sf
