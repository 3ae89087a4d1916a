/*
 * Wraps one OpenGL program and sets its uniforms by name, with the value's C++ type choosing the
 * matching OpenGL call.
 */
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "client/gl.h"
#include "engine/core/math.h"

namespace sf {

// A linked GLSL ES program; compile and link errors throw std::runtime_error with the log.
class ShaderProgram {
 public:
  ShaderProgram(std::string name, std::string_view vertex, std::string_view fragment);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);
  // The Set overloads write to whichever program is current, so Use must be called first.
  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, Vec2 v) { glUniform2f(Uniform(name), v.x, v.y); }
  void Set(const char* name, Vec3 v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
  void Set(const char* name, Vec4 v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
  // Not transposed: glm stores matrices column by column, as OpenGL expects.
  void Set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]);
  }

 private:
  std::string name_;
  GLuint program_ = 0;
  // Location by name, including -1 for names that were not found.
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace sf
