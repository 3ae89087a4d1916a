/*
 * Validates a serialized Detour tile in an order that lets each step lean on the one before:
 * header, counts, the total size those counts imply, and only then the arrays and the indices
 * inside them. Arrays are copied out rather than read in place, so the input needs no alignment.
 * The first mismatch ends the check, with its reason in the error string if one was given.
 */
#include "engine/nav/nav_tile_check.h"

#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace sf {
namespace {
// Capping counts at 1048576 keeps int products such as h.detailTriCount * 4 = 4194304 far from
// overflow.
constexpr int kMaxCount = 1 << 20;
// Far past any level, and near enough that Detour's squared distances stay finite.
constexpr float kMaxCoordinate = 1e5f;
// A triangle's flag byte holds two bits for each edge, so the boundary bit is repeated at shifts
// 0, 2 and 4: 1 | 4 | 16 = 21.
constexpr uint8_t kAnyBoundaryEdge =
    DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;

// Rounds up to the four-byte padding between a tile's sections: 5 gives 8, and 8 stays 8.
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// Copies count elements out and moves p past them and their padding. It checks no bounds, so the
// total size must have been compared with the tile's beforehand.
template <class T>
std::vector<T> TakeArray(const uint8_t*& p, int count) {
  std::vector<T> out(static_cast<size_t>(count));
  if (count > 0) std::memcpy(out.data(), p, sizeof(T) * out.size());
  p += Align4(sizeof(T) * out.size());
  return out;
}

bool AllNear(const float* v, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!(std::abs(v[i]) <= kMaxCoordinate)) return false;  // also false for NaN
  return true;
}

std::string CheckPolys(const dtMeshHeader& h, const std::vector<dtPoly>& polys) {
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& poly = polys[i];
    const bool offMesh = i >= h.offMeshBase;
    if (poly.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
      return fmt::format("polygon {} has the wrong type", i);
    if (poly.vertCount < (offMesh ? 2 : 3) || poly.vertCount > DT_VERTS_PER_POLYGON)
      return fmt::format("polygon {} has {} corners", i, poly.vertCount);
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount)
        return fmt::format("polygon {} names corner {} of {}", i, poly.verts[j], h.vertCount);
      // A neighbour is stored one above its index, which leaves 0 for an edge without one: 5 names
      // polygon 4. Values with DT_EXT_LINK stand for a side of the tile, so they skip the range
      // test.
      const unsigned nei = poly.neis[j];
      if (!(nei & DT_EXT_LINK) && nei != 0 && nei - 1 >= static_cast<unsigned>(h.polyCount))
        return fmt::format("polygon {} has neighbour {} of {}", i, nei - 1, h.polyCount);
    }
  }
  return {};
}

// Detail mesh i belongs to ground polygon i. Indexing both arrays with i relies on the caller
// having checked that detailMeshCount equals offMeshBase.
std::string CheckDetail(const dtMeshHeader& h, const std::vector<dtPoly>& polys,
                        const std::vector<dtPolyDetail>& details,
                        const std::vector<uint8_t>& tris) {
  for (int i = 0; i < h.detailMeshCount; ++i) {
    const dtPolyDetail& d = details[i];
    if (size_t{d.vertBase} + d.vertCount > static_cast<size_t>(h.detailVertCount) ||
        size_t{d.triBase} + d.triCount > static_cast<size_t>(h.detailTriCount))
      return fmt::format("detail mesh {} lies outside the detail data", i);
    bool boundary = false;
    for (size_t t = d.triBase; t < size_t{d.triBase} + d.triCount; ++t) {
      // Corner indices count the polygon's own corners first and the extra detail vertices after
      // them: with 4 and 2 of these, 0 to 5 are valid.
      for (int k = 0; k < 3; ++k)
        if (tris[t * 4 + k] >= polys[i].vertCount + d.vertCount)
          return fmt::format("detail triangle {} names a corner outside its mesh", t);
      boundary |= (tris[t * 4 + 3] & kAnyBoundaryEdge) != 0;
    }
    // Detour's nearest point walks the boundary edges and reads null without one.
    if (!boundary) return fmt::format("detail mesh {} has no boundary edge", i);
  }
  return {};
}
}  // namespace

bool CheckDetourTile(std::span<const uint8_t> tile, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = "navigation mesh tile is inconsistent: " + why;
    return false;
  };
  if (tile.size() < sizeof(dtMeshHeader)) return fail("too small");
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
    return fail("not a Detour tile of this version");
  for (const int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
    if (count < 0 || count > kMaxCount) return fail(fmt::format("a count of {}", count));
  if (h.offMeshBase < 0 || h.offMeshBase + h.offMeshConCount != h.polyCount ||
      h.detailMeshCount != h.offMeshBase)
    return fail("polygon, detail and connection counts disagree");
  if (!AllNear(h.bmin, 3) || !AllNear(h.bmax, 3) || !std::isfinite(h.bvQuantFactor))
    return fail("bounds lie out of reach");
  const size_t expected =
      Align4(sizeof(dtMeshHeader)) + Align4(12 * size_t(h.vertCount)) +
      Align4(sizeof(dtPoly) * h.polyCount) + Align4(sizeof(dtLink) * h.maxLinkCount) +
      Align4(sizeof(dtPolyDetail) * h.detailMeshCount) + Align4(12 * size_t(h.detailVertCount)) +
      Align4(4 * size_t(h.detailTriCount)) + Align4(sizeof(dtBVNode) * h.bvNodeCount) +
      Align4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
  // Equality refuses surplus bytes as well as missing ones, and guarantees that the TakeArray
  // calls below stay inside the tile.
  if (expected != tile.size())
    return fail(fmt::format("its counts need {} bytes, it has {}", expected, tile.size()));

  const uint8_t* p = tile.data() + Align4(sizeof(dtMeshHeader));
  const auto verts = TakeArray<float>(p, h.vertCount * 3);
  const auto polys = TakeArray<dtPoly>(p, h.polyCount);
  p += Align4(sizeof(dtLink) * h.maxLinkCount);  // Detour fills the links itself
  const auto details = TakeArray<dtPolyDetail>(p, h.detailMeshCount);
  const auto detailVerts = TakeArray<float>(p, h.detailVertCount * 3);
  const auto detailTris = TakeArray<uint8_t>(p, h.detailTriCount * 4);
  const auto nodes = TakeArray<dtBVNode>(p, h.bvNodeCount);
  const auto connections = TakeArray<dtOffMeshConnection>(p, h.offMeshConCount);

  if (!AllNear(verts.data(), verts.size()) || !AllNear(detailVerts.data(), detailVerts.size()))
    return fail("a corner lies out of reach");
  if (std::string why = CheckPolys(h, polys); !why.empty()) return fail(why);
  if (std::string why = CheckDetail(h, polys, details, detailTris); !why.empty()) return fail(why);
  // In Detour a negative i is the distance an inner node lets a search skip, not a polygon index,
  // so it passes here.
  for (const dtBVNode& node : nodes)
    if (node.i >= h.polyCount) return fail(fmt::format("a bounding node names polygon {}", node.i));
  for (const dtOffMeshConnection& c : connections)
    if (c.poly < h.offMeshBase || c.poly >= h.polyCount || !AllNear(c.pos, 6) ||
        !AllNear(&c.rad, 1))
      return fail("an off-mesh connection is out of place");
  return true;
}

}  // namespace sf
