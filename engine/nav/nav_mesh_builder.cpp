/*
 * Turns level geometry into the bytes of a single Detour tile. Triangles are marked walkable by
 * slope and rasterised into voxels, the voxels are filtered, cut by the obstacles and shrunk by
 * the agent's radius, and what remains is traced into regions, contours, polygons and a detail
 * mesh. Each stage reads the result of the one before, so their order is fixed. A failure at any
 * stage returns an empty vector with the reason in *error, and Recast's own error messages are
 * added where a Recast stage failed.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace sf {
namespace {

class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string errors;

 protected:
  // Keeps errors alone, joined by semicolons, so that a failing stage can append them to its
  // message; warnings and progress are dropped.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(msg, static_cast<size_t>(len));
  }
};

// One overload per Recast type lets a single deleter serve every RcPtr, so the early returns in
// BuildTileData free whatever was allocated.
struct RcFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcFree>;

std::string CheckSettings(const NavMeshSettings& s) {
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  if (!positive(s.agentRadius) || !positive(s.agentHeight) || !positive(s.cellSize) ||
      !positive(s.cellHeight))
    return "agent radius, agent height, cell size and cell height must be positive";
  if (!std::isfinite(s.agentClimb) || s.agentClimb < 0) return "agent climb must not be negative";
  // The negated range also turns away NaN. 90 is left out because its cosine is about zero, which
  // would let nearly vertical walls pass as walkable.
  if (!(s.maxSlope >= 0 && s.maxSlope < 90)) return "max slope must be in [0, 90) degrees";
  return {};
}

// Walkable by slope, whichever way the triangle is wound.
std::vector<unsigned char> WalkableAreas(const NavGeometry& g, float maxSlope) {
  // The slope limit becomes a lower limit on the upward part of the unit normal: 45 degrees gives
  // about 0.707, so a triangle whose normal has a y of 0.8, tilted about 37 degrees, passes.
  const float minUp = std::cos(glm::radians(maxSlope));
  std::vector<unsigned char> areas(g.indices.size() / 3, RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    const Vec3 a = g.vertices[g.indices[3 * t]], b = g.vertices[g.indices[3 * t + 1]],
               c = g.vertices[g.indices[3 * t + 2]];
    const Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has no normal; it stays unwalkable, and testing len first avoids
    // dividing by zero.
    if (len > 0 && std::abs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

// Recast rasterises surfaces only: the floor inside a solid box and its top stay walkable
// unless the volume is cut out.
void CutObstacles(BuildContext& ctx, const NavGeometry& g, const NavMeshSettings& s,
                  rcCompactHeightfield& chf) {
  for (const NavObstacle& o : g.obstacles) {
    const Quat rot = AngleAxis(o.yawDeg, kUp);
    float footprint[12];
    // Listed going round the outline, since Recast takes the footprint as a polygon with its
    // vertices in order.
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      const Vec3 p =
          o.centre + rot * Vec3(corners[i].x * o.halfExtents.x, 0, corners[i].y * o.halfExtents.z);
      footprint[3 * i] = p.x;
      footprint[3 * i + 1] = p.y;
      footprint[3 * i + 2] = p.z;
    }
    // The cut reaches beyond the box both ways, to catch floor slightly below its base and a top
    // surface that voxels have rounded up. A box from 0 to 2 m with a climb of 0.4 and a cell
    // height of 0.2 is cut from -0.4 to 2.2.
    const float bottom = o.centre.y - o.halfExtents.y - s.agentClimb;
    const float top = o.centre.y + o.halfExtents.y + s.cellHeight;
    rcMarkConvexPolyArea(&ctx, footprint, 4, bottom, top, RC_NULL_AREA, chf);
  }
}

}  // namespace

std::vector<uint8_t> BuildTileData(const NavGeometry& geometry, const NavMeshSettings& s,
                                   std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return std::vector<uint8_t>{};
  };
  // Has to come first: the code below takes the address of vertex 0 and follows the indices
  // without checking them.
  if (std::string bad = geometry.Validate(); !bad.empty()) return fail("bad geometry: " + bad);
  if (std::string bad = CheckSettings(s); !bad.empty()) return fail("bad settings: " + bad);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Rounding favours the agent's clearance: height and radius go up, climb goes down. A radius of
  // 0.5 over cells of 0.3 gives 2 cells, so the mesh keeps 0.6 m from edges.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells, so they scale with the cell size: 64 cells of 0.3 m are
  // 5.76 square metres, and an isolated patch smaller than that disappears from the mesh.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = 6 * s.cellSize;
  cfg.detailSampleMaxError = s.cellHeight;

  // Recast reads the vertices as a flat run of floats, three to a vertex, which requires Vec3 to
  // be exactly three packed floats.
  const float* verts = &geometry.vertices[0].x;
  const int nverts = static_cast<int>(geometry.vertices.size());
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // Recast rounds a surface up to the next voxel top: with voxels centred on whole
  // multiples of the cell height that is always half a cell, which the queries take off.
  cfg.bmin[1] -= s.cellHeight * 0.5f;
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width < 1 || cfg.height < 1)
    return fail("the geometry has no walkable area (it spans no cell)");
  // Vertex coordinates are 16-bit cell counts in Detour; the cell budget keeps a mistyped
  // size from asking for gigabytes.
  constexpr int64_t kMaxCells = int64_t{1} << 24;
  // The budget is 16,777,216 cells, a square of 4096 by 4096, or about 1229 m a side at 0.3 m. The
  // product is taken in 64 bits because two sides just under 0xffff would overflow an int.
  if (cfg.width >= 0xffff || cfg.height >= 0xffff || int64_t{cfg.width} * cfg.height > kMaxCells)
    return fail(fmt::format("level of {} x {} cells is too large; raise the cell size", cfg.width,
                            cfg.height));

  BuildContext ctx;
  const std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());
  const int ntris = static_cast<int>(tris.size() / 3);
  const std::vector<unsigned char> areas = WalkableAreas(geometry, s.maxSlope);

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch) ||
      !rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb))
    return fail("rasterising failed: " + ctx.errors);
  // This filter can make spans walkable, namely low ones an agent can step onto, so it runs before
  // the two that only take walkability away.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compacting the heightfield failed: " + ctx.errors);
  // No later stage reads the full heightfield, so its memory is released before the rest is
  // allocated.
  solid.reset();
  // Cutting before the erosion makes the agent's radius apply around obstacles too; cut
  // afterwards, the mesh would run right up to their walls.
  CutObstacles(ctx, geometry, s, *chf);
  // The regions are grown from the distance field, so that is built first. The 0 is the border
  // size: a lone tile has no neighbours to overlap.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("building regions failed: " + ctx.errors);

  RcPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("building contours failed: " + ctx.errors);
  RcPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
    return fail("building polygons failed: " + ctx.errors);
  RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail))
    return fail("building the detail mesh failed: " + ctx.errors);
  // An empty mesh is no error to Recast, so it is caught here, where the reason can still be
  // named.
  if (poly->npolys == 0) return fail("the geometry has no walkable area for this agent");
  if (poly->nverts >= 0xffff)
    return fail(fmt::format("{} mesh vertices is too many", poly->nverts));

  // The default query filter passes only polygons with a flag set.
  std::vector<unsigned short> flags(static_cast<size_t>(poly->npolys), 0);
  for (int i = 0; i < poly->npolys; ++i)
    if (poly->areas[i] == RC_WALKABLE_AREA) flags[static_cast<size_t>(i)] = 1;

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = flags.data();
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in metres, unlike the voxel counts of the same names in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("creating the Detour tile failed");
  // The tile was allocated by Detour and must go back through dtFree, so callers get a copy in an
  // ordinary vector.
  std::vector<uint8_t> out(data, data + size);
  dtFree(data);
  return out;
}

}  // namespace sf
