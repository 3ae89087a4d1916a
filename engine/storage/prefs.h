#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/storage/file_io.h"

namespace sf {

// Named 32-bit integer preferences, kept as one JSON object.
class Prefs {
 public:
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, int32_t value);
  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  void DeleteKey(std::string_view key);
  void DeleteAll();
  const std::map<std::string, int32_t, std::less<>>& values() const { return values_; }

  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }
  std::string Serialize() const;
  // Replaces the values with the text's; on damaged text keeps nothing and says why.
  bool Parse(const std::string& text, std::string* error);

 private:
  std::map<std::string, int32_t, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace sf
