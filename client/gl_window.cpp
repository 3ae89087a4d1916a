/*
 * Opens an SDL window with an OpenGL ES 3 context, visible or hidden, and can tell beforehand
 * whether a real display is there. Create goes through video start, context attributes, window,
 * context and swap interval in that order, and gives up at the first of the first four that fails.
 * The object owns both window and context, so one abandoned halfway is cleaned up by its
 * destructor.
 */
#include "client/gl_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "client/gl.h"

namespace sf {

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& options, std::string& error) {
  // SDL picks its driver when the video subsystem starts, so the hint has to come before that. It
  // stays set for the process, and DisplayAvailable then answers false.
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<GlWindow> w(new GlWindow());
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene draws into its own framebuffer
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL ES 3 context: ") + SDL_GetError();
    return nullptr;
  }
  // True only if SDL accepted the interval; otherwise it is set to 0 so that Swap doesn't wait for
  // the display.
  w->vsync_ = options.vsync && !options.offscreen && SDL_GL_SetSwapInterval(1) == 0;
  if (!w->vsync_) SDL_GL_SetSwapInterval(0);
  return w;
}

bool GlWindow::DisplayAvailable(std::string& reason) {
  const char* forced = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (forced && std::string(forced) == "offscreen") {
    reason = "the offscreen video driver is chosen";
    return false;
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A driver named by the hint skips this check, because it may need neither variable.
  if (!(forced && *forced) && !(x11 && *x11) && !(wayland && *wayland)) {
    reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";  // asking SDL would only print noise
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  // Copied into a string before the subsystem is shut down, as the name belongs to SDL. The init
  // and quit calls are counted, so a window already open keeps its video.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (driver == "offscreen" || driver == "dummy") {
    reason = "only the " + driver + " video driver is available";
    return false;
  }
  return true;
}

GlWindow::~GlWindow() {
  // The context goes first, while the window it was made for still exists.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // The video subsystem stays up until the process ends: unloading the GL driver midway
  // leaves its allocations behind, and a second window (F12, tests) would load it again.
}

void GlWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::MakeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

std::string GlWindow::RendererName() const {
  // glGetString gives null when no context is current, and a string can't be built from null.
  auto text = [](GLenum e) {
    const auto* s = reinterpret_cast<const char*>(glGetString(e));
    return std::string(s ? s : "?");
  };
  return text(GL_RENDERER) + " | " + text(GL_VERSION);
}

}  // namespace sf
