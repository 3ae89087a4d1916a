/*
 * Fills the world with the game's data by running a fixed row of readers over one folder and
 * pooling their faults. Each reader reports success and writes its own fault text; the loop splits
 * that text into lines, drops repeats and passes the rest to the caller. Readers that succeed keep
 * what they registered, so after a false return the world may be partly filled.
 */
#include "game/app/game_content.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include "game/app/game_scenes.h"
#include "game/content/data_record.h"
#include "game/content/level_catalog.h"
#include "game/templates/barrack_template.h"
#include "game/templates/base_scene.h"
#include "game/templates/combat_templates.h"
#include "game/templates/level_template.h"
#include "game/templates/support_templates.h"
#include "game/templates/tier_catalog.h"
#include "game/templates/tower_template.h"
#include "game/templates/unit_templates.h"
#include "game/templates/upgrade_template.h"

namespace sf {

bool LoadGameContent(World& w, const std::filesystem::path& content, std::string* error) {
  using Reader = std::function<bool(std::string*)>;
  const Reader readers[] = {
      [&](std::string* e) {
        // Level templates are registered only from a catalog that reported success.
        if (!w.Get<LevelCatalog>().Load(content, e)) return false;
        RegisterLevelTemplates(w);
        return true;
      },
      [&](std::string* e) { return w.Get<BarrackKinds>().Load(content, e); },
      [&](std::string* e) { return base_scene::RegisterTemplates(w, content, PLAYER_TEMPLATE, e); },
      [&](std::string* e) { return combat_scene::RegisterTemplates(w, content, e); },
      [&](std::string* e) { return unit_scene::RegisterTemplates(w, content, e); },
      [&](std::string* e) { return tower_scene::RegisterTemplates(w, content, e); },
      [&](std::string* e) { return w.Get<TierCatalog>().Load(content, e); },
      [&](std::string* e) { return support_scene::RegisterTemplates(w, content, e); },
      [&](std::string* e) { return upgrade_scene::LoadContent(w, content, e); },
  };
  bool ok = true;
  std::vector<std::string> lines;  // a file read by two readers gives its faults once
  for (const Reader& read : readers) {
    std::string faults;
    if (read(&faults)) continue;
    ok = false;
    // A reader that fails without a word still yields one line, naming the folder.
    std::istringstream in(faults.empty() ? content.string() + ": cannot be read" : faults);
    // If two readers report the same line, the first is kept and the second dropped; the order of
    // the others is unchanged.
    for (std::string line; std::getline(in, line);)
      if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
  }
  if (error) {
    // Old text is dropped even when all went well.
    error->clear();
    for (const std::string& line : lines) AddFaultLines(error, line);
  }
  return ok;
}

}  // namespace sf
