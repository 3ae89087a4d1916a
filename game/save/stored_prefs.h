#pragma once
#include <cstdint>
#include <string_view>

namespace sf {

class Storage;

// The game's stored 32-bit integer preferences, in the running world's data folder. Writes
// reach the disk atomically at the end of the frame in which they happen.
class StoredPrefs {
 public:
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetInt(std::string_view key, int32_t value);
  static bool HasKey(std::string_view key);

 private:
  static Storage* Current();
};

}  // namespace sf
