/*
 * Turns controller JSON into an AnimatorController in two stages: the records mirror the JSON and
 * are filled through their Fields templates, then Build turns them into parameters, clips, layers
 * and states. Problems found while building surface as std::invalid_argument and are caught in
 * ParseAnimatorController, which puts the source in front of the message. LoadAnimatorController
 * adds the reading of the file and then takes the same path.
 */
#include "engine/anim/animator_controller_loader.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/storage/file_io.h"
#include "engine/storage/json_record.h"

namespace sf {
namespace {

// Serves both position and rotation keys; value is a list of free length until Triple checks it.
struct KeyRecord {
  float time = 0;
  std::vector<float> value;  // x, y, z
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("value", value);
  }
};

struct CurveRecord {
  std::string bone;
  std::vector<KeyRecord> positions, rotations;
  template <class V>
  void Fields(V& v) {
    v("bone", bone);
    v("positions", positions);
    v("rotations", rotations);
  }
};

struct EventRecord {
  float time = 0;
  std::string handler;
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("handler", handler);
  }
};

struct ClipRecord {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<CurveRecord> curves;
  std::vector<EventRecord> events;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("curves", curves);
    v("events", events);
  }
};

struct ParameterRecord {
  std::string name;
  float value = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("value", value);
  }
};

struct LayerRecord {
  std::string name;
  float weight = 1;
  std::string defaultState;  // "" = the first state
  std::vector<AnimatorStateDesc> states;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("weight", weight);
    v("defaultState", defaultState);
    v("states", states);
  }
};

struct ControllerRecord {
  std::vector<ParameterRecord> parameters;
  std::vector<ClipRecord> clips;
  std::vector<LayerRecord> layers;
  template <class V>
  void Fields(V& v) {
    v("parameters", parameters);
    v("clips", clips);
    v("layers", layers);
  }
};

// The clip and curve are passed in just to name the key's owner in the message.
Vec3 Triple(const KeyRecord& key, const ClipRecord& clip, const CurveRecord& curve) {
  if (key.value.size() != 3)
    throw std::invalid_argument(
        fmt::format("clip \"{}\": bone \"{}\": a key needs 3 values, not {}", clip.name, curve.bone,
                    key.value.size()));
  return {key.value[0], key.value[1], key.value[2]};
}

AnimationClip BuildClip(const ClipRecord& r) {
  AnimationClip clip(r.name, r.length, r.loop);
  for (const CurveRecord& curve : r.curves) {
    for (const KeyRecord& k : curve.positions)
      clip.AddPositionKey(curve.bone, k.time, Triple(k, r, curve));
    // The file's three angles become a rotation here, at load time, not when the clip is sampled.
    for (const KeyRecord& k : curve.rotations)
      clip.AddRotationKey(curve.bone, k.time, Euler(Triple(k, r, curve)));
  }
  for (const EventRecord& e : r.events) clip.AddEvent(e.time, e.handler);
  return clip;
}

// Fills a mutable controller and hands it out as const, so that those who share it cannot alter
// it. An exception on the way destroys the half-built object, so a caller gets a complete
// controller or none.
std::shared_ptr<const AnimatorController> Build(const ControllerRecord& r) {
  auto controller = std::make_shared<AnimatorController>();
  for (const ParameterRecord& p : r.parameters) controller->AddParameter(p.name, p.value);
  for (const ClipRecord& c : r.clips) controller->AddClip(BuildClip(c));
  // Without this check the loop below would do nothing and return a controller with no layer to
  // play.
  if (r.layers.empty()) throw std::invalid_argument("there are no layers");
  for (const LayerRecord& l : r.layers) {
    const int layer = controller->AddLayer(l.name, l.weight);
    for (const AnimatorStateDesc& s : l.states) controller->AddState(layer, s);
    // Set after the layer's states are added, so the name can refer to any of them; an empty name
    // makes no call.
    if (!l.defaultState.empty()) controller->SetDefaultState(layer, l.defaultState);
  }
  return controller;
}

}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  std::string_view source,
                                                                  std::string* error) {
  ControllerRecord record;
  std::string why;
  if (!RecordFromText(std::string(text), record, &why)) {
    // error may be null, in which case the caller learns just that the parse failed.
    if (error) *error = fmt::format("{}: {}", source, why);
    return nullptr;
  }
  // Only std::invalid_argument, or a type derived from it, becomes a null result here; other
  // exceptions pass on to the caller.
  try {
    return Build(record);
  } catch (const std::invalid_argument& e) {
    if (error) *error = fmt::format("{}: {}", source, e.what());
    return nullptr;
  }
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& file,
                                                                 std::string* error) {
  const ReadResult read = ReadTextFile(file);
  if (!read.ok) {
    if (error)
      *error = fmt::format("{}: {}", file.string(), read.missing ? "no such file" : read.error);
    return nullptr;
  }
  return ParseAnimatorController(read.text, file.string(), error);
}

}  // namespace sf
