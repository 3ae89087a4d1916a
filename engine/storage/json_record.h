#pragma once
// Flat records as JSON objects with the field names as keys, in declaration order.
// A record lists its fields once:
//   struct Stats { int level = 0; float speed = 1;
//     template <class V> void Fields(V& v) { v("level", level); v("speed", speed); } };
// Reading is strict: a missing field, an unknown one, a wrong type or a number that does
// not fit its field (or the range given as a third argument:
// `v("health", health, ValueRange{1, 1e9})`) is an error that names the field.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace sf {

using Json = nlohmann::ordered_json;

// The values a number field may hold; `lowOpen` leaves out `low` itself.
struct ValueRange {
  double low;
  double high;
  bool lowOpen = false;
  bool Holds(double v) const { return (lowOpen ? v > low : v >= low) && v <= high; }
};

namespace json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
Json ToJsonValue(const T& v);

// Where reading faults go. Reading stops at the first, into `first`, unless `all` is set: then
// it goes on past each fault to find every one, and the faulty fields keep their defaults.
struct Faults {
  std::string* first = nullptr;
  std::vector<std::string>* all = nullptr;
  // Always false, for `return faults.Add(...)`.
  bool Add(std::string what) const {
    if (all)
      all->push_back(std::move(what));
    else if (first)
      *first = std::move(what);
    return false;
  }
  bool goOn() const { return all != nullptr; }
};

template <class T>
bool FromJsonValue(const Json& j, T& out, const std::string& path, Faults faults);

struct Writer {
  Json* out;
  template <class T>
  void operator()(const char* name, const T& value) {
    (*out)[name] = ToJsonValue(value);
  }
  template <class T>
  void operator()(const char* name, const T& value, ValueRange) {
    (*this)(name, value);
  }
};

struct Reader {
  const Json* in;
  std::string path;
  Faults faults;
  bool ok = true;
  size_t seen = 0;
  template <class T>
  void operator()(const char* name, T& value) {
    Read(name, value);
  }
  template <class T>
  void operator()(const char* name, T& value, ValueRange range) {
    if (Read(name, value) && !range.Holds(static_cast<double>(value)))
      ok = faults.Add("field \"" + FieldPath(name) + "\" is out of range");
  }

 private:
  std::string FieldPath(const char* name) const { return path.empty() ? name : path + "." + name; }
  // Whether this one field was read well.
  template <class T>
  bool Read(const char* name, T& value) {
    if (!ok && !faults.goOn()) return false;
    auto it = in->find(name);
    if (it == in->end()) return ok = faults.Add("missing field \"" + FieldPath(name) + "\"");
    ++seen;
    if (FromJsonValue(*it, value, FieldPath(name), faults)) return true;
    return ok = false;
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

inline bool Fail(Faults faults, const std::string& path, const char* what) {
  return faults.Add("field \"" + path + "\" " + what);
}

template <class T>
bool FromJsonValue(const Json& j, T& out, const std::string& path, Faults faults) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return Fail(faults, path, "is not true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> v{};
    if (!FromJsonValue(j, v, path, faults)) return false;
    out = static_cast<T>(v);
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) return Fail(faults, path, "is not an integer");
    // Numbers from 2^63 up arrive unsigned and must not wrap.
    const bool fits =
        j.is_number_unsigned()
            ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
            : std::in_range<T>(j.get<int64_t>());
    if (!fits) return Fail(faults, path, "is out of range");
    out = j.is_number_unsigned() ? static_cast<T>(j.get<uint64_t>())
                                 : static_cast<T>(j.get<int64_t>());
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return Fail(faults, path, "is not a number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<T>::max()))
      return Fail(faults, path, "is out of range");
    out = static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return Fail(faults, path, "is not a string");
    out = j.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return Fail(faults, path, "is not a list");
    out.clear();
    out.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size() && (ok || faults.goOn()); ++i)
      if (!FromJsonValue(j[i], out[i], path + "[" + std::to_string(i) + "]", faults)) ok = false;
    return ok;
  } else {
    if (!j.is_object()) return Fail(faults, path, "is not an object");
    Reader r{&j, path, faults};
    out.Fields(r);
    if (!r.ok && !faults.goOn()) return false;
    if (r.seen != j.size()) {
      Json known = Json::object();
      Writer w{&known};
      out.Fields(w);
      for (const auto& [key, _] : j.items())
        if (!known.contains(key)) {
          r.ok = Fail(faults, path.empty() ? key : path + "." + key, "is unknown");
          if (!faults.goOn()) return false;
        }
    }
    return r.ok;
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
  return json_detail::FromJsonValue(j, record, std::string{}, {error, nullptr});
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

// Reads what it can into `record`; every fault, one per bad field (none: read well).
template <class R>
std::vector<std::string> RecordFaultsFromText(const std::string& text, R& record) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return {"not valid JSON"};
  if (!j.is_object()) return {"not a JSON object"};
  std::vector<std::string> faults;
  json_detail::FromJsonValue(j, record, std::string{}, {nullptr, &faults});
  return faults;
}

}  // namespace sf
