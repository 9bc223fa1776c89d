#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "ContactSheet.h"
#include "HostDrawOptions.h"
#include "HostWindow.h"
#include "Trace.h"

namespace tovix2d {
class SoftwareRenderer;
}  // namespace tovix2d

namespace host {

// The host's screen: when drawing was asked for, it turns the engine's recording on, draws
// the frames that are due with the software renderer, writes them as PNG pictures and shows
// them in a window. Without any drawing option it does nothing at all.
class HostScreen : private HostWindow::Events {
public:
  enum class After { CONTINUE, WINDOW_CLOSED, FAILED };

  HostScreen(const DrawOptions& options, Trace& trace);
  ~HostScreen() override;
  HostScreen(const HostScreen&) = delete;
  HostScreen& operator=(const HostScreen&) = delete;

  // Once the engine's view exists; false (with the reason traced) when the series folder or
  // the window cannot be made.
  bool open(int windowWidth, int windowHeight);
  // Before frame `frame` runs: the window's input goes to the view. False once the window
  // was closed.
  bool beforeFrame();
  // After frame `frame` ran: draws and writes or shows it when due; paces a shown window at
  // 30 frames a second.
  After afterFrame(int frame);
  // After the last frame: with a series, writes its contact sheet `DIR/contact_sheet.png`.
  // False (with the reason traced) when it cannot be written.
  bool finish();
  void close();

private:
  void touchDown(float x, float y) override;
  void touchMove(float x, float y) override;
  void touchUp(float x, float y) override;
  void backKey() override;
  void touch(int phase, float x, float y);
  bool write(const std::string& file);
  bool write(const std::string& file, const tovix2d::Image& image);

  DrawOptions m_options;
  Trace& m_trace;
  std::unique_ptr<tovix2d::SoftwareRenderer> m_drawing;
  HostWindow m_window;
  ContactSheet m_sheet;
  std::chrono::steady_clock::time_point m_start;
  int m_shownFrames = 0;
};

}  // namespace host
