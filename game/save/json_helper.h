#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"

namespace sf {

// Lists are stored as one object whose only key, "Items", holds the array.
class JsonHelper {
 public:
  template <class T>
  struct Wrapper {
    std::vector<T> Items;
    template <class V>
    void Fields(V& v) {
      v("Items", Items);
    }
  };

  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    return RecordToText(Wrapper<T>{array}, prettyPrint ? 2 : -1);
  }
  // The wrapper's items, or nothing (with the reason) when the text is not such a wrapper.
  template <class T>
  static std::optional<std::vector<T>> FromJson(const std::string& json,
                                                std::string* error = nullptr) {
    Wrapper<T> wrapper;
    if (!RecordFromText(json, wrapper, error)) return std::nullopt;
    return std::move(wrapper.Items);
  }
};

}  // namespace sf
