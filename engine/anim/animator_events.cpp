/*
 * Queues the clip events that a playback step passes and later calls their handlers on the
 * components of the animator's object. CollectEvents stores index pairs and FireEvents looks them
 * up in keep, which must therefore be the controller they were collected from.
 */
#include "engine/anim/animator.h"
#include "engine/anim/event_passes.h"
#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/scene/game_object.h"

namespace sf {

void Animator::CollectEvents(int clip, double from, double to, bool includeFrom) {
  const AnimationClip& c = controller_->clips()[clip];
  const auto& events = c.events();
  for (size_t e = 0; e < events.size(); ++e) {
    const int passes = EventPasses(from, to, includeFrom, c.loop(), events[e].normalizedTime);
    for (int i = 0; i < passes; ++i) dueEvents_.emplace_back(clip, static_cast<int>(e));
  }
}

// keep is held by value so that the clip and event references below stay valid even if a handler
// replaces the animator's controller.
void Animator::FireEvents(std::shared_ptr<const AnimatorController> keep) {
  std::vector<std::pair<int, int>> due;
  // Emptied before the loop, so events queued by a handler go to a fresh list and not the one
  // being walked.
  due.swap(dueEvents_);
  for (const auto& [clip, index] : due) {
    if (!isActiveAndEnabled()) break;  // a handler switched this animator off
    const AnimationClip& c = keep->clips()[clip];
    const AnimationEvent& e = c.events()[index];
    bool handled = false;
    GameObject& go = gameObject();
    for (size_t i = 0; i < go.components().size(); ++i) {  // handlers may add components
      Component& component = *go.components()[i];
      if (const auto* h = MembersOf(component).FindHandler(e.handler)) {
        h->call(component);
        handled = true;
      }
    }
    if (!handled)
      Log::Warning("Animator on \"{}\": no component handles event \"{}\" of clip \"{}\"",
                   go.name(), e.handler, c.name());
  }
  due.clear();
  if (dueEvents_.empty()) dueEvents_.swap(due);  // keep the capacity
}

}  // namespace sf
