/*
 * Owns the offscreen buffers a frame is drawn into and moves the finished picture to the window or
 * to memory. Ensure must run before the other calls, with the GL context current; it does nothing
 * while size and samples stay the same. Bind then directs drawing here, and BlitTo or ReadPixels
 * takes the result. Both of those leave framebuffer 0 bound, so Bind is needed again before more
 * drawing.
 */
#include "client/frame_target.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace sf {

FrameTarget::~FrameTarget() { Free(); }

void FrameTarget::Free() {
  // GL ignores the name 0, so this also works before the first Ensure. Zeroing the names
  // afterwards makes a second call harmless.
  glDeleteFramebuffers(1, &drawFbo_);
  glDeleteFramebuffers(1, &resolveFbo_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &resolveColor_);
  drawFbo_ = resolveFbo_ = color_ = depth_ = resolveColor_ = 0;
}

void FrameTarget::Ensure(int width, int height, int samples) {
  // A size of zero would make the framebuffer incomplete, and ReadPixels relies on at least one
  // row.
  width = std::max(width, 1);
  height = std::max(height, 1);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamped before the comparison: asking for 8 samples where the GL allows 4 gives 4 each time,
  // so repeated calls don't rebuild the buffers.
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (width == width_ && height == height_ && samples == samples_) return;
  Free();
  width_ = width;
  height_ = height;
  samples_ = samples;

  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Colour and depth must have the same sample count, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &drawFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("scene framebuffer incomplete");

  glGenRenderbuffers(1, &resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("resolve framebuffer incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, width_, height_);
}

void FrameTarget::BlitTo(GLuint fbo) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::ReadPixels(std::vector<uint8_t>& pixels) {
  // glReadPixels can't read a multisampled framebuffer, so the picture is resolved into the plain
  // one first.
  BlitTo(resolveFbo_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  const auto row = static_cast<size_t>(width_) * 4;
  pixels.resize(row * static_cast<size_t>(height_));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  std::vector<uint8_t> row0(row);
  // GL returns the bottom row first, so rows are swapped from the outside in: with 5 rows, 0 with
  // 4 and 1 with 3, while row 2 stays.
  for (size_t top = 0, bottom = static_cast<size_t>(height_) - 1; top < bottom; ++top, --bottom) {
    std::memcpy(row0.data(), &pixels[top * row], row);
    std::memcpy(&pixels[top * row], &pixels[bottom * row], row);
    std::memcpy(&pixels[bottom * row], row0.data(), row);
  }
}

}  // namespace sf
