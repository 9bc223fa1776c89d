/*
 * Renders the engine's recorded frame at most once per afterFrame() call and hands that picture to
 * the screenshots, the numbered series with its contact sheet, and the window. open() decides
 * which of these exist: without a drawing option m_drawing stays null and afterFrame() returns at
 * once. Input from the window comes back through the private Events methods while beforeFrame()
 * polls, and goes on to the engine's view. close() also runs from the destructor and turns
 * recording off again.
 */
#include "HostScreen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "tovix2d/renderer/SoftwareRenderer.h"
#include "tovix2d/tovix2d.h"

namespace host {

namespace {
constexpr double kShowInterval = 1.0 / 30.0;
}  // namespace

// The options are copied, but the trace is held by reference and close() may write to it from the
// destructor, so it must outlive the screen.
HostScreen::HostScreen(const DrawOptions& options, Trace& trace) : m_options(options), m_trace(trace) {}

HostScreen::~HostScreen() { close(); }

bool HostScreen::open(int windowWidth, int windowHeight) {
  if (!m_options.drawing()) return true;
  if (!m_options.seriesFolder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(m_options.seriesFolder, ec);
    if (ec || !std::filesystem::is_directory(m_options.seriesFolder)) {
      m_trace.error("the screenshot folder \"" + m_options.seriesFolder + "\" cannot be made");
      return false;
    }
  }
  m_drawing = std::make_unique<tovix2d::SoftwareRenderer>();
  m_drawing->setWarningHandler([this](const std::string& w) { m_trace.error(w); });
  if (m_options.show) {
    std::string error;
    const bool opened = m_window.open("Corvane", windowWidth, windowHeight, &error);
    const std::string& notes = m_window.notes();
    // Splits the notes into one trace line each, before the result is looked at, so a failed
    // opening shows them too. For "a\n\nb" it traces "a", skips the empty piece and traces "b"; a
    // last piece without a newline ends at the text's size, which puts from past the end.
    for (std::size_t from = 0; from < notes.size();) {
      const std::size_t end = std::min(notes.find('\n', from), notes.size());
      if (end > from) m_trace.line("window: the video drivers say: " + notes.substr(from, end - from));
      from = end + 1;
    }
    if (!opened) {
      m_trace.error(error);
      return false;
    }
    m_trace.line("window: " + std::to_string(windowWidth) + "x" + std::to_string(windowHeight));
  }
  tovix2d::Director::getInstance()->getRenderer()->setRecording(true);
  m_start = std::chrono::steady_clock::now();
  return true;
}

bool HostScreen::beforeFrame() {
  if (!m_window.isOpen()) return true;
  return m_window.poll(*this);
}

HostScreen::After HostScreen::afterFrame(int frame) {
  if (!m_drawing) return After::CONTINUE;
  // An open window makes each frame due; otherwise only a listed screenshot or the series does.
  bool due = m_window.isOpen();
  for (const DrawOptions::Screenshot& s : m_options.screenshots) due = due || s.frame == frame;
  // The folder test comes first, so every is used as a divisor only with a series, where it must
  // not be 0. With every = 30, frames 0, 30 and 60 belong to it.
  const bool inSeries = !m_options.seriesFolder.empty() && frame % m_options.every == 0;
  if (!due && !inSeries) return After::CONTINUE;

  tovix2d::Director* director = tovix2d::Director::getInstance();
  if (director->getOpenGLView() == nullptr) return After::CONTINUE;
  m_drawing->render(*director->getRenderer(), *director->getOpenGLView());
  for (const DrawOptions::Screenshot& s : m_options.screenshots) {
    if (s.frame == frame && !write(s.file)) return After::FAILED;
  }
  if (inSeries) {
    char name[32];
    // Frame 42 gives frame_000042.png; the zeros keep the names in frame order when sorted, up to
    // 999999.
    std::snprintf(name, sizeof name, "frame_%06d.png", frame);
    if (!write((std::filesystem::path(m_options.seriesFolder) / name).string())) return After::FAILED;
    // Once the sheet is full the first test stops further adds, and so a second message; the PNG
    // files go on.
    if (!m_sheet.full() && !m_sheet.add(m_drawing->frame()) && m_sheet.full()) {
      m_trace.line("contact sheet: full after " + std::to_string(m_sheet.count()) + " shots");
    }
  }
  if (m_window.isOpen()) {
    m_window.present(m_drawing->frame());
    ++m_shownFrames;
    // The wake time counts from open(), not from the last frame, so small delays do not add up:
    // the 30th shown frame waits until 1.0 s after the start. A time already past does not wait,
    // so a late run catches up.
    std::this_thread::sleep_until(m_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(m_shownFrames * kShowInterval)));
  }
  return After::CONTINUE;
}

bool HostScreen::finish() {
  if (m_options.seriesFolder.empty() || m_sheet.count() == 0) return true;
  return write((std::filesystem::path(m_options.seriesFolder) / "contact_sheet.png").string(), m_sheet.compose());
}

// Needs a frame already rendered by m_drawing; afterFrame() calls it only after render().
bool HostScreen::write(const std::string& file) { return write(file, m_drawing->frame()); }

bool HostScreen::write(const std::string& file, const tovix2d::Image& image) {
  // The frame keeps the alpha its draws blended to; the phone's screen is opaque.
  tovix2d::Image opaque = image;
  // Every fourth byte is alpha: 3, 7, 11 and so on. Only the copy changes, not the image passed
  // in.
  for (std::size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 255;
  std::string error;
  if (!tovix2d::PngImage::writeFile(file, opaque, &error)) {
    m_trace.error("screenshot \"" + file + "\" not written: " + error);
    return false;
  }
  m_trace.line("screenshot: " + file);
  return true;
}

// Can be called again: a closed window and a reset m_drawing are skipped. The director may already
// be gone at this point, and then there is no recording to end.
void HostScreen::close() {
  if (m_window.isOpen()) {
    m_window.close();
    m_trace.line("window closed");
  }
  if (m_drawing) {
    if (tovix2d::Director* director = tovix2d::Director::getInstanceOrNull()) director->getRenderer()->setRecording(false);
    m_drawing.reset();
  }
}

// The window's pixels are the view's frame pixels; the mouse is finger 0.
void HostScreen::touch(int phase, float x, float y) {
  tovix2d::GLView* view = tovix2d::Director::getInstance()->getOpenGLView();
  if (view == nullptr) return;
  const std::intptr_t finger = 0;
  static const char* const kNames[] = {"down", "move", "up"};
  // Traced as the input script would write it, so a session can be played again.
  m_trace.line(std::string("window input: ") + kNames[std::clamp(phase, 0, 2)] + " 0 " +
               std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
  // The finger number and coordinates are passed as pointers to locals, as arrays of length 1.
  switch (phase) {
    case 0: view->handleTouchesBegin(1, &finger, &x, &y); break;
    case 1: view->handleTouchesMove(1, &finger, &x, &y); break;
    default: view->handleTouchesEnd(1, &finger, &x, &y); break;
  }
}

void HostScreen::touchDown(float x, float y) { touch(0, x, y); }
void HostScreen::touchMove(float x, float y) { touch(1, x, y); }
void HostScreen::touchUp(float x, float y) { touch(2, x, y); }

void HostScreen::backKey() {
  tovix2d::GLView* view = tovix2d::Director::getInstance()->getOpenGLView();
  if (view == nullptr) return;
  m_trace.line("window input: back");
  // Press and release go out together, since the window reports only the first press of Escape,
  // not its release or its repeats.
  view->handleKey(tovix2d::EventKeyboard::KeyCode::KEY_BACK, true);
  view->handleKey(tovix2d::EventKeyboard::KeyCode::KEY_BACK, false);
}

}  // namespace host
