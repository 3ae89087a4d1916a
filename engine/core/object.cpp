#include "engine/core/object.h"

#include <vector>

namespace sf {
namespace {
struct HandleTable {
  std::vector<uint32_t> generations{0};
  std::vector<uint32_t> free;
  Handle Acquire() {
    uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<uint32_t>(generations.size());
      generations.push_back(1);
    }
    return {index, generations[index]};
  }
  void Release(Handle h) {
    ++generations[h.index];
    free.push_back(h.index);
  }
};
HandleTable& Table() {
  static HandleTable table;
  return table;
}
}  // namespace

bool IsAlive(Handle h) {
  const auto& gens = Table().generations;
  return h.index != 0 && h.index < gens.size() && gens[h.index] == h.generation;
}

Object::Object() : handle_(Table().Acquire()) {}
Object::~Object() { Table().Release(handle_); }

}  // namespace sf
