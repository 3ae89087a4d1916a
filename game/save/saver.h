#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json_record.h"
#include "game/save/json_helper.h"

namespace sf {

// Save files: one JSON record per file in the data folder, named by the given name plus
// ".json" (added even when the name already ends in it: stored files rely on that).
// Writes are atomic and reach the disk at the end of the frame. A damaged file is logged,
// moved aside as "<file>.corrupt", and read as absent.
class Saver {
 public:
  static constexpr std::string_view FILES_TYPE = ".json";

  // False (with a logged reason) for names that could leave the data folder.
  static bool IsSafeName(std::string_view fileName);
  // Why such a name is refused, or null for a safe one; logs nothing.
  static const char* UnsafeNameReason(std::string_view fileName);
  // The file name on disk of a save name ("Player_Stats.json" -> "Player_Stats.json.json").
  static std::string FileNameOf(std::string_view fileName) {
    return std::string(fileName) + std::string(FILES_TYPE);
  }

  template <class R>
  static void Save(const R& saveData, std::string_view fileName) {
    Write(fileName, RecordToText(saveData, 2));
  }
  // The file's whole text, or nothing when it does not exist, cannot be read or the name is
  // refused.
  static std::optional<std::string> Load(std::string_view fileName);
  // The record written by Save, or nothing when absent or damaged.
  template <class R>
  static std::optional<R> LoadRecord(std::string_view fileName) {
    const auto text = Load(fileName);
    if (!text) return std::nullopt;
    R record;
    std::string error;
    if (RecordFromText(*text, record, &error)) return record;
    MoveAside(fileName, error);
    return std::nullopt;
  }

  template <class R>
  static void SaveToJson(const R& saveObject, std::string_view fileName) {
    Write(fileName, RecordToText(saveObject, -1));
  }
  // The record, or one with default field values when absent or damaged.
  template <class R>
  static R TryLoadFromJson(std::string_view fileName) {
    return LoadRecord<R>(fileName).value_or(R{});
  }

  template <class T>
  static void SaveListToJson(const std::vector<T>& saveObject, std::string_view fileName) {
    Write(fileName, JsonHelper::ToJson(saveObject));
  }
  // The stored items, or an empty list when absent or damaged.
  template <class T>
  static std::vector<T> TryLoadListFromJson(std::string_view fileName) {
    const auto text = Load(fileName);
    if (!text) return {};
    std::string error;
    if (auto items = JsonHelper::FromJson<T>(*text, &error)) return std::move(*items);
    MoveAside(fileName, error);
    return {};
  }

  // Renames a damaged file to "<file>.corrupt" so that the next save starts afresh.
  static void MoveAside(std::string_view fileName, const std::string& reason);

 private:
  static void Write(std::string_view fileName, std::string text);
};

}  // namespace sf
