/*
 * Passes integer reads and writes on to the preferences in the current world's Storage, which is
 * looked up again on each call so that no pointer is kept from one world to the next. Without a
 * world, reads give the default, HasKey gives false, and a write is logged and dropped.
 */
#include "game/save/stored_prefs.h"

#include "engine/core/log.h"
#include "engine/storage/storage.h"

namespace sf {

Storage* StoredPrefs::Current() {
  World* world = World::Current();
  return world ? &world->Get<Storage>() : nullptr;
}

int32_t StoredPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  Storage* s = Current();
  return s ? s->prefs().GetInt(key, defaultValue) : defaultValue;
}

void StoredPrefs::SetInt(std::string_view key, int32_t value) {
  if (Storage* s = Current())
    s->prefs().SetInt(key, value);
  else
    Log::Error("No world to store \"{}\" in", key);
}

bool StoredPrefs::HasKey(std::string_view key) {
  Storage* s = Current();
  return s && s->prefs().HasKey(key);
}

}  // namespace sf
