#pragma once
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/task.h"
#include "engine/scene/transform.h"

namespace sf {

class CanvasGroup;

// Shared helpers: nearest-target searches, page switching and a scale-up routine.
class Extentions {
 public:
  // The position of the nearest element (the first of equals); for an empty list, the
  // reference position itself rather than a crash.
  template <class T>
  static Vec3 NearestPosition(const std::vector<T*>& enemies, const Transform& playerPos) {
    T* best = Nearest(enemies, playerPos, [](T&) { return true; });
    return best ? PositionOf(*best) : playerPos.position();
  }
  // The node of the nearest element, or null for an empty list. Enemy groups count only
  // while they have a living member.
  template <class T>
  static Transform* NearestTransformPosition(const std::vector<T*>& elements,
                                             const Transform& playerPos) {
    T* best = Nearest(elements, playerPos, [](T& e) {
      if constexpr (requires { e.CheckAliveEnemy(); })
        return e.CheckAliveEnemy() > 0;
      else
        return true;
    });
    return best ? &NodeOf(*best) : nullptr;
  }

  // Shows page `index` (opaque, interactable, blocking input) and hides every other page.
  static void SwapCanvasGroup(const std::vector<CanvasGroup*>& pages, int index);

  // Runs over frames: scale from a tenth of the current one towards scale / 10 in 1.5 s.
  static Routine ScaleTo(Transform& objTransform, Vec3 scale);

 private:
  template <class T>
  static Transform& NodeOf(T& e) {
    if constexpr (requires { e.Transform(); })
      return e.Transform();
    else
      return e.transform();
  }
  template <class T>
  static Vec3 PositionOf(T& e) {
    return NodeOf(e).position();
  }

  template <class T, class Keep>
  static T* Nearest(const std::vector<T*>& elements, const Transform& from, Keep keep) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const Vec3 origin = from.position();
    for (T* e : elements) {
      if (!e || !keep(*e)) continue;
      const float d = Distance(PositionOf(*e), origin);
      if (d < bestDistance) {
        bestDistance = d;
        best = e;
      }
    }
    return best;
  }
};

}  // namespace sf
