#pragma once
#include <cstdint>
#include <vector>

#include "client/gl.h"

namespace sf {

// The framebuffer the scene draws into (multisampled when asked), and a plain one it
// resolves into for reading back.
class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Recreates the buffers when size or samples change; samples are capped by the GL.
  void Ensure(int width, int height, int samples);
  void Bind() const;
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  // Copies the picture into framebuffer fbo (0: the window) of the same size.
  void BlitTo(GLuint fbo) const;
  // RGBA bytes, top row first; out is reused from frame to frame.
  void ReadPixels(std::vector<uint8_t>& out);

 private:
  void Free();
  int width_ = 0, height_ = 0, samples_ = -1;
  GLuint drawFbo_ = 0, color_ = 0, depth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
};

}  // namespace sf
