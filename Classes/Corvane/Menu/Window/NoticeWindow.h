#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {

// The message box of every screen. It is no menu on a manager's stack: it lies on the front
// 2D layer, takes the back key at the highest level, reports the pressed button and removes
// itself once the press has been shown.
class NoticeWindow : public Tovix2dEx::CreatorHelper {
public:
  enum eType : int32_t { Standard = 0, WithIndex = 1, WithIndexAndNumber = 2 };
  enum eButton : int32_t {
    Decision = 0,
    Yes = 1,
    No = 2,
    Close = 3,
    Next = 4,
    Retry = 5,
    Cancel = 6,
    CancelCenter = 7,
  };
  using Callback = std::function<void(NoticeWindow&, eButton)>;
  using CloseCallback = std::function<void()>;

  // Closes its window when its owner lets it go.
  class Closer {
  public:
    explicit Closer(NoticeWindow& window) : m_window(&window) {}
    ~Closer() { m_window->close(); }
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;

  private:
    tovix2d::RefPtr<NoticeWindow> m_window;
  };

  // Not attached anywhere.
  static tovix2d::RefPtr<NoticeWindow> create(eType type, std::vector<eButton> buttons, bool usePlayerIcon,
                                              bool withBlackLayer);
  // Attached to the front 2D layer of the render tree (layer 3).
  static tovix2d::RefPtr<NoticeWindow> createAndAddToFront2DLayer(eType type, std::vector<eButton> buttons,
                                                                  bool usePlayerIcon, bool withBlackLayer);
  // On layer 3 as well, centred over the parent's place instead of the screen's.
  static tovix2d::RefPtr<NoticeWindow> createAndAddToParentNodde(tovix2d::Node& parent, eType type,
                                                                 std::vector<eButton> buttons, bool usePlayerIcon,
                                                                 bool withBlackLayer);

  virtual void setText(const std::string& text) = 0;
  virtual void setMessage(uint8_t group, uint8_t file, uint16_t number) = 0;
  virtual void setIndexText(const std::string& text) = 0;
  virtual void setNumberText(const std::string& text) = 0;
  // An empty callable clears the callback.
  virtual void setCallback(Callback callback) = 0;
  virtual void setCallbackClose(CloseCallback callback) = 0;
  virtual void setBackgroundColor(const tovix2d::Color4B& color) = 0;
  virtual void setVisibleChara(bool visible) = 0;
  virtual void setVisibleButton(eButton button, bool visible) = 0;
  // A button the window was not made with raises std::out_of_range.
  virtual void setEnableButton(eButton button, bool enable) = 0;
  virtual void setVisibleButtonSet(bool visible) = 0;
  virtual void moveToFront() = 0;
  virtual void moveToBack() = 0;
  // A button value above 7 raises std::out_of_range.
  virtual void setButtonSe(eButton button, int32_t seId) = 0;
  // Shows the window (under its dark layer) only after that many seconds.
  virtual void setDelay(float seconds) = 0;
  virtual void disableButtonSe() = 0;
  virtual void close() = 0;
  virtual std::unique_ptr<Closer> createCloser() = 0;

protected:
  NoticeWindow() = default;
};

}  // namespace Window

namespace Utils {
// The one-call message box: in front, behind its siblings, tagged 0xFFEE21, with the text and,
// when asked, the window-open sound.
tovix2d::RefPtr<Window::NoticeWindow> createNoticeWindowHelper(Window::NoticeWindow::eType type,
                                                               std::vector<Window::NoticeWindow::eButton> buttons,
                                                               const std::string& text, bool playSe);
}  // namespace Utils
}  // namespace Menu
}  // namespace Corvane
