/*
 * Owns a square depth texture and works out the orthographic matrix that looks along the sunlight
 * at the visible area. Ensure comes first: Fit snaps to the texel size it sets, and BeginPass
 * binds the framebuffer it creates.
 */
#include "client/shadow_map.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sf {

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &texture_);
}

void ShadowMap::Ensure(int size) {
  if (size == size_) return;
  // The storage is immutable, so a new size needs a new texture. On the first call both names are
  // 0, which OpenGL ignores.
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &texture_);
  size_ = size;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Lookups through sampler2DShadow then return the result of comparing depths rather than the
  // depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("shadow framebuffer incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::Fit(const RenderView& view, float aspect, Vec3 sunDirection, float distance) {
  // A sphere around the view's frustum slice: its size does not change as the camera turns.
  const float far = std::min(distance, view.farClip);
  const float t = std::tan(glm::radians(view.fieldOfView) * 0.5f);
  const Vec3 farCorner{far * t * aspect, far * t, far};
  const float mid = far * 0.5f;
  // For a 90 degree view, aspect 1 and far 100, the corner is (100, 100, 100), the middle is 50
  // and the radius 150.
  radius_ = glm::length(farCorner - Vec3(0, 0, mid));
  centre_ = view.position + view.forward() * mid;

  const Vec3 dir = glm::normalize(sunDirection);
  // With a nearly vertical sun, kUp would be almost parallel to the view direction and lookAt
  // would break down.
  const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
  Mat4 lightView = glm::lookAtLH(Vec3(0), dir, up);
  // Snap the centre to whole texels so shadows do not crawl as the camera moves.
  const float texel = 2 * radius_ / static_cast<float>(std::max(size_, 1));
  // The light's view has no translation, so the texel grid stays fixed in the world while the sun
  // does. With radius 150 and size 2000 a texel is 0.15, and x = 10.1 snaps to 10.05.
  Vec3 c = Vec3(lightView * Vec4(centre_, 1));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // The box reaches three radii towards the sun, so casters outside the sphere can still throw
  // shadows into it.
  const Mat4 proj = glm::orthoLH_NO(c.x - radius_, c.x + radius_, c.y - radius_, c.y + radius_,
                                    c.z - radius_ * 3, c.z + radius_);
  viewProj_ = proj * lightView;
}

// Leaves its framebuffer and viewport set, so the next pass must bind its own. Depth writes must
// be on for the clear to work.
void ShadowMap::BeginPass() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace sf
