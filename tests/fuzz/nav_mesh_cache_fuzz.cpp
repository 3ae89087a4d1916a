// A baked navigation mesh: as a whole file, and as a tile behind a valid checksum, which
// is what reaches Detour. A mesh that loads must answer queries without reading astray.
#include "engine/nav/nav_mesh.h"
#include "tests/fuzz/fuzz_target.h"

namespace {
void Query(const sf::NavMesh& mesh) {
  for (const sf::Vec3 p : {sf::Vec3(0, 0, 0), sf::Vec3(10, 0, -10), sf::Vec3(-50, 2, 30)})
    (void)mesh.NearestPoint(p);
}
}  // namespace

SF_FUZZ_TARGET(nav_mesh_cache) {
  std::string error;
  if (auto mesh = sf::NavMesh::FromBytes({data, size}, &error)) Query(*mesh);
  if (auto mesh = sf::NavMesh::FromTile({data, size}, sf::NavMeshSettings{}, &error)) Query(*mesh);
  return 0;
}
