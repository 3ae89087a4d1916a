#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/json_record.h"

namespace sf {

// Reads a shipped tuning record strictly. On any fault `error` names the file and, for
// a bad field, the field ("data/player_data.json: missing field \"raycastDistance\"").
template <class R>
std::optional<R> LoadDataRecord(const std::filesystem::path& file, std::string* error = nullptr) {
  const ReadResult read = ReadTextFile(file);
  std::string why;
  R record;
  if (!read.ok)
    why = read.missing ? "file not found" : read.error;
  else if (RecordFromText(read.text, record, &why))
    return record;
  if (error) *error = file.string() + ": " + why;
  return std::nullopt;
}

// As LoadDataRecord, but a fault is logged as an error and answered with `fallback`.
template <class R>
R LoadDataRecordOr(const std::filesystem::path& file, R fallback) {
  std::string error;
  if (auto record = LoadDataRecord<R>(file, &error)) return *record;
  Log::Error("{}", error);
  return fallback;
}

}  // namespace sf
