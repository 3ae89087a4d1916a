#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/gl_window.h"
#include "client/renderer.h"

namespace sf::testing {

// One hidden GL ES context for the test process, made current again for each test (a
// screenshot makes and drops a context of its own).
inline void UseGlContext() {
  static std::unique_ptr<GlWindow> window = [] {
    std::string error;
    auto w = GlWindow::Create({"test", 64, 64, true, false}, error);
    EXPECT_NE(w, nullptr) << error;
    return w;
  }();
  ASSERT_NE(window, nullptr);
  window->MakeCurrent();
}

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

// The pixels of the renderer's last picture, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  explicit Picture(Renderer& r) : width(r.target().width()), height(r.target().height()) {
    r.target().ReadPixels(rgba);
  }
  // x from the left, y from the top.
  Rgb At(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

}  // namespace sf::testing
