/*
 * Passes save texts by name to the storage of the current world. Load and Write first need a world
 * and then an acceptable name; otherwise the reason is logged, Load returns nothing and Write
 * drops the text.
 */
#include "game/save/saver.h"

#include "engine/core/log.h"
#include "engine/storage/storage.h"

namespace sf {
namespace {
// Null without a world, so each caller must check it.
Storage* CurrentStorage() {
  World* world = World::Current();
  if (!world) Log::Error("No world to save in");
  return world ? &world->Get<Storage>() : nullptr;
}
}  // namespace

// Returns null for an acceptable name, else the reason as text for the log. "a.json" passes,
// "a/b.json" does not.
const char* Saver::UnsafeNameReason(std::string_view fileName) {
  if (fileName.empty()) return "it is empty";
  if (fileName == "." || fileName == "..") return "it names a folder";
  for (const char ch : fileName) {
    if (ch == '/' || ch == '\\') return "it holds a path separator";
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters
    // without the cast.
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return "it holds a control character";
  }
  return nullptr;
}

bool Saver::IsSafeName(std::string_view fileName) {
  const char* why = UnsafeNameReason(fileName);
  if (why) Log::Error("Save name \"{}\" refused: {}", fileName, why);
  return why == nullptr;
}

std::optional<std::string> Saver::Load(std::string_view fileName) {
  Storage* storage = CurrentStorage();
  if (!storage || !IsSafeName(fileName)) return std::nullopt;
  // A file that cannot be read is reported and kept out of every save by the storage.
  ReadResult r = storage->Read(FileNameOf(fileName));
  if (r.ok) return std::move(r.text);
  return std::nullopt;
}

void Saver::Write(std::string_view fileName, std::string text) {
  Storage* storage = CurrentStorage();
  if (!storage || !IsSafeName(fileName)) return;
  storage->Write(FileNameOf(fileName), std::move(text));
}

// The outcome goes only to the log; the caller cannot tell whether the move succeeded.
void Saver::MoveAside(std::string_view fileName, const std::string& reason) {
  Storage* storage = CurrentStorage();
  if (!storage) return;
  // Taken before the move, so both messages can name the file's original place.
  const auto path = storage->PathOf(FileNameOf(fileName));
  std::string error;
  if (const auto aside = storage->MoveAside(FileNameOf(fileName), &error))
    Log::Error("Save file {} is damaged ({}); moved aside to {}", path.string(), reason,
               aside->string());
  else
    Log::Error("Save file {} is damaged ({}); could not move it aside: {}", path.string(), reason,
               error);
}

}  // namespace sf
