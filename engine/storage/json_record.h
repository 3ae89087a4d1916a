#pragma once
// Flat records as JSON objects with the field names as keys, in declaration order.
// A record lists its fields once:
//   struct Stats { int level = 0; float speed = 1;
//     template <class V> void Fields(V& v) { v("level", level); v("speed", speed); } };
// Reading is strict: a missing field, an unknown one or a wrong type is an error that
// names the field.
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace sf {

using Json = nlohmann::ordered_json;

namespace json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
Json ToJsonValue(const T& v);
template <class T>
bool FromJsonValue(const Json& j, T& out, const std::string& path, std::string* error);

struct Writer {
  Json* out;
  template <class T>
  void operator()(const char* name, const T& value) { (*out)[name] = ToJsonValue(value); }
};

struct Reader {
  const Json* in;
  std::string path;
  std::string* error;
  bool ok = true;
  size_t seen = 0;
  template <class T>
  void operator()(const char* name, T& value) {
    if (!ok) return;
    const std::string field = path.empty() ? name : path + "." + name;
    auto it = in->find(name);
    if (it == in->end()) {
      ok = false;
      if (error) *error = "missing field \"" + field + "\"";
      return;
    }
    ++seen;
    ok = FromJsonValue(*it, value, field, error);
  }
};

template <class T>
Json ToJsonValue(const T& v) {
  if constexpr (IsVector<T>::value) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(ToJsonValue(e));
    return a;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(v);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return v;
  } else {
    Json o = Json::object();
    Writer w{&o};
    const_cast<T&>(v).Fields(w);
    return o;
  }
}

inline bool Fail(std::string* error, const std::string& path, const char* what) {
  if (error) *error = "field \"" + path + "\" " + what;
  return false;
}

template <class T>
bool FromJsonValue(const Json& j, T& out, const std::string& path, std::string* error) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return Fail(error, path, "is not true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if (!j.is_number_integer()) return Fail(error, path, "is not an integer");
    out = static_cast<T>(j.get<std::underlying_type_t<T>>());
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) return Fail(error, path, "is not an integer");
    const auto v = j.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) || (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
      return Fail(error, path, "is out of range");
    out = static_cast<T>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return Fail(error, path, "is not a number");
    out = j.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return Fail(error, path, "is not a string");
    out = j.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return Fail(error, path, "is not a list");
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FromJsonValue(j[i], out[i], path + "[" + std::to_string(i) + "]", error)) return false;
  } else {
    if (!j.is_object()) return Fail(error, path, "is not an object");
    Reader r{&j, path, error};
    out.Fields(r);
    if (!r.ok) return false;
    if (r.seen != j.size()) {
      for (const auto& [key, _] : j.items()) {
        Json probe = Json::object();
        Writer w{&probe};
        out.Fields(w);
        if (!probe.contains(key)) return Fail(error, path.empty() ? key : path + "." + key, "is unknown");
      }
    }
  }
  return true;
}
}  // namespace json_detail

template <class R>
Json RecordToJson(const R& record) {
  return json_detail::ToJsonValue(record);
}

template <class R>
std::string RecordToText(const R& record, int indent = 2) {
  return RecordToJson(record).dump(indent);
}

// Reads into `record`; on failure `record` may be partly filled and `error` says why.
template <class R>
bool RecordFromJson(const Json& j, R& record, std::string* error = nullptr) {
  return json_detail::FromJsonValue(j, record, std::string{}, error);
}

template <class R>
bool RecordFromText(const std::string& text, R& record, std::string* error = nullptr) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = "not valid JSON";
    return false;
  }
  return RecordFromJson(j, record, error);
}

}  // namespace sf
