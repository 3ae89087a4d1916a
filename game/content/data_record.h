#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/json_record.h"

namespace sf {

// Adds `lines` (one fault a line) below what `error` already holds.
inline void AddFaultLines(std::string* error, const std::string& lines) {
  if (!error || lines.empty()) return;
  if (!error->empty()) *error += '\n';
  *error += lines;
}

// Why a shipped file could not be read.
inline std::string ReadFault(const ReadResult& read) {
  return read.missing ? "file not found" : read.error;
}

// Reads a shipped tuning record strictly. On any fault `error` gets one line per fault, each
// naming the file and, for a bad field, the field
// ("data/player_data.json: missing field \"raycastDistance\"").
template <class R>
std::optional<R> LoadDataRecord(const std::filesystem::path& file, std::string* error = nullptr) {
  const ReadResult read = ReadTextFile(file);
  R record;
  const std::vector<std::string> faults = !read.ok ? std::vector<std::string>{ReadFault(read)}
                                                   : RecordFaultsFromText(read.text, record);
  if (faults.empty()) return record;
  if (error) {
    error->clear();
    for (const std::string& fault : faults) AddFaultLines(error, file.string() + ": " + fault);
  }
  return std::nullopt;
}

// As LoadDataRecord, and the record must also pass `fault`, which names the first field that
// reads well but cannot work ("field \"speed\" must be above 0"), or is empty.
template <class R>
std::optional<R> LoadCheckedRecord(const std::filesystem::path& file,
                                   std::string (*fault)(const R&), std::string* error) {
  auto record = LoadDataRecord<R>(file, error);
  if (!record) return std::nullopt;
  if (const std::string why = fault(*record); !why.empty()) {
    if (error) *error = file.string() + ": " + why;
    return std::nullopt;
  }
  return record;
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
