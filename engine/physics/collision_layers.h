#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sf {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Up to 32 named layers and which pairs of them collide (triggers included).
class CollisionLayers {
 public:
  static constexpr int kCount = 32;

  CollisionLayers();

  // False (and a logged error) for an index outside [0, 32) or a name another layer has.
  bool SetName(int layer, std::string name);
  // Empty for an unnamed or invalid layer.
  const std::string& Name(int layer) const;
  // -1 for an unknown name.
  int NameToLayer(std::string_view name) const;
  // Unknown names are logged and left out of the mask.
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;

  void IgnoreCollision(int a, int b, bool ignore = true);
  bool Collides(int a, int b) const;
  // Layers that layer collides with, one bit each.
  uint32_t CollisionMask(int layer) const;
  static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }

  // Changes whenever the matrix changes, so the world knows to filter its pairs again.
  uint64_t revision() const { return revision_; }

 private:
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> masks_;
  uint64_t revision_ = 0;
};

}  // namespace sf
