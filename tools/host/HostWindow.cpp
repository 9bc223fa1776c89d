#include "HostWindow.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tovix2d/renderer/PngImage.h"

namespace host {

namespace {
// SDL is loaded when a window is first asked for. Linked, it and the forty libraries it pulls
// in (sound servers, X11, Wayland, codecs) were loaded and relocated at every start of the
// host, a third of the time before main, though most runs open no window.
#define HOST_SDL_FUNCTIONS(F)                                                                                  \
  F(InitSubSystem) F(QuitSubSystem) F(Quit) F(GetError) F(GetCurrentVideoDriver) F(CreateWindow) F(DestroyWindow) \
  F(CreateRenderer) F(DestroyRenderer) F(CreateTexture) F(DestroyTexture) F(UpdateTexture) F(RenderClear)        \
  F(RenderCopy) F(RenderPresent) F(PollEvent)

struct Sdl {
#define HOST_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
  HOST_SDL_FUNCTIONS(HOST_SDL_POINTER)
#undef HOST_SDL_POINTER
};

// The loaded library's functions, or null with the reason in *error; it stays loaded.
const Sdl* loadSdl(std::string* error) {
  static std::string failure;
  static const Sdl* const loaded = []() -> const Sdl* {
    void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = ::dlerror();
      failure = std::string("SDL2 cannot be loaded: ") + (why != nullptr ? why : "unknown reason");
      return nullptr;
    }
    static Sdl sdl;
#define HOST_SDL_LOAD(name)                                                                  \
  sdl.name = reinterpret_cast<decltype(sdl.name)>(::dlsym(library, "SDL_" #name));          \
  if (sdl.name == nullptr) {                                                                 \
    failure = "SDL2 has no function SDL_" #name;                                             \
    return nullptr;                                                                          \
  }
    HOST_SDL_FUNCTIONS(HOST_SDL_LOAD)
#undef HOST_SDL_LOAD
    return &sdl;
  }();
  if (loaded == nullptr && error != nullptr) *error = failure;
  return loaded;
}
#undef HOST_SDL_FUNCTIONS

// The error stream sent to an unnamed temporary file until release(), which answers what was
// written there and gives the stream back.
class HeldErrorStream {
public:
  HeldErrorStream() {
    std::fflush(stderr);
    m_file = std::tmpfile();
    m_saved = m_file != nullptr ? ::dup(STDERR_FILENO) : -1;
    if (m_saved < 0 || ::dup2(::fileno(m_file), STDERR_FILENO) < 0) release();
  }
  ~HeldErrorStream() { release(); }
  HeldErrorStream(const HeldErrorStream&) = delete;
  HeldErrorStream& operator=(const HeldErrorStream&) = delete;

  std::string release() {
    std::string text;
    if (m_saved >= 0) {
      std::fflush(stderr);
      ::dup2(m_saved, STDERR_FILENO);
      ::close(m_saved);
      m_saved = -1;
      std::rewind(m_file);
      char buffer[512];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0 && text.size() < 65536;) {
        text.append(buffer, n);
      }
    }
    if (m_file != nullptr) std::fclose(m_file);
    m_file = nullptr;
    return text;
  }

private:
  std::FILE* m_file = nullptr;
  int m_saved = -1;
};
}  // namespace

struct HostWindow::Impl {
  const Sdl* sdl = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  bool videoStarted = false;
  bool pressed = false;
  std::string notes;
};

HostWindow::HostWindow() : m_impl(std::make_unique<Impl>()) {}

HostWindow::~HostWindow() { close(); }

bool HostWindow::isOpen() const { return m_impl->window != nullptr; }

bool HostWindow::open(const std::string& title, int width, int height, std::string* error) {
  // A failure is then the one line the caller makes of *error.
  HeldErrorStream held;
  const bool opened = openVideo(title, width, height, error);
  m_impl->notes = held.release();
  return opened;
}

const std::string& HostWindow::notes() const { return m_impl->notes; }

bool HostWindow::openVideo(const std::string& title, int width, int height, std::string* error) {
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
  std::string why;
  s.sdl = loadSdl(&why);
  if (s.sdl == nullptr) {
    if (error) *error = "no window: " + why;
    return false;
  }
  const Sdl& sdl = *s.sdl;
  if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no window: ") + sdl.GetError();
    return false;
  }
  s.videoStarted = true;
  // Without a display SDL falls back to a driver that shows nothing; only a run that asks for
  // one by name (tests: SDL_VIDEODRIVER=dummy) gets it.
  const char* driver = sdl.GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool invisible = driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  if (invisible && (asked == nullptr || driver == nullptr || std::strcmp(asked, driver) != 0)) {
    if (error) *error = kNoDisplay;
    close();
    return false;
  }
  s.window = sdl.CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  if (s.window != nullptr) s.renderer = sdl.CreateRenderer(s.window, -1, 0);
  // Without an accelerated renderer the window's own surface takes the pixels.
  if (s.window != nullptr && s.renderer == nullptr) s.renderer = sdl.CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (s.window == nullptr || s.renderer == nullptr) {
    if (error) *error = std::string("no window: ") + sdl.GetError();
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
  while (s.sdl->PollEvent(&e)) {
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
    if (s.texture) s.sdl->DestroyTexture(s.texture);
    // Bytes R, G, B, A in memory.
    s.texture = s.sdl->CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                  frame.height);
    s.textureWidth = frame.width;
    s.textureHeight = frame.height;
    if (s.texture == nullptr) return;
  }
  s.sdl->UpdateTexture(s.texture, nullptr, frame.pixels.data(), frame.width * 4);
  s.sdl->RenderClear(s.renderer);
  s.sdl->RenderCopy(s.renderer, s.texture, nullptr, nullptr);
  s.sdl->RenderPresent(s.renderer);
}

void HostWindow::close() {
  Impl& s = *m_impl;
  if (s.sdl == nullptr) return;
  if (s.texture) s.sdl->DestroyTexture(s.texture);
  if (s.renderer) s.sdl->DestroyRenderer(s.renderer);
  if (s.window) s.sdl->DestroyWindow(s.window);
  s.texture = nullptr;
  s.renderer = nullptr;
  s.window = nullptr;
  s.pressed = false;
  if (s.videoStarted) {
    s.sdl->QuitSubSystem(SDL_INIT_VIDEO);
    s.sdl->Quit();
    s.videoStarted = false;
  }
}

}  // namespace host
