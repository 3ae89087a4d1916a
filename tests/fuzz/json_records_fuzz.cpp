// The strict record reader on a record with every kind of field it supports.
#include "game/content/level_layout.h"
#include "tests/fuzz/record_round_trip.h"

namespace {
enum class Kind : int32_t { A = 0, B = 1 };
struct Everything {
  bool flag = false;
  int8_t small = 0;
  uint16_t unsignedShort = 0;
  int32_t level = 0;
  int64_t big = 0;
  float speed = 1;
  double exact = 0;
  Kind kind = Kind::A;
  std::vector<sf::LayoutEnemy> items;
  std::vector<std::vector<int32_t>> grid;
  // A template, so one list of names and ranges can serve different visitors.
  template <class V>
  void Fields(V& v) {
    v("flag", flag);
    v("small", small);
    v("unsignedShort", unsignedShort);
    v("level", level, sf::ValueRange{1, 100});
    v("big", big);
    v("speed", speed, sf::ValueRange{0, 1000, true});
    v("exact", exact);
    v("kind", kind);
    v("items", items);
    v("grid", grid);
  }
};
}  // namespace

SF_FUZZ_TARGET(json_records) {
  const std::string text(sf::fuzz::Text(data, size));
  // All three types get the same text. A type that rejects it returns early and the next still
  // runs, so input that fits just one of them is useful. A failed round trip ends in Broken, which
  // does not return.
  sf::fuzz::ReadsBackTheSame<Everything>(text);
  sf::fuzz::ReadsBackTheSame<sf::LayoutEnemyGroup>(text);
  sf::fuzz::ReadsBackTheSame<sf::BarrackData>(text);
  return 0;
}
