/*
 * Builds an OpenGL program from two sources and throws when a stage or the link fails, so a
 * constructed object holds a linked program. Uniform locations are looked up on first use and
 * remembered by name.
 */
#include "client/shader_program.h"

#include <stdexcept>
#include <vector>

namespace sf {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so the text is terminated even when the log is empty.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, std::string_view source) {
  GLuint s = glCreateShader(stage);
  const char* text = source.data();
  // A string_view need not end in a zero, so the length is passed explicitly.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(s, 1, &text, &length);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(s, false);
    glDeleteShader(s);
    throw std::runtime_error("shader \"" + name + "\" does not compile: " + log);
  }
  return s;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string_view vertex, std::string_view fragment)
    : name_(std::move(name)) {
  const GLuint vs = Compile(name_, GL_VERTEX_SHADER, vertex);
  const GLuint fs = Compile(name_, GL_FRAGMENT_SHADER, fragment);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion and goes away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(program_, true);
    // The destructor does not run when a constructor throws, so the program is released here.
    glDeleteProgram(program_);
    throw std::runtime_error("shader \"" + name_ + "\" does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

GLint ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  // A name the program does not use gives -1, which is cached too; OpenGL ignores writes to that
  // location.
  if (it == uniforms_.end())
    it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
  return it->second;
}

}  // namespace sf
