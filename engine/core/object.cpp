/*
 * Gives each Object a slot index and that slot's generation for its lifetime. Destruction raises
 * the generation, so old handles fail IsAlive even after the index is reused.
 */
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
      // push_back may move the storage, so the view IsAlive reads must be renewed.
      handleGenerations = {generations.data(), static_cast<uint32_t>(generations.size())};
    }
    return {index, generations[index]};
  }
  void Release(Handle h) {
    ++generations[h.index];
    free.push_back(h.index);
  }
};
// Never destroyed, so that liveness stays readable while statics go at exit.
HandleTable& Table() {
  static HandleTable& table = *new HandleTable;
  return table;
}
}  // namespace

Object::Object() : handle_(Table().Acquire()) {}
Object::~Object() { Table().Release(handle_); }

}  // namespace sf
