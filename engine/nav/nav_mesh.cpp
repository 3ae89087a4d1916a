/*
 * Keeps a navigation mesh as one blob of header and Detour tile, and answers point and route
 * queries on it. Build makes a tile and passes it to FromTile, which wraps it in a header;
 * FromBytes instead checks a blob that already has one. Both end in Init, which must succeed
 * before a query may run, since it creates the Detour objects the queries use. Results pass
 * through Ground, which takes off the height the voxels added.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourAlloc.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_tile_check.h"

namespace sf {
namespace {

// Blob: magic, format version, settings, tile size, tile checksum, tile data.
constexpr char kMagic[4] = {'S', 'F', 'N', 'V'};
constexpr uint32_t kVersion = 1;
// Comes to 44 bytes with 24 of settings. The sum has to match what FromTile puts and FromBytes
// takes, field by field and in the same order, because the tile is found at this offset.
constexpr size_t kHeaderSize = 4 + 4 + sizeof(NavMeshSettings) + 4 + 8;
constexpr int kMaxQueryNodes = 4096;

// Xor with a byte and multiplication by an odd number can both be undone in 64 bits, so two inputs
// of equal length that differ in a single byte never share a sum.
uint64_t Checksum(const uint8_t* p, size_t n) {
  uint64_t h = 1469598103934665603ULL;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
  return h;
}

template <class T>
void Put(std::vector<uint8_t>& out, const T& v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  out.insert(out.end(), p, p + sizeof(T));
}

// Copies the value out instead of casting the pointer, as fields may lie unaligned: the checksum
// starts 36 bytes into the blob. It checks no bounds, so the caller must have made sure that
// enough bytes remain.
template <class T>
T Take(const uint8_t*& p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  p += sizeof(T);
  return v;
}

}  // namespace

NavMesh::NavMesh(std::vector<uint8_t> bytes, NavMeshSettings settings)
    : bytes_(std::move(bytes)), settings_(settings), detour_(std::make_unique<Detour>()) {}

// Defined here because destroying detour_ needs the complete Detour type, which the public header
// only declares.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry,
                                        const NavMeshSettings& settings, std::string* error) {
  std::vector<uint8_t> tile = BuildTileData(geometry, settings, error);
  if (tile.empty()) return nullptr;
  return FromTile(tile, settings, error);
}

std::unique_ptr<NavMesh> NavMesh::FromTile(std::span<const uint8_t> tile,
                                           const NavMeshSettings& settings, std::string* error) {
  std::vector<uint8_t> blob;
  blob.reserve(kHeaderSize + tile.size());
  blob.insert(blob.end(), kMagic, kMagic + 4);
  Put(blob, kVersion);
  Put(blob, settings);
  Put(blob, static_cast<uint32_t>(tile.size()));
  Put(blob, Checksum(tile.data(), tile.size()));
  blob.insert(blob.end(), tile.begin(), tile.end());
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<NavMesh> mesh(new NavMesh(std::move(blob), settings));
  if (!mesh->Init(error)) return nullptr;
  return mesh;
}

std::unique_ptr<NavMesh> NavMesh::FromBytes(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<NavMesh> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // The size test comes first and covers every header read below as well as the magic.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0)
    return fail("not a navigation mesh");
  const uint8_t* p = bytes.data() + 4;
  if (const auto version = Take<uint32_t>(p); version != kVersion)
    return fail(
        fmt::format("navigation mesh format {} is not the supported {}", version, kVersion));
  const auto settings = Take<NavMeshSettings>(p);
  const auto tileSize = Take<uint32_t>(p);
  const auto checksum = Take<uint64_t>(p);
  // Any difference counts, surplus bytes included. Passing this also keeps the checksum below,
  // which reads tileSize bytes, inside the blob.
  if (tileSize != bytes.size() - kHeaderSize)
    return fail(fmt::format("navigation mesh is truncated ({} of {} tile bytes)",
                            bytes.size() - kHeaderSize, tileSize));
  if (Checksum(p, tileSize) != checksum)
    return fail("navigation mesh is damaged (checksum mismatch)");
  std::unique_ptr<NavMesh> mesh(
      new NavMesh(std::vector<uint8_t>(bytes.begin(), bytes.end()), settings));
  if (!mesh->Init(error)) return nullptr;
  return mesh;
}

bool NavMesh::Init(std::string* error) {
  const size_t tileSize = bytes_.size() - kHeaderSize;
  if (!CheckDetourTile({bytes_.data() + kHeaderSize, tileSize}, error)) return false;
  // Detour writes its links into the tile, so it gets its own copy to own.
  auto* tile = static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM));
  std::memcpy(tile, bytes_.data() + kHeaderSize, tileSize);
  detour_->mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA gives the tile to the mesh only once init succeeds; after a failure it still
  // belongs to this function, hence the dtFree.
  if (dtStatusFailed(detour_->mesh->init(tile, static_cast<int>(tileSize), DT_TILE_FREE_DATA))) {
    dtFree(tile);
    if (error) *error = "Detour rejected the navigation mesh tile";
    return false;
  }
  // The cast picks the const overload of getTile, the public one.
  detour_->tile = static_cast<const dtNavMesh*>(detour_->mesh)->getTile(0);
  // Half a cell, 0.1 m at the default cell height of 0.2, matching the half cell by which
  // BuildTileData lowers the grid's floor. Changing one without the other shifts every returned
  // height.
  detour_->heightBias = settings_.cellHeight * 0.5f;
  detour_->query = dtAllocNavMeshQuery();
  if (dtStatusFailed(detour_->query->init(detour_->mesh, kMaxQueryNodes))) {
    if (error) *error = "Detour could not set up its queries";
    return false;
  }
  return true;
}

int NavMesh::polygonCount() const { return detour_->tile->header->polyCount; }

std::optional<Vec3> NavMesh::NearestPoint(Vec3 p, float maxDistance) const {
  const Vec3 extents{maxDistance};
  dtPolyRef ref = 0;
  Vec3 nearest{0};
  // Detour reports success even when no polygon lies in the search box and then leaves ref at 0,
  // so both need testing.
  if (dtStatusFailed(detour_->query->findNearestPoly(Ptr(p), Ptr(extents), &detour_->filter, &ref,
                                                     Ptr(nearest))) ||
      !ref)
    return std::nullopt;
  return detour_->Ground(nearest);
}

std::vector<Vec3> NavMesh::Route(Vec3 from, Vec3 to, float maxDistance) const {
  constexpr int kMaxPolygons = 256, kMaxCorners = 32;
  const Vec3 extents{maxDistance};
  const Detour& d = *detour_;
  dtPolyRef start = 0, end = 0;
  Vec3 a{0}, b{0};
  if (dtStatusFailed(
          d.query->findNearestPoly(Ptr(from), Ptr(extents), &d.filter, &start, Ptr(a))) ||
      dtStatusFailed(d.query->findNearestPoly(Ptr(to), Ptr(extents), &d.filter, &end, Ptr(b))) ||
      !start || !end)
    return {};
  dtPolyRef polygons[kMaxPolygons];
  int polygonCount = 0;
  // An unreachable goal, or a way of more than 256 polygons, still counts as success and yields a
  // shorter list whose last polygon is not end. That is why b is moved onto that last polygon
  // below.
  if (dtStatusFailed(d.query->findPath(start, end, Ptr(a), Ptr(b), &d.filter, polygons,
                                       &polygonCount, kMaxPolygons)) ||
      polygonCount == 0)
    return {};
  // A way that stops short ends at the point of its last polygon nearest the goal.
  if (polygons[polygonCount - 1] != end)
    d.query->closestPointOnPoly(polygons[polygonCount - 1], Ptr(b), Ptr(b), nullptr);
  Vec3 corners[kMaxCorners];
  int cornerCount = 0;
  // A way with more than 32 corners is cut to the first 32 and still succeeds. The two null
  // arguments decline the flags and polygon of each corner.
  if (dtStatusFailed(d.query->findStraightPath(Ptr(a), Ptr(b), polygons, polygonCount,
                                               Ptr(corners[0]), nullptr, nullptr, &cornerCount,
                                               kMaxCorners)))
    return {};
  std::vector<Vec3> route;
  for (int i = 0; i < cornerCount; ++i) route.push_back(d.Ground(corners[i]));
  return route;
}

}  // namespace sf
