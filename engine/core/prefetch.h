#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace sf {

// Asks for every cache line of an object that a pass will read soon.
inline void PrefetchLines(const void* p, size_t bytes) {
  const char* at = static_cast<const char*>(p);
  for (size_t line = 0; line < bytes; line += 64) __builtin_prefetch(at + line);
}

// Asks for every cache line that [p, p + bytes) touches: an object that does not start a line
// ends one line further on than PrefetchLines reaches.
inline void PrefetchSpan(const void* from, const void* to) {
  const auto end = reinterpret_cast<uintptr_t>(to);
  for (auto line = reinterpret_cast<uintptr_t>(from) & ~uintptr_t{63}; line < end; line += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(line));
}
inline void PrefetchSpan(const void* p, size_t bytes) {
  PrefetchSpan(p, static_cast<const char*>(p) + bytes);
}

// Objects of a pass over thousands lie scattered over the heap. Each is asked for in stages,
// one pointer hop a stage, kPrefetchStage places apart, so that no stage waits for memory
// that the one before only asked for: at entry i the pass calls stage(entry, s) on the entry
// kPrefetchStage * (s + 1) places on, for s from 0 to stages - 1. Stage s may read what
// stage s + 1 asked for.
inline constexpr size_t kPrefetchStage = 4;
template <class T, class Stage>
void PrefetchAhead(std::span<T> list, size_t i, int stages, Stage&& stage) {
  for (int s = 0; s < stages; ++s) {
    const size_t ahead = i + kPrefetchStage * static_cast<size_t>(s + 1);
    if (ahead < list.size()) stage(list[ahead], s);
  }
}

}  // namespace sf
