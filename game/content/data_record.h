#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
// reads well but cannot work ("field \"speed\" must be above 0"), or is empty. Shared for the
// templates built from it; a fault becomes a further line of `faults`.
template <class R>
std::shared_ptr<const R> LoadSharedRecord(const std::filesystem::path& file,
                                          std::string (*fault)(const R&), std::string* faults) {
  std::string why;
  auto record = LoadDataRecord<R>(file, &why);
  if (record) why = fault(*record);
  if (why.empty()) return std::make_shared<const R>(std::move(*record));
  AddFaultLines(faults, record ? file.string() + ": " + why : why);
  return nullptr;
}

// One record for each of `kinds` (entries with a `name` and a `file` under `folder`), by name;
// nothing when any is bad, with every fault a line of `error`.
template <class R, class Kinds>
std::optional<std::map<std::string, std::shared_ptr<const R>, std::less<>>> LoadRecordsByName(
    const std::filesystem::path& folder, const Kinds& kinds, std::string (*fault)(const R&),
    std::string* error) {
  std::map<std::string, std::shared_ptr<const R>, std::less<>> records;
  std::string faults;
  for (const auto& kind : kinds)
    if (auto record = LoadSharedRecord<R>(folder / kind.file, fault, &faults))
      records.emplace(kind.name, std::move(record));
  if (faults.empty()) return records;
  if (error) *error = faults;
  return std::nullopt;
}

}  // namespace sf
