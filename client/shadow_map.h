#pragma once
#include "client/gl.h"
#include "client/render_view.h"

namespace sf {

// The sun's depth picture of the area the camera sees, for shadows on high quality.
class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  void Ensure(int size);
  // Fits the light's box around the first `distance` metres of the view.
  void Fit(const RenderView& view, float aspect, Vec3 sunDirection, float distance);
  void BeginPass() const;
  GLuint texture() const { return texture_; }
  int size() const { return size_; }
  const Mat4& viewProj() const { return viewProj_; }
  Vec3 centre() const { return centre_; }
  float radius() const { return radius_; }

 private:
  int size_ = 0;
  GLuint texture_ = 0, fbo_ = 0;
  Mat4 viewProj_{1};
  Vec3 centre_{0};
  float radius_ = 0;
};

}  // namespace sf
