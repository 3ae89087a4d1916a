#pragma once
#include <cstdint>
#include <string>

namespace sf {

// The stored progress of one build spot, under its own `_barrackName`.
struct BarracksBuildStats {
  static constexpr const char* NAME_SUFFIX = "_BarrackPrise.json";

  int32_t _prise = 0;  // the price still to pay
  std::string _barrackName;
  bool isBuilded = false;

  template <class V>
  void Fields(V& v) {
    v("_prise", _prise);
    v("_barrackName", _barrackName);
    v("isBuilded", isBuilded);
  }
};

}  // namespace sf
