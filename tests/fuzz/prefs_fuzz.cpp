// "prefs.json" and the frame journal, both read at start-up from whatever a crash left.
#include "engine/storage/frame_journal.h"
#include "engine/storage/prefs.h"
#include "tests/fuzz/fuzz_target.h"

SF_FUZZ_TARGET(prefs) {
  using namespace sf;
  const std::string text(fuzz::Text(data, size));
  Prefs prefs;
  if (prefs.Parse(text, nullptr)) {
    Prefs again;
    if (!again.Parse(prefs.Serialize(), nullptr) || again.values() != prefs.values())
      fuzz::Broken("preferences written back read differently");
  }
  if (const auto files = FrameJournal::Decode(text))
    if (FrameJournal::Decode(FrameJournal::Encode(*files)) != files)
      fuzz::Broken("a journal re-encoded reads differently");
  return 0;
}
