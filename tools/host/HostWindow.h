#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tovix2d {
struct Image;
}  // namespace tovix2d

namespace host {

// A desktop window (SDL2) that shows the drawn frames and hands the mouse on as finger 0 and
// Escape as the phone's back key, in the window's pixels (top left origin) as the phone's
// screen reports them.
class HostWindow {
public:
  struct Events {
    virtual ~Events() = default;
    virtual void touchDown(float x, float y) = 0;
    virtual void touchMove(float x, float y) = 0;
    virtual void touchUp(float x, float y) = 0;
    virtual void backKey() = 0;
  };

  HostWindow();
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // False, with SDL's reason in *error, when no window can be made.
  bool open(const std::string& title, int width, int height, std::string* error);
  // What SDL's drivers wrote to the error stream while the window last opened (their probing
  // of displays that are not there), held back from it for the trace.
  const std::string& notes() const;
  // Hands pending input to `events`; false once the window was asked to close.
  bool poll(Events& events);
  void present(const tovix2d::Image& frame);
  void close();
  bool isOpen() const;

private:
  bool openVideo(const std::string& title, int width, int height, std::string* error);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace host
