#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace sf {

// Items packed by the cell of a uniform grid over the x-z plane, rebuilt in one pass, for
// neighbour queries over thousands of moving things. An Item is a small struct with float x
// and z; the grid keeps copies, so queries read packed data and chase no pointers.
template <class Item>
class SpatialGrid {
 public:
  // Cells of `cell` metres over [lo, hi] (x and z of the vectors); the cell grows so that no
  // side has more than maxSide cells. Items outside the area fall into the edge cells.
  void SetArea(Vec2 lo, Vec2 hi, float cell, int maxSide = 512) {
    lo_ = lo;
    const float side = std::max(hi.x - lo.x, hi.y - lo.y);
    cell_ = std::max(cell, side / static_cast<float>(maxSide));
    invCell_ = 1 / cell_;
    w_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cell_)));
    h_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / cell_)));
  }

  // Replaces the contents by items; within a cell they keep the order given.
  void Build(std::span<const Item> items) {
    const size_t cells = static_cast<size_t>(w_) * static_cast<size_t>(h_);
    start_.assign(cells + 1, 0);
    cellOf_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      cellOf_[i] = CellOf(items[i].x, items[i].z);
      ++start_[cellOf_[i]];
    }
    uint32_t sum = 0;
    for (size_t c = 0; c <= cells; ++c) sum += std::exchange(start_[c], sum);
    fill_.assign(start_.begin(), start_.end() - 1);
    items_.resize(items.size());
    xs_.resize(items.size());
    zs_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const uint32_t k = fill_[cellOf_[i]]++;
      items_[k] = items[i];
      xs_[k] = items[i].x;
      zs_[k] = items[i].z;
    }
  }

  // Calls fn(item, dx, dz, dist2) for each item with dist2 = dx² + dz² < range², where
  // (dx, dz) runs from (x, z) to the item; cell rows in z order, items in cell order.
  template <class F>
  void ForEachNear(float x, float z, float range, F&& fn) const {
    if (items_.empty() || !(range > 0)) return;
    const float range2 = range * range;
    const int z0 = Column(z - range - lo_.y, h_), z1 = Column(z + range - lo_.y, h_);
    for (int row = z0; row <= z1; ++row) {
      // Only the chord of the circle that crosses this row's band of cells.
      const float bandLo = lo_.y + static_cast<float>(row) * cell_;
      const float dzBand = std::max({0.0f, bandLo - z, z - (bandLo + cell_)});
      if (row > 0 && row < h_ - 1 && dzBand >= range) continue;
      const float half = row > 0 && row < h_ - 1 ? std::sqrt(range2 - dzBand * dzBand) : range;
      const int x0 = Column(x - half - lo_.x, w_), x1 = Column(x + half - lo_.x, w_);
      const size_t base = static_cast<size_t>(row) * static_cast<size_t>(w_);
      const uint32_t end = start_[base + static_cast<size_t>(x1) + 1];
      // Whether an item is in range is a coin toss near the rim: test a batch without
      // branching, then call fn for the ones inside.
      constexpr uint32_t kBatch = 64;
      uint32_t inside[kBatch];
      for (uint32_t k = start_[base + static_cast<size_t>(x0)]; k < end; k += kBatch) {
        const uint32_t stop = std::min(end, k + kBatch);
        uint32_t n = 0;
        for (uint32_t j = k; j < stop; ++j) {
          const float dx = xs_[j] - x, dz = zs_[j] - z;
          inside[n] = j;
          n += dx * dx + dz * dz < range2;
        }
        for (uint32_t i = 0; i < n; ++i) {
          const uint32_t j = inside[i];
          const float dx = xs_[j] - x, dz = zs_[j] - z;
          fn(items_[j], dx, dz, dx * dx + dz * dz);
        }
      }
    }
  }

  size_t size() const { return items_.size(); }

 private:
  int Column(float offset, int count) const {
    const float c = offset * invCell_;
    if (!(c > 0)) return 0;  // also NaN; above 0, truncation is the floor
    return c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(c);
  }
  uint32_t CellOf(float x, float z) const {
    return static_cast<uint32_t>(Column(z - lo_.y, h_) * w_ + Column(x - lo_.x, w_));
  }

  Vec2 lo_{0};
  float cell_ = 1, invCell_ = 1;
  int w_ = 1, h_ = 1;
  std::vector<uint32_t> start_;  // items of cell c are items_[start_[c] .. start_[c + 1])
  std::vector<uint32_t> fill_;
  std::vector<uint32_t> cellOf_;
  std::vector<Item> items_;
  std::vector<float> xs_, zs_;  // the items' x and z again, for a fast first test
};

}  // namespace sf
