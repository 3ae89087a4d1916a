/*
 * Generates the basic shapes as indexed triangles, in two ways. Round shapes list a profile of
 * rings from bottom to top, which Revolve sweeps around the y axis; boxes and planes are put
 * together from flat grids by AddGrid. Both helpers fix the winding so that faces point outwards,
 * which holds only if the profile runs upwards on the outside and the grid's u and v are given in
 * the right order. The finished lists go through the Mesh constructor, which checks them.
 */
#include "engine/graphics/primitives.h"

#include <algorithm>
#include <cmath>

namespace sf {
namespace {

constexpr float kPi = 3.14159265358979f;

// One step of a profile. A radius of exactly 0 marks a point on the axis, where Revolve leaves out
// the triangles that would have no area.
struct Ring {
  float radius;
  float y;
};

// A surface of revolution about +y from a profile of rings listed bottom to top.
Mesh Revolve(std::string name, const std::vector<Ring>& profile, int segments) {
  segments = std::max(segments, 3);
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  const auto stride = static_cast<uint32_t>(segments + 1);  // the seam column is doubled for uv
  for (size_t i = 0; i < profile.size(); ++i) {
    // v follows the ring's place in the list, not its height, so unevenly spaced rings stretch the
    // texture.
    const float v =
        profile.size() > 1 ? static_cast<float>(i) / static_cast<float>(profile.size() - 1) : 0;
    for (int j = 0; j <= segments; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(segments);
      // The sweep starts at +z and turns towards +x.
      const float a = u * 2 * kPi;
      vertices.push_back(
          {{profile[i].radius * std::sin(a), profile[i].y, profile[i].radius * std::cos(a)},
           {u, v}});
    }
  }
  for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
    const bool lowerPoint = profile[i].radius == 0;
    const bool upperPoint = profile[i + 1].radius == 0;
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      // a and b are neighbours on the lower ring, d and c lie above them. With 16 segments the
      // stride is 17, so ring 1, column 0 gives a = 17, b = 18, d = 34, c = 35.
      const uint32_t a = i * stride + j, b = a + 1, d = a + stride, c = d + 1;
      // This triangle has its edge a-b on the lower ring and the next has c-d on the upper; when
      // that ring is a point, the edge shrinks to nothing and the triangle is skipped.
      if (!lowerPoint) indices.insert(indices.end(), {a, b, d});
      if (!upperPoint) indices.insert(indices.end(), {b, c, d});
    }
  }
  return Mesh(std::move(name), std::move(vertices), std::move(indices));
}

// A flat grid of cells x cells quads centred at centre, spanning u and v; faces cross(u, v).
void AddGrid(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, Vec3 centre, Vec3 u,
             Vec3 v, int cells) {
  // Indices are offset by what is already there, so several grids can be added to the same lists.
  const auto base = static_cast<uint32_t>(vertices.size());
  const auto n = static_cast<uint32_t>(cells + 1);
  for (int y = 0; y <= cells; ++y)
    for (int x = 0; x <= cells; ++x) {
      const float fx = static_cast<float>(x) / static_cast<float>(cells);
      const float fy = static_cast<float>(y) / static_cast<float>(cells);
      vertices.push_back({centre + u * (fx - 0.5f) + v * (fy - 0.5f), {fx, fy}});
    }
  for (uint32_t y = 0; y < static_cast<uint32_t>(cells); ++y)
    for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
      // p0 to p1 runs along u and p0 to p3 along v, with p2 opposite p0. Both triangles turn from
      // u towards v, which gives them the same facing.
      const uint32_t p0 = base + y * n + x, p1 = p0 + 1, p3 = p0 + n, p2 = p3 + 1;
      indices.insert(indices.end(), {p0, p1, p2, p0, p2, p3});
    }
}

}  // namespace

// The faces share no vertices, so each has the full 0..1 uv range: 24 vertices and 12 triangles in
// all.
Mesh BoxMesh(Vec3 size) {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  const Vec3 h = size * 0.5f;
  const Vec3 x{size.x, 0, 0}, y{0, size.y, 0}, z{0, 0, size.z};
  // Each face spans (u, v) with cross(u, v) pointing out.
  AddGrid(vertices, indices, {h.x, 0, 0}, y, z, 1);
  // Swapping u and v reverses the cross product, which turns this face towards -x; the other two
  // negative sides do the same.
  AddGrid(vertices, indices, {-h.x, 0, 0}, z, y, 1);
  AddGrid(vertices, indices, {0, h.y, 0}, z, x, 1);
  AddGrid(vertices, indices, {0, -h.y, 0}, x, z, 1);
  AddGrid(vertices, indices, {0, 0, h.z}, x, y, 1);
  AddGrid(vertices, indices, {0, 0, -h.z}, y, x, 1);
  return Mesh("Box", std::move(vertices), std::move(indices));
}

Mesh SphereMesh(float radius, int segments, int rings) {
  // With a single step both rings would be poles and no triangle would be left.
  rings = std::max(rings, 2);
  std::vector<Ring> profile;
  for (int i = 0; i <= rings; ++i) {
    const float phi = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
    // The poles are set to 0 by hand because the rounded cosine need not be exactly 0, and Revolve
    // tests for equality.
    profile.push_back({i == 0 || i == rings ? 0 : radius * std::cos(phi), radius * std::sin(phi)});
  }
  return Revolve("Sphere", profile, segments);
}

Mesh CylinderMesh(float radius, float height, int segments) {
  const float h = height / 2;
  // The first and last rings lie on the axis at cap height, so the caps come from the same sweep
  // as the side: with 16 segments, 16 + 32 + 16 triangles.
  return Revolve("Cylinder", {{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

Mesh CapsuleMesh(float radius, float height, int segments, int capRings) {
  capRings = std::max(capRings, 1);
  // Height includes the caps: height 2 and radius 0.5 put the equators at y = -0.5 and 0.5 and the
  // poles at -1 and 1. A height below twice the radius gives a sphere of that radius.
  const float straight = std::max(height / 2 - radius, 0.0f);
  std::vector<Ring> profile;
  for (int i = 0; i <= capRings; ++i) {  // bottom cap, pole to equator
    const float phi = -kPi / 2 + kPi / 2 * static_cast<float>(i) / static_cast<float>(capRings);
    profile.push_back({i == 0 ? 0 : radius * std::cos(phi), -straight + radius * std::sin(phi)});
  }
  // The equator is listed again at its upper height, and the strip between the two equators forms
  // the straight side.
  for (int i = 0; i <= capRings; ++i) {  // top cap, equator to pole
    const float phi = kPi / 2 * static_cast<float>(i) / static_cast<float>(capRings);
    profile.push_back(
        {i == capRings ? 0 : radius * std::cos(phi), straight + radius * std::sin(phi)});
  }
  return Revolve("Capsule", profile, segments);
}

Mesh ConeMesh(float radius, float height, int segments) {
  const float h = height / 2;
  return Revolve("Cone", {{0, -h}, {radius, -h}, {0, h}}, segments);
}

Mesh PlaneMesh(Vec2 size, int cells) {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // u runs along z and v along x because z cross x is +y; the other order would face down. At
  // least one cell is needed, as AddGrid divides by the count.
  AddGrid(vertices, indices, Vec3(0), {0, 0, size.y}, {size.x, 0, 0}, std::max(cells, 1));
  return Mesh("Plane", std::move(vertices), std::move(indices));
}

Mesh PrimitiveMesh(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
      return BoxMesh();
    case PrimitiveType::Sphere:
      return SphereMesh();
    case PrimitiveType::Cylinder:
      return CylinderMesh();
    case PrimitiveType::Capsule:
      return CapsuleMesh();
    case PrimitiveType::Cone:
      return ConeMesh();
    case PrimitiveType::Plane:
      return PlaneMesh();
  }
  // Reached only by a value that matches none of the enumerators.
  return BoxMesh();
}

}  // namespace sf
