/*
 * Holds 32-bit integers by key in memory and converts them to and from a JSON object. Setting and
 * deleting mark dirty_ only when the contents really change; Parse leaves that flag alone.
 */
#include "engine/storage/prefs.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

namespace sf {

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::string Prefs::Serialize() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [k, v] : values_) j[k] = v;
  return j.dump(2) + "\n";
}

bool Prefs::Parse(const std::string& text, std::string* error) {
  // Cleared first, so after a failed parse the store is empty rather than holding its old values.
  values_.clear();
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  // Filled aside and moved in only after each entry has passed, so one bad entry cannot leave half
  // a set.
  std::map<std::string, int32_t, std::less<>> parsed;
  // 2147483647 is kept, 2147483648 is refused as above INT32_MAX, and -1 goes through the signed
  // check.
  for (const auto& [k, v] : j.items()) {
    // Numbers from 2^63 up arrive unsigned and must not wrap.
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX) ||
        (!v.is_number_unsigned() && !std::in_range<int32_t>(v.get<int64_t>()))) {
      if (error) *error = "\"" + k + "\" is not a 32-bit integer";
      return false;
    }
    parsed[k] = static_cast<int32_t>(v.get<int64_t>());
  }
  values_ = std::move(parsed);
  return true;
}

}  // namespace sf
