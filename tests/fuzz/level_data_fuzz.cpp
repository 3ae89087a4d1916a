// A level file as the catalog reads and checks it.
#include "game/content/level_catalog.h"
#include "tests/fuzz/fuzz_target.h"

SF_FUZZ_TARGET(level_data) {
  sf::LevelLayout layout;
  std::string why;
  if (sf::LevelCatalog::ParseLevel(std::string(sf::fuzz::Text(data, size)), layout, &why))
    (void)sf::LevelCatalog::ToVec3(layout.playerStart);  // a checked level has its three numbers
  return 0;
}
