#include "HostWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "tovix2d/renderer/PngImage.h"

namespace host {

struct HostWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  bool videoStarted = false;
  bool pressed = false;
};

HostWindow::HostWindow() : m_impl(std::make_unique<Impl>()) {}

HostWindow::~HostWindow() { close(); }

bool HostWindow::isOpen() const { return m_impl->window != nullptr; }

bool HostWindow::open(const std::string& title, int width, int height, std::string* error) {
  close();
  Impl& s = *m_impl;
  const auto unset = [](const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr || *v == '\0';
  };
  static const char* const kNoDisplay =
      "no window: no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set or not reachable)";
  // Asked without any display, SDL's drivers would only add their own complaints.
  if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
    if (error) *error = kNoDisplay;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no window: ") + SDL_GetError();
    return false;
  }
  s.videoStarted = true;
  // Without a display SDL falls back to a driver that shows nothing; only a run that asks for
  // one by name (tests: SDL_VIDEODRIVER=dummy) gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool invisible = driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  if (invisible && (asked == nullptr || driver == nullptr || std::strcmp(asked, driver) != 0)) {
    if (error) *error = kNoDisplay;
    close();
    return false;
  }
  s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  if (s.window != nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
  // Without an accelerated renderer the window's own surface takes the pixels.
  if (s.window != nullptr && s.renderer == nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (s.window == nullptr || s.renderer == nullptr) {
    if (error) *error = std::string("no window: ") + SDL_GetError();
    close();
    return false;
  }
  return true;
}

bool HostWindow::poll(Events& events) {
  Impl& s = *m_impl;
  if (s.window == nullptr) return false;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !s.pressed) {
          s.pressed = true;
          events.touchDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (s.pressed) events.touchMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && s.pressed) {
          s.pressed = false;
          events.touchUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE && e.key.repeat == 0) events.backKey();
        break;
      default: break;
    }
  }
  return open;
}

void HostWindow::present(const tovix2d::Image& frame) {
  Impl& s = *m_impl;
  if (s.renderer == nullptr || frame.empty()) return;
  if (s.texture == nullptr || s.textureWidth != frame.width || s.textureHeight != frame.height) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    // Bytes R, G, B, A in memory.
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                  frame.height);
    s.textureWidth = frame.width;
    s.textureHeight = frame.height;
    if (s.texture == nullptr) return;
  }
  SDL_UpdateTexture(s.texture, nullptr, frame.pixels.data(), frame.width * 4);
  SDL_RenderClear(s.renderer);
  SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
  SDL_RenderPresent(s.renderer);
}

void HostWindow::close() {
  Impl& s = *m_impl;
  if (s.texture) SDL_DestroyTexture(s.texture);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s.texture = nullptr;
  s.renderer = nullptr;
  s.window = nullptr;
  s.pressed = false;
  if (s.videoStarted) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    s.videoStarted = false;
  }
}

}  // namespace host
