/*
 * Keeps a list of pause participants and passes each change on to those that are alive and active.
 */
#include "game/core/pause_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/storage.h"

namespace sf {

void PauseManager::Register(IPauseHandler* handler) {
  if (!handler) return;
  // A component is also held weakly, so its destruction can be noticed. Any other handler must
  // call UnRegister before it dies, since only its bare pointer is kept.
  auto* component = dynamic_cast<Component*>(handler);
  pauseHandlers.push_back({handler, WeakRef<Component>(component), component != nullptr});
}

void PauseManager::UnRegister(IPauseHandler* handler) {
  auto it = std::find_if(pauseHandlers.begin(), pauseHandlers.end(),
                         [&](const Entry& e) { return e.handler == handler; });
  if (it != pauseHandlers.end()) pauseHandlers.erase(it);
}

void PauseManager::SetPause(bool isPaused) {
  Log::Info("Pause is {}", isPaused ? "True" : "False");
  isPaused_ = isPaused;
  if (isPaused_) world().Get<Storage>().Flush();  // the player may leave from the pause
  // A copy: a participant may register others while it is told.
  const auto handlers = pauseHandlers;
  for (const Entry& e : handlers) {
    if (e.isComponent) {
      Component* c = e.component.Get();
      if (!c || !c->gameObject().activeInHierarchy()) continue;
    }
    e.handler->SetPause(isPaused_);
  }
  // Destroyed components are dropped only after the round; inactive ones stay registered and hear
  // the next change once active.
  std::erase_if(pauseHandlers, [](const Entry& e) { return e.isComponent && !e.component; });
}

}  // namespace sf
